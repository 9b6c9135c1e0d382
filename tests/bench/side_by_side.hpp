// A figure and its anchors measured side by side: one run of each in turn, round after
// round, so that a busy machine slows them alike; the medians compared.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.hpp"

extern char** environ;

namespace voradial::bench {

// A program run to its end with its output thrown away (or written to the file `output`):
// the seconds it took, or a negative number when it could not be run or failed (an exit
// status above 1). GNU grep stops at the first match when its output is /dev/null, even
// with -c: a grep that has to read the whole file needs an output file.
inline double RunSeconds(std::vector<std::string> argv, const std::string& output = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> arguments;
  for (std::string& argument : argv) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  const int spawned =
      posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  ::waitpid(child, &status, 0);
  const double seconds = SecondsSince(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
  return seconds;
}

// Runs that take turns: each named run once per round, in order.
class SideBySide {
 public:
  // A run gives the seconds it took (negative: it failed, and the benchmark stops).
  void Add(std::string name, std::function<double()> run) {
    runs_.push_back({std::move(name), std::move(run), {}});
  }

  bool Measure(int rounds) {
    for (int round = 0; round < rounds; ++round) {
      for (Run& run : runs_) {
        const double seconds = run.run();
        if (seconds < 0) {
          std::printf("  %s could not be run\n", run.name.c_str());
          return false;
        }
        run.seconds.push_back(seconds);
      }
    }
    return true;
  }

  double MedianOf(const std::string& name) const {
    for (const Run& run : runs_) {
      if (run.name == name) return Median(run.seconds);
    }
    return 0;
  }

  // "  name   123.4 ms" for every run.
  void PrintMedians() const {
    for (const Run& run : runs_) {
      std::printf("  %-26s %9.2f ms  (median of %zu)\n", run.name.c_str(),
                  Median(run.seconds) * 1e3, run.seconds.size());
    }
  }

  // The figure against one anchor: the ratio and, with a target, whether it is met.
  void PrintRatio(const std::string& figure, const std::string& anchor, double target = 0) const {
    const double ratio = MedianOf(figure) / MedianOf(anchor);
    if (target > 0) {
      std::printf("  %s / %s: %.2f (target <= %.2f: %s)\n", figure.c_str(), anchor.c_str(), ratio,
                  target, ratio <= target ? "met" : "MISSED");
    } else {
      std::printf("  %s / %s: %.2f\n", figure.c_str(), anchor.c_str(), ratio);
    }
  }

 private:
  struct Run {
    std::string name;
    std::function<double()> run;
    std::vector<double> seconds;
  };
  std::vector<Run> runs_;
};

}  // namespace voradial::bench
