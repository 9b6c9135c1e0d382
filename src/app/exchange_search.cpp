#include "app/exchange_search.hpp"

#include "app/entry_field.hpp"
#include "app/wait_for_key.hpp"
#include "directory/directory_line.hpp"

namespace voradial {

namespace {
const Text kDirectoryFile = "voradial.dat";
const Text kFoundStatus = "Exchange Found" + Text(33, ' ');
const Text kNotFoundStatus = "Exchange not found" + Text(31, ' ');
}  // namespace

void RunExchangeSearch(Runtime& runtime, LookupState& state) {
  runtime.ClearScreen();
  runtime.Locate(4, 1);
  runtime.PrintText("Enter area code and exchange to search for", true);

  runtime.Locate(5, 1);
  state.field.field_spec = -3;
  if (RunEntryField(runtime, state) == FieldOutcome::kEscaped) return;
  state.area_code = state.field.field_text;

  runtime.Locate(5, 4);
  runtime.PrintText("-", true);

  runtime.Locate(5, 5);
  state.field.field_spec = -3;
  if (RunEntryField(runtime, state) == FieldOutcome::kEscaped) return;
  state.exchange = state.field.field_text;

  runtime.Locate(5, 10);
  runtime.PrintText("Searching.", false);

  state.found_flag = 0;
  runtime.OpenInput(1, kDirectoryFile);
  for (;;) {
    if (runtime.AtEndOfFile(1)) {
      runtime.CloseAll();
      runtime.Locate(5, 10);
      runtime.PrintText(kNotFoundStatus, true);
      runtime.Locate(8, 1);
      runtime.PrintText("We're sorry! That exchange is not currently supported!", true);
      WaitForKey(runtime, state);
      return;
    }
    runtime.ReadLine(1, state.directory_line);
    const LineKind kind = KindOf(state.directory_line);
    if (kind == LineKind::kAreaCode) runtime.PrintText(".", false);
    if (kind == LineKind::kCity) state.city_name.assign(EntryTextView(state.directory_line));
    if (KeyOf(state.directory_line) == state.area_code) {
      state.area_entry.assign(EntryTextView(state.directory_line));
      state.found_flag = 1;
    } else if (kind == LineKind::kAreaCode) {
      // The lines of another area code follow: an exchange there is not reachable under
      // the area code typed.
      state.found_flag = 0;
    }
    if (state.found_flag == 1 && Find(state.directory_line, state.exchange) >= 1) break;
  }

  runtime.Locate(5, 10);
  runtime.PrintText(kFoundStatus, true);
  runtime.Locate(8, 1);
  runtime.PrintText("Exchange city: ", false);
  runtime.PrintText(state.city_name, true);
  runtime.Locate(9, 1);
  runtime.PrintText("Area Code: ", false);
  runtime.PrintText(state.area_entry, true);
  runtime.Locate(10, 1);
  runtime.PrintText("You may reach this exchange through Telvora!", true);
  WaitForKey(runtime, state);
  runtime.CloseAll();
}

}  // namespace voradial
