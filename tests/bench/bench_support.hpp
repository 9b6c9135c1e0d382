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

namespace voradial::bench {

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

// The 100 MB synthetic directory of seed 1, made once into the temporary directory.
inline std::string BigDirectory() {
  const std::string directory = "/tmp/voradial-bench-big";
  const std::string path = directory + "/voradial.dat";
  if (!FileExists(path)) {
    std::fprintf(stderr, "making %s (about 25 s)...\n", path.c_str());
    const std::string command = "mkdir -p " + directory + " && python3 " + std::string(TOOLS_DIR) +
                                "/make-big-directory.py " + path + " 100 1 >/dev/null";
    if (std::system(command.c_str()) != 0) {
      std::fprintf(stderr, "could not make %s\n", path.c_str());
      std::exit(1);
    }
  }
  return directory;
}

}  // namespace voradial::bench
