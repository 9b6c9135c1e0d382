// The exchange search end to end on a pseudo-terminal: the search for the exchange on the
// very last line of generated 10 MB, 100 MB and (where the disk allows) 1000 MB
// directories, timed from the Enter that ends the exchange's field to "Exchange Found".
// Side by side, taking turns round by round:
//   - grep -F -m1 '#999 ', which stops at the last area-code line, near the file's end;
//   - grep -c of a text that no line holds, which reads the whole file;
//   - the floor: bare 64 KiB reads and a memchr for each carriage return, with every
//     line's start compared with "#999 " (read_floor.hpp).
// Also the same search in a directory of three lines (the round trip through the
// terminal), the processor time of the search and of the floor, and the program's peak
// memory (VmHWM). The directories are made in a temporary folder and removed afterwards.
//
//   search_bench [--quick] [--sizes 10,100,1000] [--rounds N] [--program PATH]
//                (bench_options.hpp; PATH: another build of the program)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_options.hpp"
#include "bench_support.hpp"
#include "generated_directories.hpp"
#include "read_floor.hpp"
#include "side_by_side.hpp"
#include "terminal_harness.hpp"

namespace voradial::bench {
namespace {

using harness::TerminalSession;
using namespace std::chrono_literals;

constexpr double kGrepTarget = 1.0;
constexpr double kFloorTarget = 1.5;
constexpr double kMemoryTargetMb = 4.0;

struct Options {
  std::vector<int> sizes = {10, 100, 1000};
  int rounds = 5;
  std::string program = VORADIAL_BINARY;
};

bool WaitForMenu(TerminalSession& session) {
  return session.WaitFor(
      [&] {
        return session.TextAt(7, 10, 15) == "Your Choice  ? " && session.CursorColumn() == 25;
      },
      60000ms);
}

// The peak resident memory of a process so far, in MB (VmHWM); negative when unknown.
double PeakResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return -1;
}

bool IsAscii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 128) return false;
  }
  return true;
}

// The program at its menu, searching on request.
class SearchingProgram {
 public:
  SearchingProgram(const Options& options, const GeneratedDirectory& directory)
      : directory_(directory) {
    harness::SessionOptions session_options;
    session_options.argv = {options.program};
    session_options.working_directory = directory.folder;
    session_ = std::make_unique<TerminalSession>(session_options);
    if (!WaitForMenu(*session_)) Fail("no menu");
  }

  // One search, from the menu back to the menu; the seconds from the exchange's Enter to
  // the answer. The processor time the program took meanwhile is added to cpu_seconds.
  double Search(std::vector<double>* cpu_seconds = nullptr) {
    session_->Type("1\r" + directory_.area_code + "\r");
    if (!session_->WaitForText(5, 5, "###", 10000ms)) Fail("no exchange field");
    const double cpu_start = ProcessCpuSeconds(session_->Pid());
    const Clock::time_point start = Clock::now();
    session_->Type(directory_.exchange + "\r");
    if (!session_->WaitFor([&] { return session_->TextAt(5, 10, 14) == "Exchange Found"; },
                           300000ms)) {
      Fail("no answer");
    }
    const double seconds = SecondsSince(start);
    if (cpu_seconds != nullptr)
      cpu_seconds->push_back(ProcessCpuSeconds(session_->Pid()) - cpu_start);
    const std::string answer = session_->RowText(8, true);
    if (IsAscii(directory_.city) && answer.rfind("Exchange city: " + directory_.city, 0) != 0)
      Fail("a wrong answer");
    session_->Type(" ");
    if (!WaitForMenu(*session_)) Fail("no menu after the answer");
    return seconds;
  }

  double PeakMb() const { return PeakResidentMb(session_->Pid()); }

 private:
  [[noreturn]] void Fail(const char* what) const {
    throw std::runtime_error(std::string("search: ") + what + ":\n" + session_->Dump());
  }

  const GeneratedDirectory& directory_;
  std::unique_ptr<TerminalSession> session_;
};

// The processor time this thread has used so far, system time included.
double ThreadCpuSeconds() {
  timespec time{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

// The same search in a directory of three lines: what the round trip through the
// terminal costs, which the search pays at every size and the floor loop does not.
GeneratedDirectory TinyLike(const GeneratedDirectory& directory) {
  GeneratedDirectory tiny = directory;
  tiny.folder = directory.folder + "/tiny";
  tiny.file = tiny.folder + "/voradial.dat";
  tiny.city = "Tiny City";
  std::filesystem::create_directories(tiny.folder);
  std::ofstream(tiny.file, std::ios::binary)
      << "#" << tiny.area_code << " Tiny\r\n*" << tiny.city << "\r\n  " << tiny.exchange << "\r\n";
  return tiny;
}

void MeasureSize(const Options& options, const GeneratedDirectory& directory, int rounds) {
  std::printf("search %s-%s on the last line of a %.1f MB directory, %d rounds taking turns:\n",
              directory.area_code.c_str(), directory.exchange.c_str(), directory.megabytes, rounds);
  std::fflush(stdout);
  RunSeconds({"cat", directory.file});  // into the page cache
  SearchingProgram program(options, directory);
  const GeneratedDirectory tiny = TinyLike(directory);
  SearchingProgram tiny_program(options, tiny);
  const std::string key = "#" + directory.area_code + " ";
  long floor_matches = 0;
  std::vector<double> search_cpu;
  std::vector<double> floor_cpu;
  SideBySide runs;
  runs.Add("search", [&] { return program.Search(&search_cpu); });
  runs.Add("search in 3 lines", [&] { return tiny_program.Search(); });
  runs.Add("grep -F -m1 '" + key + "'", [&] {
    return RunSeconds({"grep", "-F", "-m1", key, directory.file});
  });
  runs.Add("grep -c absent text", [&] {
    return RunSeconds({"grep", "-c", "no such text in a directory", directory.file});
  });
  runs.Add("floor loop", [&] {
    const double cpu_start = ThreadCpuSeconds();
    const Clock::time_point start = Clock::now();
    floor_matches = FloorPass(directory.file, key).matches;
    const double seconds = SecondsSince(start);
    floor_cpu.push_back(ThreadCpuSeconds() - cpu_start);
    return seconds;
  });
  if (!runs.Measure(rounds)) throw std::runtime_error("a run could not be made");
  if (floor_matches != 1)
    std::printf("  (the floor loop met %ld lines starting %s)\n", floor_matches, key.c_str());
  runs.PrintMedians();
  runs.PrintRatio("search", "grep -F -m1 '" + key + "'", kGrepTarget);
  runs.PrintRatio("search", "grep -c absent text");
  runs.PrintRatio("search", "floor loop", kFloorTarget);
  std::printf(
      "  processor time: search %.2f ms, floor loop %.2f ms: %.2f (without the terminal's round "
      "trip\n"
      "    and the waits of a busy machine; the round trip alone: 'search in 3 lines')\n",
      Median(search_cpu) * 1e3, Median(floor_cpu) * 1e3, Median(search_cpu) / Median(floor_cpu));
  const double peak = program.PeakMb();
  std::printf("  peak memory of the program (VmHWM): %.2f MB (target < %.1f MB: %s)\n", peak,
              kMemoryTargetMb, peak > 0 && peak < kMemoryTargetMb ? "met" : "MISSED");
  std::fflush(stdout);
}

Options ParseOptions(int argc, char** argv) {
  BenchOptions given(argc, argv, "The exchange search in large directories.");
  Options options;
  options.sizes = given.IntList("sizes", {10, 100, 1000}, {2});
  options.rounds = given.Int("rounds", 5, 1);
  options.program = given.Text("program", VORADIAL_BINARY);
  given.Done();
  return options;
}

}  // namespace
}  // namespace voradial::bench

int main(int argc, char** argv) {
  using namespace voradial::bench;
  const Options options = ParseOptions(argc, argv);
  return RunMeasurements([&] {
    GeneratedDirectories directories;
    for (const int megabytes : options.sizes) {
      const auto directory = directories.Make(megabytes);
      if (!directory) {
        std::printf("search in %d MB: skipped, the disk has no room for the directory\n",
                    megabytes);
        continue;
      }
      // The largest file takes long per round: fewer rounds.
      MeasureSize(options, *directory,
                  megabytes > 100 ? std::max(3, options.rounds / 2) : options.rounds);
    }
  });
}
