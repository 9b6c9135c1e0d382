// The entry point: carries out the command line; then the console and the files of the
// host, the run-time on them, and the main menu on the run-time. Every end of the
// program unwinds to here; the console is handed back and the exit status returned.
#include <new>

#include "app/exit_status.hpp"
#include "app/main_menu.hpp"
#include "platform/files.hpp"
#include "platform/host_console.hpp"
#include "platform/program_message.hpp"
#include "platform/storage_reserve.hpp"
#include "run/one_shot_run.hpp"
#include "runtime/error_table.hpp"
#include "runtime/failure_report.hpp"
#include "runtime/program_ended.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/runtime.hpp"

int main(int argc, char** argv) {
  using namespace voradial;
  if (!SetStorageReserveAside()) {
    WriteProgramMessage(ErrorMessage(error::kOutOfMemory));
    return FailureReport::kExitStatus;
  }
  if (const auto status = RunCommandLine(argc, argv)) return *status;
  try {
    SteadyClock clock;
    HostConsole console(clock);
    HostFiles files;
    Runtime runtime(console, files);
    try {
      runtime.Run(RunMainMenu);
    } catch (const ProgramEnded& end) {
      runtime.GiveBackConsole();
      return end.ExitStatus();
    }
  } catch (const TerminalUnfit& unfit) {
    // Nothing has been sent to the terminal, and its settings are as they were.
    WriteProgramMessage(unfit.Message());
    return ExitStatusOf(Outcome::kNegative);
  } catch (const std::bad_alloc&) {
    // Too little memory to set up the screen; the console has been given back on the way
    // out of the block above.
    WriteProgramMessage(ErrorMessage(error::kOutOfMemory));
    return FailureReport::kExitStatus;
  }
}
