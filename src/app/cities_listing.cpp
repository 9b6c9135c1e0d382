/*
 * Reads the directory file in one pass, handing city names to callbacks that decide what is shown.
 * Counts are kept in the shared lookup state, so they must be zero when a pass starts. The screen
 * run supplies printing and key waits.
 */
#include "app/cities_listing.hpp"

#include "app/call_places.hpp"
#include "app/directory_file_name.hpp"
#include "app/wait_for_key.hpp"
#include "directory/directory_line.hpp"

namespace voradial {

namespace {
constexpr float kNamesPerPage = 24;
}  // namespace

void ListDirectory(Runtime& runtime, LookupState& state, const ListingSteps& steps) {
  runtime.OpenInput(1, kDirectoryFileName, place::kListingOpen);
  while (!runtime.AtEndOfFile(1, place::kListingAtEnd)) {
    const std::string_view directory_line = runtime.ReadLine(1, place::kListingRead);
    if (KindOf(directory_line) == LineKind::kCity) {
      steps.show_city(EntryTextView(directory_line));
      state.page_line_counter = state.page_line_counter + 1;
      state.city_total = state.city_total + 1;
    }
    // The 24th name gives 24 > 23. Lines of other kinds are tested too, so unless end_page resets
    // the counter, the next line calls it again.
    if (state.page_line_counter > kNamesPerPage - 1) steps.end_page();
  }
}

void RunCitiesListing(Runtime& runtime, LookupState& state) {
  const ListingSteps steps{[&runtime](std::string_view name) { runtime.PrintText(name, true); },
                           [&runtime, &state] {
                             runtime.PrintText("<<< Press Any Key For More >>>", true);
                             WaitForKey(runtime, state);
                           }};
  ListDirectory(runtime, state, steps);
  runtime.PrintNumber(state.city_total);
  runtime.PrintText(kCitiesReachable, true);
  WaitForKey(runtime, state);
  runtime.CloseAll(place::kListingClose);
  // The pass only adds to the total: a leftover would swell the next listing's count.
  state.city_total = 0;
  state.page_line_counter = 0;
}

}  // namespace voradial
