// The lookup application on a scripted console with its directory file in memory, for
// in-process tests of the menu, the entry field, the search and the listing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/main_menu.hpp"
#include "key_script.hpp"
#include "memory_files.hpp"
#include "report_row.hpp"
#include "runtime/program_ended.hpp"
#include "runtime/runtime.hpp"
#include "scripted_console.hpp"

namespace voradial::testing {

// The place that the calls of a test name.
inline constexpr CallSite kTestPlace{0x0001};

class LookupProgram {
 public:
  LookupProgram() = default;
  explicit LookupProgram(ScriptedConsole::Setup setup) : console(setup) {}

  // The directory file "voradial.dat" of these lines, each ended by CR LF.
  void Directory(const std::vector<std::string>& lines) {
    files.Add("voradial.dat", DirectoryLines(lines));
  }

  // Keys typed one by one, 50 ms apart; or all at once.
  void TypeApart(std::string_view keys) { console.TypeApart(KeysOf(keys)); }
  void TypeTogether(std::string_view keys) { console.TypeTogether(KeysOf(keys)); }

  // Starts the program and runs it until it sleeps for a key that the script does not
  // have, or it ends; an end gives the console back. The screen is then as the program
  // left it.
  void Run() { RunSteps(RunMainMenu); }

  // The same for any steps on the run-time; when they are done, the program ends as by
  // choice 3.
  void RunSteps(const Runtime::Application& steps) {
    try {
      runtime.Run(steps);
    } catch (const ScriptedConsole::OutOfKeys&) {
      // Sleeping for the next key: where the test looks.
    } catch (const ProgramEnded& end) {
      exit_status_ = end.ExitStatus();
      runtime.GiveBackConsole();
    }
  }

  const TextScreen& Screen() { return runtime.Screen(); }
  std::vector<std::string> Rows() { return ScreenText(runtime.Screen()); }
  // The exit status of the end, none while the program still runs.
  const std::optional<int>& ExitStatus() const { return exit_status_; }

  ScriptedConsole console;
  MemoryFiles files;
  Runtime runtime{console, files};

 private:
  std::optional<int> exit_status_;
};

using harness::IsReportRow;

// The menu as it stands after the choice typed at row 7.
inline std::vector<std::string> MenuRows(const std::string& typed) {
  std::vector<std::string> rows(TextScreen::kRows);
  rows[1] = "T E L V O R A  D I A L V A N E";
  rows[3] = "    1) Search For Area Code And Exchange";
  rows[4] = "    2) Display List Of Reachable Cities";
  rows[5] = "    3) Quit";
  rows[6] = "         Your Choice  ?";
  if (!typed.empty()) rows[6] += " " + typed;
  return rows;
}

}  // namespace voradial::testing
