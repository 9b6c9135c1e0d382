// --city over a generated directory (tests/bench/generated_directories.hpp): its time and
// peak memory for every city (--city '') and for the many that hold "al" (--city al),
// beside grep -c '^\*' over the same file, taking turns round by round. The memory must
// stay under 64 MB: --city writes each city as its listing ends and keeps only the index
// of the search's answers, however many cities match.
//
//   cities_bench [--quick] [--rounds N] [--megabytes M]  (bench_options.hpp)
//
// --quick: a directory of 2 MB and one round, as CI runs it.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_options.hpp"
#include "bench_support.hpp"
#include "generated_directories.hpp"
#include "measured_runs.hpp"

namespace voradial::bench {
namespace {

constexpr double kMemoryTargetMb = 64;

// One run of a program, which must succeed.
Measured RunProgram(std::vector<std::string> argv, const std::string& output) {
  const std::string what = argv[0] + " " + argv.back();
  const Measured measured = MeasureCountingLines(std::move(argv), output);
  if (measured.seconds < 0) throw std::runtime_error(what + " failed");
  return measured;
}

struct Run {
  const char* name;
  std::vector<std::string> argv;
  std::vector<double> seconds;
  Measured worst;
};

void Measure(int megabytes, int rounds) {
  GeneratedDirectories directories;
  const std::optional<GeneratedDirectory> made = directories.Make(megabytes);
  if (!made) throw std::runtime_error("no room for the directory");
  const std::string output = made->folder + "/output.txt";
  std::vector<Run> runs = {
      {"--city ''", {VORADIAL_BINARY, "-C", made->folder, "--city", ""}, {}, {}},
      {"--city al", {VORADIAL_BINARY, "-C", made->folder, "--city", "al"}, {}, {}},
      {"grep -c '^*' (yardstick)", {"grep", "-c", "^\\*", made->file}, {}, {}},
  };
  RunProgram({"cat", made->file}, "/dev/null");  // cached
  for (int round = 0; round < rounds; ++round) {
    for (Run& run : runs) {
      const Measured measured = RunProgram(run.argv, output);
      run.seconds.push_back(measured.seconds);
      run.worst.peak_mb = std::max(run.worst.peak_mb, measured.peak_mb);
      run.worst.lines = std::max(run.worst.lines, measured.lines);
    }
  }
  std::printf("--city on a %.0f MB directory, median of %d rounds\n", made->megabytes, rounds);
  std::printf("%-26s %9s %12s %12s\n", "", "seconds", "peak MB", "lines out");
  bool within = true;
  for (const Run& run : runs) {
    std::printf("%-26s %9.3f %12.1f %12ld\n", run.name, Median(run.seconds), run.worst.peak_mb,
                run.worst.lines);
  }
  for (std::size_t at = 0; at + 1 < runs.size(); ++at) {
    within = within && runs[at].worst.peak_mb < kMemoryTargetMb;
  }
  std::printf("peak memory of --city %s %.0f MB\n", within ? "stays under" : "EXCEEDS",
              kMemoryTargetMb);
  if (!within) throw std::runtime_error("--city holds more than it answers");
}

}  // namespace
}  // namespace voradial::bench

int main(int argc, char** argv) {
  voradial::bench::BenchOptions options(argc, argv,
                                        "The time and peak memory of --city beside grep.");
  const int rounds = options.Int("rounds", 5, 1);
  const int megabytes = options.Int("megabytes", 100, 2);
  options.Done();
  return voradial::bench::RunMeasurements([&] { voradial::bench::Measure(megabytes, rounds); });
}
