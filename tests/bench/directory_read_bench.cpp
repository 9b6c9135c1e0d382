// Reading speed of the directory file through the file channels, as the search and the
// listing read it (the end test, then one line), against grep scanning the same file.
//
//   directory_read_bench [SAMPLE_FILE [BIG_FILE [MAKE_BIG_DIRECTORY_TOOL]]]
//
// BIG_FILE is made with the tool (100 MB, seed 1) when it does not exist yet.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/files.hpp"
#include "runtime/file_channel.hpp"
#include "runtime/run_time_failure.hpp"

extern char** environ;

namespace voradial {
namespace {

constexpr int kRuns = 5;
constexpr const char* kAbsentText = "no such text in a directory";

using Clock = std::chrono::steady_clock;

struct ReadResult {
  double seconds = 0;
  long lines = 0;
  long bytes = 0;
};

// One pass over the file on channel 1, a new text for every line; the byte count is that
// of the lines delivered.
ReadResult ReadOnce(FileChannels& channels, const std::string& path) {
  ReadResult result;
  const auto start = Clock::now();
  channels.OpenInput(1, path);
  while (!channels.AtEndOfFile(1)) {
    const Text line(channels.ReadLine(1));
    ++result.lines;
    result.bytes += static_cast<long>(line.size());
  }
  channels.CloseAll();
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

// The same pass reading every line into one text, as the search and the listing do.
ReadResult ReadOnceIntoOneText(FileChannels& channels, const std::string& path) {
  ReadResult result;
  const auto start = Clock::now();
  channels.OpenInput(1, path);
  while (!channels.AtEndOfFile(1)) {
    const std::string_view line = channels.ReadLine(1);
    ++result.lines;
    result.bytes += static_cast<long>(line.size());
  }
  channels.CloseAll();
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

using Pass = ReadResult (*)(FileChannels&, const std::string&);

// The best of kRuns passes, after one that warms the page cache.
ReadResult BestOf(Pass pass, FileChannels& channels, const std::string& path) {
  pass(channels, path);
  ReadResult best;
  for (int run = 0; run < kRuns; ++run) {
    const ReadResult result = pass(channels, path);
    if (run == 0 || result.seconds < best.seconds) best = result;
  }
  return best;
}

// The best time of grep -c over the file, or a negative time when grep cannot run.
double GrepSeconds(const std::string& path) {
  double best = -1;
  for (int run = 0; run < kRuns; ++run) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "grep", option = "-c", text = kAbsentText, file = path;
    char* arguments[] = {program.data(), option.data(), text.data(), file.data(), nullptr};
    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "grep", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
    best = best < 0 ? seconds : std::min(best, seconds);
  }
  return best;
}

long FileSize(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : -1;
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void Measure(const std::string& path) {
  const long size = FileSize(path);
  if (size < 0) {
    std::printf("%s: missing\n", path.c_str());
    return;
  }
  HostFiles host;
  FileChannels channels(host);
  const double megabytes = static_cast<double>(size) / 1e6;
  const ReadResult best = BestOf(ReadOnce, channels, path);
  const ReadResult reused = BestOf(ReadOnceIntoOneText, channels, path);
  std::printf("%s: %.1f MB, %ld lines\n", path.c_str(), megabytes, best.lines);
  for (const auto& [what, result] : {std::pair{"read, a text per line", best},
                                      std::pair{"read into one text  ", reused}}) {
    std::printf("  %s: best of %d %8.2f ms, %5.1f M lines/s, %5.0f MB/s\n", what, kRuns,
                result.seconds * 1e3, static_cast<double>(result.lines) / result.seconds / 1e6,
                megabytes / result.seconds);
  }
  const double grep = GrepSeconds(path);
  if (grep > 0) {
    std::printf("  grep -c absent text : best of %d %8.2f ms, %5.0f MB/s\n", kRuns, grep * 1e3,
                megabytes / grep);
    std::printf("  read / grep: %.2f with a text per line, %.2f into one text (target < 2)\n",
                best.seconds / grep, reused.seconds / grep);
  } else {
    std::printf("  grep could not be run\n");
  }
}

int Run(int argc, char** argv) {
  const std::string sample = argc > 1 ? argv[1] : EXAMPLES_DIR "/voradial.dat";
  const std::string big = argc > 2 ? argv[2] : "/tmp/voradial-bench-big/voradial.dat";
  const std::string tool = argc > 3 ? argv[3] : TOOLS_DIR "/make-big-directory.py";
  if (FileSize(big) < 0) {
    std::printf("making %s ...\n", big.c_str());
    std::fflush(stdout);
    const std::string command = "mkdir -p \"$(dirname '" + big + "')\" && python3 '" + tool + "' '" + big + "' 100 1 > /dev/null";
    if (std::system(command.c_str()) != 0) std::printf("could not make %s\n", big.c_str());
  }
  try {
    Measure(sample);
    Measure(big);
  } catch (const RunTimeFailure& failure) {
    std::printf("run-time failure %d\n", failure.Number());
    return 1;
  }
  std::printf("peak memory (max RSS): %.2f MB\n", static_cast<double>(PeakKilobytes()) / 1024.0);
  return 0;
}

}  // namespace
}  // namespace voradial

int main(int argc, char** argv) { return voradial::Run(argc, argv); }
