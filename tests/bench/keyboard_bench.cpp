// How fast a typed key comes back on the screen: a digit and its Backspace typed at the
// menu's "Your Choice ? ", timed until the terminal shows the whole echo (the character
// or the blank, and the cursor beside it), against a trivial raw-mode echo program on the
// same kind of terminal, timed until the terminal shows its echo. The two take turns key
// by key;
// the figures are the median and the 99th percentile of all keys.
//
//   keyboard_bench [--quick] [--rounds N] [--keys K] [--program PATH]  (bench_options.hpp;
//                  PATH: another build of the program)
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "bench_options.hpp"
#include "bench_support.hpp"
#include "terminal_harness.hpp"

namespace voradial::bench {
namespace {

using harness::TerminalSession;
using namespace std::chrono_literals;

constexpr double kTargetRatio = 1.2;
// The pause between two keys: a quick typist, the program back asleep in between.
constexpr auto kBetweenKeys = 2ms;

// Types the key and gives the seconds until the condition holds.
double TimeKey(TerminalSession& session, const std::string& key,
               const std::function<bool()>& shown) {
  const Clock::time_point start = Clock::now();
  session.Type(key);
  if (!session.WaitFor(shown, 5000ms)) {
    std::fprintf(stderr, "no echo:\n%s\n", session.Dump().c_str());
    std::exit(1);
  }
  const double seconds = SecondsSince(start);
  std::this_thread::sleep_for(kBetweenKeys);
  return seconds;
}

// The program's echo of key i: a digit, then its Backspace.
double ProgramKey(TerminalSession& program, int i) {
  if (i % 2 == 0) {
    return TimeKey(program, "5", [&] {
      return program.CodeAt(7, 25) == '5' && program.CursorRow() == 7 &&
             program.CursorColumn() == 26;
    });
  }
  return TimeKey(program, "\x7f", [&] {
    return program.CodeAt(7, 25) == ' ' && program.CursorRow() == 7 && program.CursorColumn() == 25;
  });
}

// The raw echo program's echo of the same key, seen the same way: a digit at the
// cursor, then a step back (the byte 8; the terminal shows nothing for the byte 127,
// and a raw terminal hands either over alike).
double EchoKey(TerminalSession& echo, int i) {
  if (i % 2 == 0) {
    return TimeKey(echo, "5", [&] { return echo.CodeAt(1, 1) == '5' && echo.CursorColumn() == 2; });
  }
  return TimeKey(echo, "\b", [&] { return echo.CursorColumn() == 1; });
}

int Run(const std::string& program_path, int rounds, int keys) {
  harness::SessionOptions options;
  options.argv = {program_path};
  options.working_directory = EXAMPLES_DIR;
  TerminalSession program(options);
  if (!program.WaitFor([&] {
        return program.TextAt(7, 10, 15) == "Your Choice  ? " && program.CursorColumn() == 25 &&
               program.CursorVisible();
      })) {
    std::fprintf(stderr, "the menu did not come:\n%s\n", program.Dump().c_str());
    return 1;
  }
  harness::SessionOptions echo_options;
  echo_options.argv = {std::string(TEST_DRIVER_DIR) + "/raw_echo"};
  TerminalSession echo(echo_options);
  program.Quiet(200ms);
  echo.Quiet(200ms);

  std::vector<double> program_times;
  std::vector<double> echo_times;
  const double program_cpu_before = ProcessCpuSeconds(program.Pid());
  const double echo_cpu_before = ProcessCpuSeconds(echo.Pid());
  // Key by key in turn, the one first and then the other, so that both meet the same
  // load of the machine.
  for (int round = 0; round < rounds; ++round) {
    for (int i = 0; i < keys; ++i) {
      if ((round + i / 2) % 2 == 0) {
        program_times.push_back(ProgramKey(program, i));
        echo_times.push_back(EchoKey(echo, i));
      } else {
        echo_times.push_back(EchoKey(echo, i));
        program_times.push_back(ProgramKey(program, i));
      }
    }
  }
  const double program_cpu = (ProcessCpuSeconds(program.Pid()) - program_cpu_before) /
                             static_cast<double>(program_times.size()) * 1e6;
  const double echo_cpu = (ProcessCpuSeconds(echo.Pid()) - echo_cpu_before) /
                          static_cast<double>(echo_times.size()) * 1e6;
  const double median = Percentile(program_times, 0.5) * 1000;
  const double p99 = Percentile(program_times, 0.99) * 1000;
  const double echo_median = Percentile(echo_times, 0.5) * 1000;
  const double echo_p99 = Percentile(echo_times, 0.99) * 1000;
  const auto verdict = [](double ratio) { return ratio <= kTargetRatio ? "met" : "MISSED"; };
  std::printf(
      "key echo at \"Your Choice ? \", %zu keys in %d rounds, key by key in turn with the raw echo "
      "program:\n",
      program_times.size(), rounds);
  std::printf("  median %.3f ms; raw echo %.3f ms; ratio %.2f (target <= %.1f): %s\n", median,
              echo_median, median / echo_median, kTargetRatio, verdict(median / echo_median));
  std::printf("  p99    %.3f ms; raw echo %.3f ms; ratio %.2f (target <= %.1f): %s\n", p99,
              echo_p99, p99 / echo_p99, kTargetRatio, verdict(p99 / echo_p99));
  std::printf(
      "  processor time per key %.1f us; raw echo %.1f us; ratio %.2f (not held up by a busy "
      "machine)\n",
      program_cpu, echo_cpu, program_cpu / echo_cpu);
  return 0;
}

}  // namespace
}  // namespace voradial::bench

int main(int argc, char** argv) {
  voradial::bench::BenchOptions options(argc, argv, "How fast a typed key comes back.");
  const int rounds = options.Int("rounds", 6, 1);
  const int keys = options.Int("keys", 200, 20);
  const std::string program = options.Text("program", VORADIAL_BINARY);
  options.Done();
  return voradial::bench::Run(program, rounds, keys);
}
