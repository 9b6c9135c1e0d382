// The directory check and the comparison of two directories, beside grep -c '^#' over the
// same files, taking turns round by round: --check of a generated directory, --check of
// the same lines saved with line-feed ends (one line to the program), and --diff of two
// generated directories of different seeds. Also the peak memory of each run and the
// lines that the one-line file prints. Then the peak memory of --check of faulty files
// as big: all NUL bytes, and the generated lines each with findings (a tab after each
// city name, a word that is no exchange and an exchange again on each exchange line)
// checked with --max-findings 999999999; beside them, grep -c over the same file. The
// files are made by tools/make-big-directory.py in a temporary folder that is removed
// afterwards.
//
//   check_bench [--quick] [--rounds N] [--megabytes M]  (bench_options.hpp)
//
// --quick: directories of 2 MB and one round, as CI runs it.
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "bench_options.hpp"
#include "bench_support.hpp"
#include "measured_runs.hpp"
#include "side_by_side.hpp"

namespace voradial::bench {
namespace {

constexpr double kCheckTarget = 2.0;
constexpr double kDiffTarget = 3.0;
constexpr double kMemoryTargetMb = 64;
constexpr int kMaxFindings = 100;

void Generate(const std::string& file, int megabytes, int seed) {
  std::fprintf(stderr, "making a %d MB directory (seed %d)...\n", megabytes, seed);
  const std::string command = "python3 '" TOOLS_DIR "/make-big-directory.py' '" + file + "' " +
                              std::to_string(megabytes) + " " + std::to_string(seed) +
                              " >/dev/null";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("the tool made no directory");
}

// The same lines with line feeds for ends.
void WithLineFeeds(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  std::string line;
  while (std::getline(in, line, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line += '\n';
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
}

// The same lines, each with findings: a tab after each city name; on each exchange line,
// a word that is no exchange and its first exchange again.
void WithFindings(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  std::string line;
  while (std::getline(in, line, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '*') line += '\t';
    if (line.size() >= 5 && line[0] == ' ') line += " 2x " + line.substr(2, 3);
    line += "\r\n";
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
  }
}

void AllNul(const std::string& to, int megabytes) {
  std::ofstream out(to, std::ios::binary);
  const std::string block(1 << 20, '\0');
  for (int megabyte = 0; megabyte < megabytes; ++megabyte)
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

void Measure(int megabytes, int rounds) {
  const ScratchFolder scratch("check-bench");
  const std::string first = scratch.Path("first.dat");
  const std::string second = scratch.Path("second.dat");
  const std::string one_line = scratch.Path("one-line.dat");
  const std::string output = scratch.Path("output.txt");
  Generate(first, megabytes, 1);
  Generate(second, megabytes, 2);
  WithLineFeeds(first, one_line);
  for (const std::string& file : {first, second, one_line}) RunSeconds({"cat", file});  // cached

  Measured check, one_line_check, diff;
  const auto keep_worst = [](Measured& kept, const Measured& run) {
    kept.peak_mb = std::max(kept.peak_mb, run.peak_mb);
    kept.lines = std::max(kept.lines, run.lines);
    return run.seconds;
  };
  SideBySide runs;
  runs.Add("--check", [&] {
    return keep_worst(check, MeasureCountingLines({VORADIAL_BINARY, "--check", first}, output));
  });
  // grep's output goes to a file: to /dev/null, GNU grep stops at the first match.
  const auto grep = [&output](std::vector<std::string> files) {
    std::vector<std::string> argv = {"/usr/bin/env", "grep", "-c", "^#"};
    argv.insert(argv.end(), files.begin(), files.end());
    return MeasureCountingLines(argv, output).seconds;
  };
  runs.Add("grep -c '^#'", [&] { return grep({first}); });
  runs.Add("--check one line", [&] {
    return keep_worst(one_line_check,
                      MeasureCountingLines({VORADIAL_BINARY, "--check", one_line}, output));
  });
  runs.Add("grep -c '^#' one line", [&] { return grep({one_line}); });
  runs.Add("--diff", [&] {
    return keep_worst(diff,
                      MeasureCountingLines({VORADIAL_BINARY, "--diff", first, second}, output));
  });
  runs.Add("grep -c '^#' both", [&] { return grep({first, second}); });
  if (!runs.Measure(rounds)) throw std::runtime_error("a run failed");

  std::printf("generated directories of %d MB, %d rounds taking turns:\n", megabytes, rounds);
  runs.PrintMedians();
  runs.PrintRatio("--check", "grep -c '^#'", kCheckTarget);
  runs.PrintRatio("--check one line", "grep -c '^#' one line", kCheckTarget);
  runs.PrintRatio("--diff", "grep -c '^#' both", kDiffTarget);
  const auto memory = [](const char* what, const Measured& measured) {
    std::printf("  peak memory of %s: %.1f MB (target <= %.0f MB: %s)\n", what, measured.peak_mb,
                kMemoryTargetMb, measured.peak_mb <= kMemoryTargetMb ? "met" : "MISSED");
  };
  memory("--check", check);
  memory("--check one line", one_line_check);
  memory("--diff", diff);
  std::printf("  lines printed by --check of the one-line file: %ld (target <= %d per code: %s)\n",
              one_line_check.lines, kMaxFindings,
              one_line_check.lines <= kMaxFindings ? "met" : "MISSED");

  // Faulty files: memory bounded by the answers, not by the bytes or the findings.
  const std::string nul = scratch.Path("nul.dat");
  const std::string faulty = scratch.Path("faulty.dat");
  AllNul(nul, megabytes);
  WithFindings(first, faulty);
  const auto peak_beside_grep = [&](const char* what, std::vector<std::string> argv,
                                    const std::string& file) {
    const Measured run = MeasureCountingLines(argv, output);
    const Measured yardstick =
        MeasureCountingLines({"/usr/bin/env", "grep", "-c", "^#", file}, output);
    if (run.seconds < 0 || yardstick.seconds < 0) throw std::runtime_error("a run failed");
    std::printf(
        "  peak memory of %s: %.1f MB in %.2f s, %ld lines printed (grep -c: %.1f MB in %.2f s; "
        "target <= %.0f MB: %s)\n",
        what, run.peak_mb, run.seconds, run.lines, yardstick.peak_mb, yardstick.seconds,
        kMemoryTargetMb, run.peak_mb <= kMemoryTargetMb ? "met" : "MISSED");
  };
  std::printf("faulty files of %d MB:\n", megabytes);
  peak_beside_grep("--check of NUL bytes", {VORADIAL_BINARY, "--check", nul}, nul);
  peak_beside_grep("--check --max-findings 999999999 of lines with findings",
                   {VORADIAL_BINARY, "--check", "--max-findings", "999999999", faulty}, faulty);
}

}  // namespace
}  // namespace voradial::bench

int main(int argc, char** argv) {
  using namespace voradial::bench;
  BenchOptions options(argc, argv, "The directory check and comparison beside grep.");
  const int rounds = options.Int("rounds", 5, 1);
  const int megabytes = options.Int("megabytes", 100, 2);
  options.Done();
  return RunMeasurements([&] { Measure(megabytes, rounds); });
}
