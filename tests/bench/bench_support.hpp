// Small helpers of the benchmark programs: clocks, medians, files made on demand.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/run_time_failure.hpp"

namespace voradial::bench {

// Runs a benchmark's measurements: status 0, or 1 with the failure on standard error
// (a run-time failure by its number).
template <typename Measure>
int RunMeasurements(Measure&& measure) {
  try {
    measure();
  } catch (const RunTimeFailure& failure) {
    std::fprintf(stderr, "run-time failure %d\n", failure.Number());
    return 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
  return 0;
}

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The CPU time (user and system) a process has used so far, in seconds: from the
// scheduler's nanosecond count where the kernel has it, else from clock ticks.
inline double ProcessCpuSeconds(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  unsigned long long run_ns = 0;
  if (schedstat >> run_ns) return static_cast<double>(run_ns) / 1e9;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) utime = std::stoull(field);
    if (index == 15) {
      stime = std::stoull(field);
      break;
    }
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The value at the fraction p (0 to 1) of the sorted values: 0.5 the median, 0.99 the
// 99th percentile.
inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// A number field of /proc/PID/status ("voluntary_ctxt_switches", "VmHWM" in KiB); -1
// when the process has none.
inline long long ProcessStatusField(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, name.size() + 1, name + ":") == 0)
      return std::stoll(line.substr(name.size() + 1));
  }
  return -1;
}

// How often the process has been put to sleep or off the processor so far: each time
// it ran again after that counts as one wake-up.
inline long long ProcessWakeUps(pid_t pid) {
  return ProcessStatusField(pid, "voluntary_ctxt_switches") +
         ProcessStatusField(pid, "nonvoluntary_ctxt_switches");
}

// Runs a shell command and gives the seconds it took; exits on failure.
inline double TimeCommand(const std::string& command) {
  const Clock::time_point start = Clock::now();
  if (std::system(command.c_str()) == -1) {
    std::perror(command.c_str());
    std::exit(1);
  }
  return SecondsSince(start);
}

inline bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

}  // namespace voradial::bench
