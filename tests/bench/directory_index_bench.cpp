// Building the index of every answer of the search (LoadDirectoryIndex: the file read
// through the line reader, every line handed to the builder), in this process without a
// terminal. Side by side, taking turns round by round:
//   - over the sample directory: the listing's own pass in this process (AskList, the
//     same channel reading and one look at every line), and the program's --list of it
//     as a process; target: the index at most 2x the program's --list;
//   - over a generated 100 MB directory (made in a temporary folder and removed
//     afterwards): grep -c '^#', one look at every line by the fastest line tool at
//     hand; and the channel reading alone, the part of the index's time that is not its
//     own.
// Also the answers, the area codes and the memory the index holds.
//
//   directory_index_bench [--quick] [--rounds N] [--megabytes M]  (bench_options.hpp)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/directory_index_load.hpp"
#include "app/list_question.hpp"
#include "bench_options.hpp"
#include "bench_support.hpp"
#include "generated_directories.hpp"
#include "platform/files.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/runtime.hpp"
#include "runtime/silent_console.hpp"
#include "side_by_side.hpp"

namespace voradial::bench {
namespace {

constexpr double kListTarget = 2.0;

// A run-time without a screen on the host's files, as a one-shot lookup has it.
struct HostRuntime {
  SilentConsole console;
  HostFiles files;
  Runtime runtime{console, files};
};

// One build of the index of the file; its answer count.
std::size_t IndexOnce(HostRuntime& host, const std::string& path) {
  return LoadDirectoryIndex(host.files, path).AnswerCount();
}

// One pass over the file's lines through channel 1, as the index reads them.
long ReadOnce(HostRuntime& host, const std::string& path) {
  long lines = 0;
  host.runtime.OpenInput(1, path, kRunTimePlace);
  while (!host.runtime.AtEndOfFile(1, kRunTimePlace)) {
    lines += host.runtime.ReadLine(1, kRunTimePlace).empty() ? 2 : 1;
  }
  host.runtime.CloseAll(kRunTimePlace);
  return lines;
}

void PrintIndexFigures(HostRuntime& host, const std::string& path) {
  const DirectoryIndex index = LoadDirectoryIndex(host.files, path);
  std::printf("  the index: %zu answers under %zu area codes, %.2f MB held\n", index.AnswerCount(),
              index.AreaCodeCount(), static_cast<double>(index.MemoryBytes()) / 1e6);
}

void MeasureSample(int rounds) {
  const std::string sample = EXAMPLES_DIR "/voradial.dat";
  const std::string folder = EXAMPLES_DIR;
  HostRuntime host;
  std::size_t answers = 0;
  SideBySide runs;
  runs.Add("index build", [&] {
    const Clock::time_point start = Clock::now();
    answers = IndexOnce(host, sample);
    return SecondsSince(start);
  });
  runs.Add("listing pass", [&] {
    const Clock::time_point start = Clock::now();
    struct Counted : AnswerSink {
      void CityLine(const ListedCityRecord&) override { ++names; }
      std::size_t names = 0;
    } counted;
    AskList(host.runtime, counted);
    const std::size_t names = counted.names;
    const double seconds = SecondsSince(start);
    return names == 0 ? -1 : seconds;
  });
  runs.Add("voradial --list", [&] {
    return RunSeconds({VORADIAL_BINARY, "-C", folder, "--list"});
  });
  // AskList reads voradial.dat of the current directory.
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const bool measured = runs.Measure(rounds);
  std::filesystem::current_path(here);
  if (!measured) throw std::runtime_error("a run could not be made");
  std::printf("sample directory: %.2f MB, %zu answers, %d rounds taking turns:\n",
              static_cast<double>(std::filesystem::file_size(sample)) / 1e6, answers, rounds);
  runs.PrintMedians();
  runs.PrintRatio("index build", "voradial --list", kListTarget);
  runs.PrintRatio("index build", "listing pass");
  PrintIndexFigures(host, sample);
}

void MeasureGenerated(const GeneratedDirectory& big, int rounds) {
  HostRuntime host;
  RunSeconds({"cat", big.file});  // into the page cache
  long lines = 0;
  SideBySide runs;
  runs.Add("index build", [&] {
    const Clock::time_point start = Clock::now();
    IndexOnce(host, big.file);
    return SecondsSince(start);
  });
  runs.Add("channel read", [&] {
    const Clock::time_point start = Clock::now();
    lines = ReadOnce(host, big.file);
    return SecondsSince(start);
  });
  // grep's count goes to a file: into /dev/null it would stop at the first match.
  const std::string count_file = big.folder + ".grep-count";
  runs.Add("grep -c '^#'", [&] { return RunSeconds({"grep", "-c", "^#", big.file}, count_file); });
  const bool measured = runs.Measure(rounds);
  std::filesystem::remove(count_file);
  if (!measured) throw std::runtime_error("a run could not be made");
  std::printf("generated directory: %.1f MB, about %ld lines, %d rounds taking turns:\n",
              big.megabytes, lines, rounds);
  runs.PrintMedians();
  std::printf("  index build: %.0f MB/s\n", big.megabytes / runs.MedianOf("index build"));
  runs.PrintRatio("index build", "grep -c '^#'");
  runs.PrintRatio("index build", "channel read");
  PrintIndexFigures(host, big.file);
}

}  // namespace
}  // namespace voradial::bench

int main(int argc, char** argv) {
  using namespace voradial::bench;
  BenchOptions options(argc, argv, "Building the index of every answer of the search.");
  const int rounds = options.Int("rounds", 7, 1);
  const int megabytes = options.Int("megabytes", 100, 2);
  options.Done();
  return RunMeasurements([&] {
    MeasureSample(rounds * 5);
    GeneratedDirectories directories;
    if (const auto big = directories.Make(megabytes)) {
      MeasureGenerated(*big, rounds);
    } else {
      std::printf("generated directory of %d MB: skipped, the disk has no room\n", megabytes);
    }
  });
}
