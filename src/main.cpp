// The entry point: prepares the console and hands control to the main menu. Every
// failure of a service ends the program here, through the run-time error report.
#include <new>

#include "app/main_menu.hpp"
#include "platform/files.hpp"
#include "platform/host_console.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/runtime.hpp"

int main() {
  using namespace voradial;
  SteadyClock clock;
  HostConsole console(clock);
  HostFiles files;
  Runtime runtime(console, files);
  runtime.StartUp();
  try {
    RunMainMenu(runtime);
  } catch (const RunTimeFailure& failure) {
    runtime.RunTimeError(failure.Number(), failure.Site());
  } catch (const std::bad_alloc&) {
    runtime.RunTimeError(error::kOutOfMemory, CallSite::Here());
  }
}
