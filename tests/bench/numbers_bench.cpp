// --numbers over a call log of 2 million numbers, against the sample directory, beside two
// yardsticks: the hash join a user would write in awk over a precomputed table of the
// answers (mawk where installed), the two outputs compared equal, and the floor of any
// such program (numbers_floor: large reads, ten digits parsed a line, a look-up in a
// table of 1000 x 1000, a fixed answer line written); the peak memory for 1 and 10
// million numbers and for a log of one line of 2 GB; the scaling on 1, 2 and 4 of the
// cores the benchmark's own affinity gives it (GNU parallel --pipepart where installed,
// else the log cut into parts run at once); and --city on a generated 100 MB directory
// beside grep -c -i. Every program writes its output to a file (never /dev/null, which a
// writer may detect and skip work for). The logs are made by tools/make-call-log.py in a
// temporary folder, removed afterwards.
//
//   numbers_bench [--quick] [--rounds N] [--program PATH] [--long-line-mb N]
//                 (bench_options.hpp)
// --quick: small sizes, one round.
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_options.hpp"
#include "bench_support.hpp"
#include "generated_directories.hpp"
#include "measured_runs.hpp"
#include "side_by_side.hpp"

namespace voradial::bench {
namespace {

constexpr double kAwkTarget = 0.1;
constexpr double kFloorTarget = 2.0;
constexpr double kMemoryTargetMb = 32;
constexpr double kLongLineTargetMb = 64;
constexpr double kGrepTarget = 1.5;

struct Options {
  bool quick = false;
  int rounds = 3;
  std::string program = VORADIAL_BINARY;
  int long_line_mb = 2048;
};

// The processors this benchmark may run on, as its affinity gives them.
std::vector<int> GivenCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cpus;
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  }
  return cpus;
}
double ShellSeconds(const std::string& command) {
  const Measured measured = MeasureShell(command);
  return measured.seconds;
}

// Between single quotes the shell takes blanks, $ and * literally, so a path arrives as one
// argument.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

bool Installed(const std::string& program) {
  // command -v is the shell's own lookup along PATH; it ends with 0 only when the name is found,
  // and its output is thrown away.
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The awk program: a table of answers (AAAEEE, a tab, the answer's columns as --numbers
// gives them: found, the city, the area entry, the line) read into an array, then every
// line of the log normalised by the notations' rules (those the generated logs use) and
// answered from the array in the same eight columns (a tab of the input written \t).
constexpr const char* kAwkJoin = R"AWK(BEGIN { FS = "\t" }
NR == FNR { a[substr($0, 1, 6)] = substr($0, 8); next }
{
  s = $0; sub(/\r$/, "", s); shown = s; gsub(/\t/, "\\t", shown)
  if (s ~ /^[ \t]*$/) next
  t = s
  gsub(/\342\200\223/, "-", t)
  if (sub(/^[ \t]*tel:/, "", t)) sub(/;ext=[0-9]+$/, "", t)
  if (match(t, /[ \t]*([xX#]|[eE][xX][tT])\.?[ \t]*[0-9]+[ \t]*$/)) t = substr(t, 1, RSTART - 1)
  if (match(t, /[^0-9 \t().+-]/)) {
    print shown "\t\t\tinvalid\t\t\t\tunexpected character '" substr(t, RSTART, 1) "'"; next
  }
  plus = (t ~ /^[ \t]*\+/)
  d = t; gsub(/[^0-9]/, "", d); n = length(d)
  first = (plus || (n == 11 && substr(d, 1, 1) == "1")) ? 1 : 0
  if (n - first > 10) { print shown "\t\t\tinvalid\t\t\t\tmore than 10 digits"; next }
  if (n - first < 10) {
    print shown "\t\t\tinvalid\t\t\t\t" (n - first) ((n - first == 1) ? " digit" : " digits") ", not 10"
    next
  }
  area = substr(d, first + 1, 3); exch = substr(d, first + 4, 3)
  if (area ~ /^[01]/) { print shown "\t\t\tinvalid\t\t\t\tthe area code starts with " substr(area, 1, 1); next }
  if (exch ~ /^[01]/) { print shown "\t\t\tinvalid\t\t\t\tthe exchange starts with " substr(exch, 1, 1); next }
  k = area exch
  print shown "\t" area "\t" exch "\t" ((k in a) ? a[k] : "not found\t\t\t") "\t"
}
)AWK";

class Workbench {
 public:
  explicit Workbench(const Options& options) : options_(options), folder_("numbers") {}
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  std::string Path(const std::string& name) const { return folder_.Path(name); }
  std::string Numbers(const std::string& arguments) const {
    return Quoted(options_.program) + " -C " + Quoted(EXAMPLES_DIR) + " --numbers " + arguments;
  }

  // A log of `millions` times `unit` lines: one generated unit, repeated.
  std::string Log(long unit, int times) {
    // The file names carry the unit and the count, so a log made for one measurement is found
    // again by the next one that asks for the same size.
    const std::string one = Path("unit-" + std::to_string(unit) + ".log");
    if (!FileExists(one)) {
      std::fprintf(stderr, "making a call log of %ld numbers...\n", unit);
      Must("python3 " + Quoted(TOOLS_DIR "/make-call-log.py") + " " +
           Quoted(EXAMPLES_DIR "/voradial.dat") + " " + std::to_string(unit) + " 1 > " +
           Quoted(one));
    }
    if (times == 1) return one;
    const std::string many =
        Path("log-" + std::to_string(unit) + "x" + std::to_string(times) + ".log");
    if (!FileExists(many)) {
      std::string command = "cat";
      for (int time = 0; time < times; ++time) command += " " + Quoted(one);
      Must(command + " > " + Quoted(many));
    }
    return many;
  }

  // The table of answers for the awk join: every pair that --numbers finds.
  std::string AnswerTable() {
    const std::string pairs = Path("pairs.log");
    const std::string table = Path("answers.tsv");
    {
      std::ofstream out(pairs);
      for (int area = 200; area < 1000; ++area) {
        for (int exchange = 200; exchange < 1000; ++exchange) out << area << exchange << "0000\n";
      }
    }
    Must(Numbers(Quoted(pairs)) +
         " | awk -F'\\t' '$4 == \"found\" { print $2 $3 \"\\t\" $4 \"\\t\" $5 \"\\t\" $6 \"\\t\" "
         "$7 }' > " +
         Quoted(table));
    return table;
  }

  static void Must(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
  }

 private:
  const Options& options_;
  ScratchFolder folder_;
};

void CompareWithYardsticks(const Options& options, Workbench& bench, long numbers) {
  const std::string awk = Installed("mawk") ? "mawk" : "awk";
  const std::string program = bench.Path("join.awk");
  std::ofstream(program) << kAwkJoin;
  const std::string table = bench.AnswerTable();
  const std::string log = numbers >= 1000000 ? bench.Log(numbers / 10, 10) : bench.Log(numbers, 1);
  std::printf(
      "--numbers over %ld numbers of the sample, beside %s joining a table of answers and the "
      "floor:\n",
      numbers, awk.c_str());
  const std::string ours = bench.Path("ours.txt");
  const std::string theirs = bench.Path("theirs.txt");
  const std::string floor = bench.Path("floor.txt");
  const std::string run_ours = bench.Numbers(Quoted(log)) + " > " + Quoted(ours);
  const std::string run_awk = awk + " -f " + Quoted(program) + " " + Quoted(table) + " " +
                              Quoted(log) + " > " + Quoted(theirs);
  const std::string run_floor = Quoted(NUMBERS_FLOOR) + " " + Quoted(log) + " > " + Quoted(floor);
  Workbench::Must(run_ours);
  Workbench::Must(run_awk);
  const std::string mine = ReadAll(ours);
  const bool same = mine == ReadAll(theirs);
  std::printf("  outputs of voradial and %s: %s (%zu bytes)\n", awk.c_str(),
              same ? "equal" : "DIFFERENT", mine.size());
  SideBySide runs;
  runs.Add("voradial --numbers", [&] { return ShellSeconds(run_ours); });
  runs.Add(awk + " hash join", [&] { return ShellSeconds(run_awk); });
  runs.Add("floor", [&] { return ShellSeconds(run_floor); });
  if (!runs.Measure(options.rounds)) throw std::runtime_error("a run failed");
  for (const std::string& path : {ours, theirs, floor}) std::filesystem::remove(path);
  runs.PrintMedians();
  runs.PrintRatio("voradial --numbers", awk + " hash join", kAwkTarget);
  runs.PrintRatio("voradial --numbers", "floor", kFloorTarget);
  std::printf("  numbers a second: %.1f million\n",
              static_cast<double>(numbers) / runs.MedianOf("voradial --numbers") / 1e6);
  std::fflush(stdout);
}

void PeakMemory(Workbench& bench, long small, long large) {
  std::printf("peak memory of --numbers (VmHWM of the process):\n");
  const std::string out = bench.Path("answers.txt");
  double peaks[2] = {};
  int at = 0;
  for (const long numbers : {small, large}) {
    const std::string log =
        numbers >= 1000000 ? bench.Log(numbers / 10, 10) : bench.Log(numbers, 1);
    const Measured measured =
        MeasureShell("exec " + bench.Numbers(Quoted(log)) + " > " + Quoted(out));
    peaks[at++] = measured.peak_mb;
    std::printf("  %9ld numbers: %.2f MB (target <= %.0f MB: %s)\n", numbers, measured.peak_mb,
                kMemoryTargetMb,
                measured.seconds >= 0 && measured.peak_mb <= kMemoryTargetMb ? "met" : "MISSED");
  }
  const double growth = peaks[1] - peaks[0];
  std::printf("  growth from %ld to %ld numbers: %.2f MB (target: the same, within 1 MB: %s)\n",
              small, large, growth, growth < 1.0 ? "met" : "MISSED");
  std::filesystem::remove(out);
  std::fflush(stdout);
}

// A log of one line of digits, megabytes long: a number longer than any notation is
// answered without being kept whole.
void LongLineMemory(Workbench& bench, int megabytes) {
  const std::string log = bench.Path("long-line.log");
  {
    std::ofstream file(log, std::ios::binary);
    const std::string block(1 << 20, '2');
    for (int i = 0; i < megabytes && file; ++i) file.write(block.data(), block.size());
    file << "\n2012001234\n";
    if (!file) {
      std::printf("one line of %d MB: skipped, the disk has no room for it\n", megabytes);
      return;
    }
  }
  const std::string out = bench.Path("answers.txt");
  const Measured measured =
      MeasureShell("exec " + bench.Numbers(Quoted(log)) + " > " + Quoted(out));
  const std::string answers = ReadAll(out);
  std::filesystem::remove(log);
  std::filesystem::remove(out);
  std::printf(
      "peak memory of --numbers over one line of %d MB: %.2f MB in %.2f s, %zu bytes out "
      "(target <= %.0f MB: %s)\n",
      megabytes, measured.peak_mb, measured.seconds, answers.size(), kLongLineTargetMb,
      measured.seconds >= 0 && measured.peak_mb <= kLongLineTargetMb ? "met" : "MISSED");
  std::fflush(stdout);
}

// The processors of the first `count` given, as taskset takes them ("3,5,6").
std::string CpuList(const std::vector<int>& cpus, int count) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    list += (i > 0 ? "," : "") + std::to_string(cpus[static_cast<std::size_t>(i)]);
  }
  return list;
}

void Scaling(const Options& options, Workbench& bench, long numbers) {
  const std::string log = numbers >= 1000000 ? bench.Log(numbers / 10, 10) : bench.Log(numbers, 1);
  const bool parallel = Installed("parallel");
  const bool taskset = Installed("taskset");
  const std::vector<int> cpus = GivenCpus();
  const std::string out = bench.Path("answers.txt");
  // Blocks of a quarter of the log at least: each process builds its own index.
  const long block_mb =
      std::max<long>(1, static_cast<long>(std::filesystem::file_size(log) >> 20) / 8);
  std::printf("--numbers over %ld numbers on 1, 2 and 4 of the %zu cores given, %s%s:\n", numbers,
              cpus.size(),
              parallel ? ("one process, and GNU parallel --pipepart --keep-order --block " +
                          std::to_string(block_mb) + "M")
                             .c_str()
                       : "GNU parallel not installed: the log cut into as many parts, run at once",
              taskset ? " (taskset to the cores given)" : "");
  std::vector<std::string> parts;
  if (!parallel) {
    // split -n l/4 cuts at line ends; 2 parts are two of the quarters each.
    Workbench::Must("split -n l/4 " + Quoted(log) + " " + Quoted(bench.Path("part-")));
    for (const char* suffix : {"aa", "ab", "ac", "ad"})
      parts.push_back(bench.Path(std::string("part-") + suffix));
  }
  SideBySide runs;
  if (parallel) {
    runs.Add("one process",
             [&] { return ShellSeconds(bench.Numbers(Quoted(log)) + " > " + Quoted(out)); });
  }
  for (const int cores : {1, 2, 4}) {
    if (static_cast<std::size_t>(cores) > cpus.size()) break;
    const std::string pin = taskset ? "taskset -c " + CpuList(cpus, cores) + " " : "";
    std::string command;
    if (parallel) {
      command = pin + "parallel --pipepart -a " + Quoted(log) + " --keep-order --block " +
                std::to_string(block_mb) + "M -j " + std::to_string(cores) + " " +
                bench.Numbers("") + " > " + Quoted(out);
    } else {
      command = "(";
      for (int part = 0; part < cores; ++part) {
        std::string files;
        for (int quarter = part * 4 / cores; quarter < (part + 1) * 4 / cores; ++quarter) {
          files += " " + Quoted(parts[static_cast<std::size_t>(quarter)]);
        }
        command += pin + bench.Numbers(files) + " > " + Quoted(out + std::to_string(part)) + " & ";
      }
      command += "wait)";
    }
    runs.Add(std::to_string(cores) + (cores == 1 ? " core" : " cores"),
             [command] { return ShellSeconds(command); });
  }
  if (!runs.Measure(options.rounds)) throw std::runtime_error("a run failed");
  runs.PrintMedians();
  if (parallel) runs.PrintRatio("4 cores", "one process");
  runs.PrintRatio("1 core", "2 cores");
  runs.PrintRatio("1 core", "4 cores");
  std::fflush(stdout);
}

void CitySearch(const Options& options, int megabytes) {
  // Local to this function, so the large directory is removed on return and also when a failed run
  // throws.
  GeneratedDirectories directories;
  const auto directory = directories.Make(megabytes);
  if (!directory) {
    std::printf("--city in %d MB: skipped, the disk has no room for the directory\n", megabytes);
    return;
  }
  const std::string text = "falls";
  std::printf("--city %s over a %.1f MB generated directory, beside grep -c -i:\n", text.c_str(),
              directory->megabytes);
  RunSeconds({"cat", directory->file});  // into the page cache
  // Both write to a file: grep stops at the first match when its output is /dev/null.
  const std::string out = directory->folder + "/answers.txt";
  SideBySide runs;
  runs.Add("voradial --city", [&] {
    return ShellSeconds(Quoted(options.program) + " -C " + Quoted(directory->folder) + " --city " +
                        text + " > " + Quoted(out));
  });
  runs.Add("grep -c -i", [&] {
    return ShellSeconds("grep -c -i " + text + " " + Quoted(directory->file) + " > " + Quoted(out));
  });
  if (!runs.Measure(options.rounds)) throw std::runtime_error("a run failed");
  runs.PrintMedians();
  runs.PrintRatio("voradial --city", "grep -c -i", kGrepTarget);
  std::fflush(stdout);
}

Options ParseOptions(int argc, char** argv) {
  BenchOptions given(argc, argv,
                     "--numbers beside awk's hash join and the floor, and --city beside grep.");
  Options options;
  options.quick = given.Quick();
  options.rounds = given.Int("rounds", 3, 1);
  options.program = given.Text("program", VORADIAL_BINARY);
  options.long_line_mb = given.Int("long-line-mb", 2048, 20);
  given.Done();
  return options;
}

}  // namespace
}  // namespace voradial::bench

int main(int argc, char** argv) {
  using namespace voradial::bench;
  const Options options = ParseOptions(argc, argv);
  const long small = options.quick ? 10000 : 1000000;
  const long large = options.quick ? 100000 : 10000000;
  return RunMeasurements([&] {
    Workbench bench(options);
    CompareWithYardsticks(options, bench, options.quick ? 100000 : 2000000);
    PeakMemory(bench, small, large);
    LongLineMemory(bench, options.long_line_mb);
    Scaling(options, bench, large);
    CitySearch(options, options.quick ? 10 : 100);
  });
}
