// The keyboard's costs, measured on a pseudo-terminal: the CPU the program uses while it
// waits at the menu, and how long a typed key takes to come back on the screen, against
// a trivial raw-mode echo program on the same kind of terminal.
#include <cstdio>
#include <string>

#include "bench_support.hpp"
#include "terminal_harness.hpp"

namespace voradial::bench {
namespace {

using harness::TerminalSession;
using namespace std::chrono_literals;

// Types each key and times until the terminal has received more bytes.
std::vector<double> EchoTimes(TerminalSession& session, const std::vector<std::string>& keys) {
  std::vector<double> times;
  times.reserve(keys.size());
  for (const std::string& key : keys) {
    const std::size_t before = session.Received().size();
    const Clock::time_point start = Clock::now();
    session.Type(key);
    while (session.Received().size() == before) {
      if (!session.Pump(1000ms) && SecondsSince(start) > 2) {
        std::fprintf(stderr, "no echo\n");
        std::exit(1);
      }
    }
    times.push_back(SecondsSince(start));
    session.Quiet(2ms);  // the rest of the echo, if it came in pieces
  }
  return times;
}

int Run() {
  harness::SessionOptions options;
  options.argv = {VORADIAL_BINARY};
  options.working_directory = EXAMPLES_DIR;
  TerminalSession program(options);
  if (!program.WaitForText(7, 10, "Your Choice  ? ")) {
    std::fprintf(stderr, "the menu did not come\n");
    return 1;
  }
  program.Quiet(200ms);

  // CPU while the user reads the menu.
  const double cpu_before = ProcessCpuSeconds(program.Pid());
  const Clock::time_point wait_start = Clock::now();
  while (SecondsSince(wait_start) < 5) program.Pump(100ms);
  const double waited = SecondsSince(wait_start);
  const double cpu = ProcessCpuSeconds(program.Pid()) - cpu_before;
  std::printf("menu wait: %.4f s of CPU in %.2f s = %.3f %% of one core (target < 1 %%)\n", cpu, waited,
              100.0 * cpu / waited);

  // Key echo: a digit and its Backspace, 1,000 keys in all.
  std::vector<std::string> keys;
  for (int i = 0; i < 500; ++i) {
    keys.emplace_back("5");
    keys.emplace_back("\x7f");
  }
  const double program_median = Median(EchoTimes(program, keys));

  harness::SessionOptions echo_options;
  echo_options.argv = {std::string(TEST_DRIVER_DIR) + "/raw_echo"};
  TerminalSession echo(echo_options);
  echo.Quiet(100ms);
  std::vector<std::string> echo_keys(1000, "5");
  const double echo_median = Median(EchoTimes(echo, echo_keys));
  std::printf("key echo: median %.3f ms (target < 1 ms); raw echo program %.3f ms; ratio %.2f (target < 2)\n",
              program_median * 1000, echo_median * 1000, program_median / echo_median);
  return 0;
}

}  // namespace
}  // namespace voradial::bench

int main() { return voradial::bench::Run(); }
