// Programs run to their end and measured, for the benchmarks that time whole commands:
// the seconds, the peak memory and the CPU time of a run, and a folder of their own for
// the files they read and write, removed afterwards.
#pragma once

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "bench_support.hpp"

namespace voradial::bench {

// One run: its seconds (negative when it failed: a signal, or a status above 1), its
// peak memory, its CPU time, and the lines of its output when they were counted.
struct Measured {
  double seconds = -1;
  double peak_mb = 0;
  double user = 0;  // CPU seconds
  double system = 0;
  long lines = 0;
};

namespace measured_runs {
// The child's figures, once it has ended.
inline Measured Reaped(pid_t child, Clock::time_point start) {
  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) < 0) return {};
  Measured measured;
  measured.seconds = SecondsSince(start);
  measured.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  const auto seconds_of = [](const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
  };
  measured.user = seconds_of(usage.ru_utime);
  measured.system = seconds_of(usage.ru_stime);
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) measured.seconds = -1;
  return measured;
}
}  // namespace measured_runs

// A shell command: the peak memory is the shell's process, the program itself when the
// command starts with exec.
inline Measured MeasureShell(const std::string& command) {
  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return measured_runs::Reaped(child, start);
}

// A program (looked up in PATH) with its output to a file, its errors dropped, and the
// lines of that output counted.
inline Measured MeasureCountingLines(std::vector<std::string> argv, const std::string& output) {
  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    if (std::freopen(output.c_str(), "w", stdout) == nullptr) ::_exit(127);
    if (std::freopen("/dev/null", "w", stderr) == nullptr) ::_exit(127);
    std::vector<char*> arguments;
    for (std::string& argument : argv) arguments.push_back(argument.data());
    arguments.push_back(nullptr);
    ::execvp(arguments[0], arguments.data());
    ::_exit(127);
  }
  Measured measured = measured_runs::Reaped(child, start);
  if (measured.seconds < 0) return measured;
  std::ifstream out(output);
  measured.lines =
      std::count(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>(), '\n');
  return measured;
}

// A folder of its own in the temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("voradial-" + name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string Path(const std::string& name) const { return (root_ / name).string(); }

 private:
  std::filesystem::path root_;
};

}  // namespace voradial::bench
