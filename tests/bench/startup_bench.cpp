// How long the program takes from its start to the menu drawn, and how much memory it
// has used by then (peak resident set), against a minimal C++ program that prints one
// line, on the same kind of terminal. The two take turns, round by round; the figures
// are medians.
//
//   startup_bench [--quick] [--rounds N] [--program PATH]  (bench_options.hpp; PATH:
//                 another build of the program)
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench_options.hpp"
#include "bench_support.hpp"
#include "terminal_harness.hpp"

namespace voradial::bench {
namespace {

using harness::TerminalSession;
using namespace std::chrono_literals;

constexpr double kTargetRatio = 1.2;
constexpr char kTitle[] = "T E L V O R A  D I A L V A N E";

struct Run {
  double seconds;
  double cpu_seconds;  // the processor time the process has used by then
  double peak_kib;
};

// Starts the command, times it until the screen shows what `ready` looks for, reads its
// peak memory, then ends it with the keys given.
Run StartOnce(const harness::SessionOptions& options,
              const std::function<bool(const TerminalSession&)>& ready,
              const std::string& end_keys) {
  const Clock::time_point start = Clock::now();
  TerminalSession session(options);
  if (!session.WaitFor([&] { return ready(session); }, 10000ms)) {
    std::fprintf(stderr, "%s did not come up:\n%s\n", options.argv[0].c_str(),
                 session.Dump().c_str());
    std::exit(1);
  }
  const double seconds = SecondsSince(start);
  const double cpu_seconds = ProcessCpuSeconds(session.Pid());
  const long long peak = ProcessStatusField(session.Pid(), "VmHWM");
  session.Type(end_keys);
  if (!session.WaitForExit(5000ms)) {
    std::fprintf(stderr, "%s did not end:\n%s\n", options.argv[0].c_str(), session.Dump().c_str());
    std::exit(1);
  }
  return Run{seconds, cpu_seconds, static_cast<double>(peak)};
}

int Measure(const std::string& program_path, int rounds) {
  harness::SessionOptions program;
  program.argv = {program_path};
  program.working_directory = EXAMPLES_DIR;
  const auto menu_drawn = [](const TerminalSession& s) {
    return s.RowText(2, true) == kTitle && s.RowText(6, true) == "    3) Quit" &&
           s.TextAt(7, 10, 15) == "Your Choice  ? " && s.CursorRow() == 7 &&
           s.CursorColumn() == 25 && s.CursorVisible() && s.BackgroundAt(25, 80) == 1;
  };
  harness::SessionOptions minimal;
  minimal.argv = {MINIMAL_PROGRAM};
  const auto line_shown = [](const TerminalSession& s) { return s.RowText(1, true) == kTitle; };

  std::vector<double> program_seconds, program_cpu, program_peak, minimal_seconds, minimal_cpu,
      minimal_peak;
  const auto run_program = [&] {
    const Run run = StartOnce(program, menu_drawn, "3\r");
    program_seconds.push_back(run.seconds);
    program_cpu.push_back(run.cpu_seconds);
    program_peak.push_back(run.peak_kib);
  };
  const auto run_minimal = [&] {
    const Run run = StartOnce(minimal, line_shown, "\r");
    minimal_seconds.push_back(run.seconds);
    minimal_cpu.push_back(run.cpu_seconds);
    minimal_peak.push_back(run.peak_kib);
  };
  run_program();  // once unmeasured, so that both start from a warm page cache
  run_minimal();
  for (auto* figures : {&program_seconds, &program_cpu, &program_peak, &minimal_seconds,
                        &minimal_cpu, &minimal_peak}) {
    figures->clear();
  }
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      run_program();
      run_minimal();
    } else {
      run_minimal();
      run_program();
    }
  }
  const double time = Median(program_seconds) * 1000;
  const double anchor_time = Median(minimal_seconds) * 1000;
  const double peak = Median(program_peak) / 1024;
  const double anchor_peak = Median(minimal_peak) / 1024;
  std::printf(
      "start-up, %d rounds taking turns with a minimal C++ program printing a line, medians:\n",
      rounds);
  std::printf(
      "  start to the menu drawn %.2f ms; minimal program to its line %.2f ms; ratio %.2f (target "
      "<= %.1f): %s\n",
      time, anchor_time, time / anchor_time, kTargetRatio,
      time / anchor_time <= kTargetRatio ? "met" : "MISSED");
  std::printf("  peak RSS at the menu %.2f MB; minimal program %.2f MB; ratio %.2f\n", peak,
              anchor_peak, peak / anchor_peak);
  const double cpu = Median(program_cpu) * 1000;
  const double anchor_cpu = Median(minimal_cpu) * 1000;
  std::printf(
      "  processor time by then %.2f ms; minimal program %.2f ms; ratio %.2f (not held up by a "
      "busy machine)\n",
      cpu, anchor_cpu, cpu / anchor_cpu);
  std::printf(
      "  spread (first and third quartile): %.2f to %.2f ms; minimal program %.2f to %.2f ms\n",
      Percentile(program_seconds, 0.25) * 1000, Percentile(program_seconds, 0.75) * 1000,
      Percentile(minimal_seconds, 0.25) * 1000, Percentile(minimal_seconds, 0.75) * 1000);
  return 0;
}

}  // namespace
}  // namespace voradial::bench

int main(int argc, char** argv) {
  voradial::bench::BenchOptions options(argc, argv, "The start-up time and memory.");
  const int rounds = options.Int("rounds", 60, 2);
  const std::string program = options.Text("program", VORADIAL_BINARY);
  options.Done();
  return voradial::bench::Measure(program, rounds);
}
