/*
 * Draws the start screen, asks for a choice and runs the action, then starts over when the action
 * returns. One LookupState is handed to the prompt and to each action, so what one leaves there is
 * still present in the next. The loop has no exit of its own: the program ends through EndProgram.
 */
#include "app/main_menu.hpp"

#include "app/call_places.hpp"
#include "app/cities_listing.hpp"
#include "app/exchange_search.hpp"
#include "app/lookup_state.hpp"
#include "runtime/runtime.hpp"

namespace voradial {

namespace {

// Draws the whole start screen.
void DrawMenu(Runtime& runtime) {
  runtime.SetColor(7, 1, place::kMenuColor);
  runtime.ClearScreen();
  runtime.Locate(2, 1, place::kMenuTitleLocate);
  runtime.PrintText("T E L V O R A  D I A L V A N E", true);
  runtime.Locate(4, 5, place::kMenuSearchItemLocate);
  runtime.PrintText("1) Search For Area Code And Exchange", true);
  runtime.Locate(5, 5, place::kMenuListingItemLocate);
  runtime.PrintText("2) Display List Of Reachable Cities", true);
  runtime.Locate(6, 5, place::kMenuQuitItemLocate);
  runtime.PrintText("3) Quit", true);
}

// Asks until the choice lies from 1 to 3.
void AskChoice(Runtime& runtime, LookupState& state) {
  do {
    // Located anew on each try, so a repeated question is printed over the former one.
    runtime.Locate(7, 10, place::kMenuChoiceLocate);
    runtime.PrintText("Your Choice  ", false);
    state.choice = runtime.InputNumber(place::kMenuChoiceInput);
  } while (state.choice < 1 || state.choice > 3);
}

}  // namespace

void RunMainMenu(Runtime& runtime) {
  LookupState state;  // lives for the whole run: the menu never returns
  for (;;) {
    DrawMenu(runtime);
    AskChoice(runtime, state);
    if (state.choice == 1) {
      RunExchangeSearch(runtime, state);
    } else if (state.choice == 2) {
      RunCitiesListing(runtime, state);
    } else if (state.choice == 3) {
      runtime.EndProgram();
    } else {
      // The choice is a float, so a fraction such as 2.5 would pass the range check and match none
      // of the whole numbers; it runs the search.
      RunExchangeSearch(runtime, state);
    }
  }
}

}  // namespace voradial
