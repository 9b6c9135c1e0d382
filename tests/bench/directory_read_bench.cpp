// Reading speed of the directory file through the file channels, as the search and the
// listing read it (the end test, then one line), in this process without a terminal.
// Side by side, taking turns round by round: the floor of bare 64 KiB reads and a memchr
// for each carriage return (read_floor.hpp), and grep -c of a text that no line holds.
// Over the sample directory and a generated 100 MB one, made in a temporary folder and
// removed afterwards.
//
//   directory_read_bench [--quick] [--rounds N] [--megabytes M]  (bench_options.hpp)
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench_options.hpp"
#include "bench_support.hpp"
#include "generated_directories.hpp"
#include "platform/files.hpp"
#include "read_floor.hpp"
#include "runtime/file_channel.hpp"
#include "runtime/run_time_failure.hpp"
#include "side_by_side.hpp"

namespace voradial::bench {
namespace {

constexpr double kFloorTarget = 1.25;
constexpr double kGrepTarget = 2.0;

// One pass over the file on channel 1; the count of the lines delivered.
long ReadOnce(FileChannels& channels, const std::string& path) {
  long lines = 0;
  std::size_t bytes = 0;
  channels.OpenInput(1, path);
  while (!channels.AtEndOfFile(1)) {
    bytes += channels.ReadLine(1).size();
    ++lines;
  }
  channels.CloseAll();
  return bytes == 0 ? -lines : lines;  // the bytes are used, so that the reading stays
}

void Measure(const std::string& what, const std::string& path, double megabytes, int rounds) {
  HostFiles host;
  FileChannels channels(host);
  long lines = 0;
  long floor_lines = 0;
  RunSeconds({"cat", path});  // into the page cache
  SideBySide runs;
  runs.Add("channel read", [&] {
    const Clock::time_point start = Clock::now();
    lines = ReadOnce(channels, path);
    return SecondsSince(start);
  });
  runs.Add("floor loop", [&] {
    const Clock::time_point start = Clock::now();
    floor_lines = FloorPass(path, "#").lines;
    return SecondsSince(start);
  });
  runs.Add("grep -c absent text", [&] {
    return RunSeconds({"grep", "-c", "no such text in a directory", path});
  });
  if (!runs.Measure(rounds)) throw std::runtime_error("a run could not be made");
  std::printf("%s: %.1f MB, %ld lines (the floor loop: %ld), %d rounds taking turns:\n",
              what.c_str(), megabytes, lines, floor_lines, rounds);
  runs.PrintMedians();
  std::printf("  channel read: %.0f MB/s, %.1f M lines/s\n",
              megabytes / runs.MedianOf("channel read"),
              static_cast<double>(lines) / runs.MedianOf("channel read") / 1e6);
  runs.PrintRatio("channel read", "floor loop", kFloorTarget);
  runs.PrintRatio("channel read", "grep -c absent text", kGrepTarget);
}

}  // namespace
}  // namespace voradial::bench

int main(int argc, char** argv) {
  using namespace voradial::bench;
  BenchOptions options(argc, argv, "The reading speed of the directory file.");
  const int rounds = options.Int("rounds", 7, 1);
  const int megabytes = options.Int("megabytes", 100, 2);
  options.Done();
  return RunMeasurements([&] {
    const std::string sample = EXAMPLES_DIR "/voradial.dat";
    Measure("sample directory", sample,
            static_cast<double>(std::filesystem::file_size(sample)) / 1e6, rounds * 5);
    GeneratedDirectories directories;
    if (const auto big = directories.Make(megabytes)) {
      Measure("generated directory", big->file, big->megabytes, rounds);
    } else {
      std::printf("generated directory of %d MB: skipped, the disk has no room\n", megabytes);
    }
  });
}
