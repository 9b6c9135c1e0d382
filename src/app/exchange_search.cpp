/*
 * Asks for an area code and an exchange, then feeds the directory line by line to an
 * ExchangeSearchPass until it reports a match or the file ends. The pass works on the codes, city
 * name and area entry held in LookupState, which the result screen then prints. SearchDirectory
 * leaves channel 1 open on a match, so the caller closes it.
 */
#include "app/exchange_search.hpp"

#include "app/call_places.hpp"
#include "app/directory_file_name.hpp"
#include "app/entry_field.hpp"
#include "app/wait_for_key.hpp"
#include "directory/directory_line.hpp"
#include "directory/exchange_search_pass.hpp"

namespace voradial {

namespace {
// The status texts, with the blanks that cover "Searching." and its dots. Made when shown,
// not when the program is loaded: a start short of storage then ends with the report.
Text FoundStatus() { return Text(kExchangeFound) + Text(33, ' '); }
// The 18 characters and 31 blanks cover 49 columns: the 10 of "Searching." and up to 39 dots.
Text NotFoundStatus() { return Text(kExchangeNotFound) + Text(31, ' '); }
}  // namespace

SearchOutcome SearchDirectory(Runtime& runtime, LookupState& state,
                              const std::function<void()>& on_area_line) {
  ExchangeSearchPass pass(state.area_code, state.exchange, state.city_name, state.area_entry);
  runtime.OpenInput(1, kDirectoryFileName, place::kSearchOpen);
  // The city's line can lie before the matching one, so the channel is told to keep it before the
  // first read.
  runtime.KeepReadable(1, pass.LastCityLine(), place::kSearchKeepCity);
  for (;;) {
    if (runtime.AtEndOfFile(1, place::kSearchAtEnd)) {
      // Finish copies the city name out of the channel's line, so it has to come before the
      // channel is closed.
      pass.Finish();
      runtime.CloseAll(place::kSearchNotFoundClose);
      return {SearchAnswer::kNotFound, 0};
    }
    const std::string_view directory_line = runtime.ReadLine(1, place::kSearchRead);
    if (KindOf(directory_line) == LineKind::kAreaCode) on_area_line();
    if (pass.TakeLine(directory_line)) break;
  }
  pass.Finish();
  // The city name is copied: the channel, still open, need not keep its line any more.
  pass.LastCityLine().Release();
  // No line is read after the match, so the channel still stands at the matching line's number.
  return {SearchAnswer::kFound, runtime.LineNumber(1, place::kSearchMatchLine)};
}

void RunExchangeSearch(Runtime& runtime, LookupState& state) {
  runtime.ClearScreen();
  runtime.Locate(4, 1, place::kSearchPromptLocate);
  runtime.PrintText("Enter area code and exchange to search for", true);

  runtime.Locate(5, 1, place::kSearchAreaLocate);
  // Negative makes the field restricted. Three wide, it fills columns 1 to 3, which leaves column
  // 4 for the dash and 5 to 7 for the exchange.
  state.field.field_spec = -kCodeFieldWidth;
  if (RunEntryField(runtime, state) == FieldOutcome::kEscaped) return;
  // Must be taken now: the next RunEntryField empties field_text.
  state.area_code = state.field.field_text;

  runtime.Locate(5, 4, place::kSearchDashLocate);
  runtime.PrintText("-", true);

  runtime.Locate(5, 5, place::kSearchExchangeLocate);
  state.field.field_spec = -kCodeFieldWidth;
  // Escape here keeps the new area code beside an older exchange; both are set again before the
  // next pass is made in this function.
  if (RunEntryField(runtime, state) == FieldOutcome::kEscaped) return;
  state.exchange = state.field.field_text;

  runtime.Locate(5, 10, place::kSearchSearchingLocate);
  runtime.PrintText("Searching.", false);

  if (SearchDirectory(runtime, state, [&runtime] { runtime.PrintText(".", false); }).answer ==
      SearchAnswer::kNotFound) {
    runtime.Locate(5, 10, place::kSearchNotFoundLocate);
    runtime.PrintText(NotFoundStatus(), true);
    runtime.Locate(8, 1, place::kSearchApologyLocate);
    runtime.PrintText(kNotSupported, true);
    // Nothing is left to close on this path: SearchDirectory closed every channel when it reached
    // the end of the file.
    WaitForKey(runtime, state);
    return;
  }

  runtime.Locate(5, 10, place::kSearchFoundLocate);
  runtime.PrintText(FoundStatus(), true);
  runtime.Locate(8, 1, place::kSearchCityLocate);
  runtime.PrintText(kCityLabel, false);
  runtime.PrintText(state.city_name, true);
  runtime.Locate(9, 1, place::kSearchAreaEntryLocate);
  runtime.PrintText(kAreaCodeLabel, false);
  runtime.PrintText(state.area_entry, true);
  runtime.Locate(10, 1, place::kSearchConfirmationLocate);
  runtime.PrintText(kReachable, true);
  WaitForKey(runtime, state);
  runtime.CloseAll(place::kSearchFoundClose);
}

}  // namespace voradial
