// Whether a second thread pays for --diff, whose two indexes are read at once: the two
// loads one after the other against the second on a thread of its own, as the program
// reads them (LoadBothIndexes and its two plans), on one core and on two (the first
// cores of the benchmark's own affinity, set as taskset sets it, so that the thread it
// starts shares them), beside grep -c '^#' over the same file on the same cores. Each way runs in
// turn, round after round, on a generated directory (tests/bench/generated_directories.hpp); the
// medians of the wall time and of the CPU time are printed, with whether the thread pays: at least
// 15 % faster on two cores and not slower on one.
//
// --check and --city built their index on a second thread from the blocks read, until
// this benchmark measured them on the 100 MB directory (median of 15 rounds, one pass
// against thread): --check 0.290 s against 0.351 s on one core (+21 %) and 0.282 s
// against 0.226 s on two (-20 %); --city falls 0.204 s against 0.253 s (+24 %) and
// 0.206 s against 0.155 s (-25 %). Neither paid, and each now reads its file in one
// pass. --diff's thread pays: 0.260 s against 0.259 s on one core (-0.3 %, median of 31
// rounds) and 0.266 s against 0.194 s on two (-27 %; -46 % on a quieter machine), so it
// is kept (run/diff_indexes.hpp, whose two plans the tests hold equal).
//
//   threads_bench [--quick] [--rounds N] [--megabytes M]  (bench_options.hpp)
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_options.hpp"
#include "bench_support.hpp"
#include "generated_directories.hpp"
#include "run/diff_indexes.hpp"
#include "side_by_side.hpp"

namespace voradial::bench {
namespace {

constexpr double kTwoCoreGain = 0.15;

// The CPU time of every thread of this process so far.
double OwnCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Timed {
  double wall = 0;
  double cpu = 0;
};

Timed TimeOf(const std::function<void()>& run) {
  const double cpu = OwnCpuSeconds();
  const Clock::time_point start = Clock::now();
  run();
  return {SecondsSince(start), OwnCpuSeconds() - cpu};
}

// The first `count` cores of the mask the benchmark started with; false when it has fewer.
bool UseCores(const cpu_set_t& started_with, int count) {
  cpu_set_t chosen;
  CPU_ZERO(&chosen);
  int taken = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
    if (CPU_ISSET(cpu, &started_with)) {
      CPU_SET(cpu, &chosen);
      ++taken;
    }
  }
  return taken == count && ::sched_setaffinity(0, sizeof chosen, &chosen) == 0;
}

// The two indexes --diff compares, by the plan asked for.
void Diff(const std::string& file, bool alongside) {
  const auto [old_index, new_index] =
      LoadBothIndexes(file, file, CallSite{0x3040}, DiffLoadPlan{alongside});
  if (!old_index.problem.empty() || !new_index.problem.empty()) {
    throw std::runtime_error(old_index.problem + new_index.problem);
  }
}

struct Question {
  const char* name;
  std::function<void(bool alongside)> run;
};

void Measure(int megabytes, int rounds) {
  GeneratedDirectories directories;
  const std::optional<GeneratedDirectory> made = directories.Make(megabytes);
  if (!made) throw std::runtime_error("no room for the directory");
  RunSeconds({"cat", made->file});  // cached
  const std::string grep_output = made->folder + "/grep-count.txt";
  const std::vector<Question> questions = {
      {"--diff (both indexes)", [&](bool alongside) { Diff(made->file, alongside); }},
  };
  cpu_set_t started_with;
  if (::sched_getaffinity(0, sizeof started_with, &started_with) != 0) {
    throw std::runtime_error("no affinity");
  }
  std::printf("--diff: second thread or one pass, %.0f MB directory, median of %d rounds\n",
              made->megabytes, rounds);
  std::printf("%-24s %-6s %18s %18s %8s\n", "", "cores", "one pass s (cpu)", "thread s (cpu)",
              "thread");
  for (const Question& question : questions) {
    double ratio[3] = {0, 0, 0};
    for (const int cores : {1, 2}) {
      if (!UseCores(started_with, cores)) {
        std::printf("%-24s %-6d (fewer cores in the affinity mask)\n", question.name, cores);
        continue;
      }
      std::vector<double> one_wall, one_cpu, thread_wall, thread_cpu;
      for (int round = 0; round < rounds; ++round) {
        const Timed one = TimeOf([&] { question.run(false); });
        const Timed two = TimeOf([&] { question.run(true); });
        one_wall.push_back(one.wall);
        one_cpu.push_back(one.cpu);
        thread_wall.push_back(two.wall);
        thread_cpu.push_back(two.cpu);
      }
      ratio[cores] = Median(thread_wall) / Median(one_wall);
      std::printf("%-24s %-6d %9.3f (%6.3f) %9.3f (%6.3f) %+7.1f%%\n", question.name, cores,
                  Median(one_wall), Median(one_cpu), Median(thread_wall), Median(thread_cpu),
                  100 * (ratio[cores] - 1));
    }
    const bool pays = ratio[1] > 0 && ratio[2] > 0 && ratio[2] <= 1 - kTwoCoreGain && ratio[1] <= 1;
    std::printf("%-24s the thread %s (needs <= %+.0f%% on 2 cores and <= +0%% on 1)\n",
                question.name, pays ? "pays" : "does not pay", -100 * kTwoCoreGain);
  }
  for (const int cores : {1, 2}) {
    if (!UseCores(started_with, cores)) continue;
    std::vector<double> grep;
    for (int round = 0; round < rounds; ++round) {
      grep.push_back(RunSeconds({"grep", "-c", "^#", made->file}, grep_output));
    }
    std::printf("%-24s %-6d %9.3f (yardstick)\n", "grep -c '^#'", cores, Median(grep));
  }
  ::sched_setaffinity(0, sizeof started_with, &started_with);
}

}  // namespace
}  // namespace voradial::bench

int main(int argc, char** argv) {
  voradial::bench::BenchOptions options(argc, argv,
                                        "a second thread for --diff against its one pass");
  const int rounds = options.Int("rounds", 7, 1);
  const int megabytes = options.Int("megabytes", 100, 2);
  options.Done();
  return voradial::bench::RunMeasurements([&] { voradial::bench::Measure(megabytes, rounds); });
}
