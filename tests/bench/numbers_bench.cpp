// --numbers over a call log, against the sample directory, beside the hash join a user
// would write in awk over a precomputed table of the answers (mawk where installed), the
// two outputs compared equal; the peak memory for 1 and 10 million numbers; the scaling
// on 1, 2 and 4 cores (GNU parallel --pipe --keep-order where installed, else the log cut
// into parts run at once); and --city on a generated 100 MB directory beside grep -c -i.
// The logs are made by tools/make-call-log.py in a temporary folder, removed afterwards.
//
//   numbers_bench [--quick] [--rounds N] [--program PATH]  (bench_options.hpp)
// --quick: small sizes, one round.
#include <sys/resource.h>
#include <sys/wait.h>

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
#include "side_by_side.hpp"

namespace voradial::bench {
namespace {

// A ratio target that CompareWithAwk hands to PrintRatio; kGrepTarget below does the same for
// CitySearch.
constexpr double kAwkTarget = 0.1;
// An upper limit, itself still allowed, on the peak_mb of one --numbers run.
constexpr double kMemoryTargetMb = 32;
constexpr double kGrepTarget = 1.5;

struct Options {
  bool quick = false;
  int rounds = 3;
  std::string program = VORADIAL_BINARY;
};

// A shell command run to its end: the seconds it took and the peak memory of the shell's
// process (the program itself when the command starts with exec), or a negative time
// when it failed.
struct Measured {
  // Stays at -1 unless the command ran and ended well, so a default Measured already stands for a
  // failure.
  double seconds = -1;
  double peak_mb = 0;
};

// Forks a shell by hand rather than through std::system, because wait4 gives the resource usage of
// this one child along with its status. The time covers the start of the shell too.
Measured MeasureShell(const std::string& command) {
  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  // The child leaves by _exit when exec fails: exit would flush the parent's buffered output a
  // second time. The status 127 then counts as a failure below.
  if (child == 0) {
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  // Without a child, or without its status, there is nothing to measure, and the default with its
  // negative time goes back.
  if (child < 0 || ::wait4(child, &status, 0, &usage) < 0) return {};
  Measured measured;
  measured.seconds = SecondsSince(start);
  // Linux gives ru_maxrss in kilobytes: 8192 becomes 8.0 MB.
  measured.peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  // Status 1 still counts as a run, since grep ends with 1 when no line matches. A higher status
  // or an end by a signal makes the time negative, while the peak memory stays as measured.
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) measured.seconds = -1;
  return measured;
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

// The awk program: a table of answers (AAAEEE, a tab, the answer as --numbers gives it)
// read into an array, then every line of the log normalised by the notations' rules and
// answered from the array.
constexpr const char* kAwkJoin = R"AWK(BEGIN { FS = "\t" }
NR == FNR { a[substr($0, 1, 6)] = substr($0, 8); next }
{
  s = $0; sub(/\r$/, "", s); shown = s; gsub(/\t/, " ", shown)
  if (s ~ /^[ \t]*$/) next
  t = s
  if (match(t, /[ \t]*([xX#]|[eE][xX][tT])\.?[ \t]*[0-9]+[ \t]*$/)) t = substr(t, 1, RSTART - 1)
  if (match(t, /[^0-9 \t().+-]/)) {
    print shown "\t\t\tinvalid\tunexpected character '" substr(t, RSTART, 1) "'"; next
  }
  plus = (t ~ /^[ \t]*\+1/)
  d = t; gsub(/[^0-9]/, "", d); n = length(d)
  first = (plus || (n == 11 && substr(d, 1, 1) == "1")) ? 1 : 0
  if (n - first != 10) { print shown "\t\t\tinvalid\t" (n - first) " digits, not 10"; next }
  area = substr(d, first + 1, 3); exch = substr(d, first + 4, 3)
  if (area ~ /^[01]/) { print shown "\t\t\tinvalid\tthe area code starts with " substr(area, 1, 1); next }
  if (exch ~ /^[01]/) { print shown "\t\t\tinvalid\tthe exchange starts with " substr(exch, 1, 1); next }
  k = area exch
  print shown "\t" area "\t" exch "\t" ((k in a) ? a[k] : "not found")
}
)AWK";

class Workbench {
 public:
  // Keeps a reference to the options, so they must outlive the workbench; main declares them
  // outside the lambda that holds it.
  explicit Workbench(const Options& options) : options_(options) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "voradial-numbers-XXXXXX").string();
    // mkdtemp writes the final name over the six X in place, which is why the pattern is a
    // writable string and is copied to root_ only afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
  }
  ~Workbench() {
    // With an error_code remove_all reports a failure there instead of throwing, which from a
    // destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // Two copies would share one folder, and the first to go would remove it under the other.
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  std::string Path(const std::string& name) const { return (root_ / name).string(); }
  // The arguments are pasted in as shell text: callers quote file names themselves, may pass
  // several, and pass none when the log comes on standard input.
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
    // Asks the program itself about 800 x 800 = 640,000 made-up numbers, such as 2002000000, and
    // keeps the pairs found. Codes below 200 can be left out, as the join rejects a leading 0 or 1
    // before it looks in the table.
    const std::string pairs = Path("pairs.log");
    const std::string table = Path("answers.tsv");
    {
      // The inner block closes the stream, so that the whole file is on disk before the program
      // reads it.
      std::ofstream out(pairs);
      for (int area = 200; area < 1000; ++area) {
        for (int exchange = 200; exchange < 1000; ++exchange) out << area << exchange << "0000\n";
      }
    }
    // Each row is the six digits, a tab, then fields 4 to 6 of the answer; the join relies on this
    // layout when it takes characters 1 to 6 as the key and the rest from character 8.
    Must(Numbers(Quoted(pairs)) +
         " | awk -F'\\t' '$4 == \"found\" { print $2 $3 \"\\t\" $4 \"\\t\" $5 \"\\t\" $6 }' > " +
         Quoted(table));
    return table;
  }

  static void Must(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
  }

 private:
  const Options& options_;
  std::filesystem::path root_;
};

void CompareWithAwk(const Options& options, Workbench& bench, long numbers) {
  const std::string awk = Installed("mawk") ? "mawk" : "awk";
  const std::string program = bench.Path("join.awk");
  // The temporary stream closes at the end of this statement, so awk finds the program complete.
  std::ofstream(program) << kAwkJoin;
  const std::string table = bench.AnswerTable();
  // From a million on, a tenth is generated and repeated ten times: 10,000,000 numbers are ten
  // copies of a 1,000,000 unit, while 100,000 are generated outright. PeakMemory and Scaling split
  // sizes alike and so reuse the same files.
  const std::string log = numbers >= 1000000 ? bench.Log(numbers / 10, 10) : bench.Log(numbers, 1);
  std::printf("--numbers over %ld numbers of the sample, beside %s joining a table of answers:\n",
              numbers, awk.c_str());
  const std::string ours = bench.Path("ours.txt");
  const std::string theirs = bench.Path("theirs.txt");
  Workbench::Must(bench.Numbers(Quoted(log)) + " > " + Quoted(ours));
  // The table must come before the log: NR == FNR holds only for the first file, which fills the
  // array.
  Workbench::Must(awk + " -f " + Quoted(program) + " " + Quoted(table) + " " + Quoted(log) + " > " +
                  Quoted(theirs));
  const std::string mine = ReadAll(ours);
  const bool same = mine == ReadAll(theirs);
  // A difference is printed but does not stop the run; the timings follow all the same.
  std::printf("  outputs: %s (%zu bytes)\n", same ? "equal" : "DIFFERENT", mine.size());
  std::filesystem::remove(ours);
  std::filesystem::remove(theirs);
  SideBySide runs;
  runs.Add("voradial --numbers",
           [&] { return ShellSeconds(bench.Numbers(Quoted(log)) + " > /dev/null"); });
  runs.Add(awk + " hash join", [&] {
    return ShellSeconds(awk + " -f " + Quoted(program) + " " + Quoted(table) + " " + Quoted(log) +
                        " > /dev/null");
  });
  if (!runs.Measure(options.rounds)) throw std::runtime_error("a run failed");
  runs.PrintMedians();
  // The labels must be spelt as in Add, since the runs are looked up by them.
  runs.PrintRatio("voradial --numbers", awk + " hash join", kAwkTarget);
  std::printf("  numbers a second: %.1f million\n",
              static_cast<double>(numbers) / runs.MedianOf("voradial --numbers") / 1e6);
  std::fflush(stdout);
}

void PeakMemory(Workbench& bench, long small, long large) {
  std::printf("peak memory of --numbers (VmHWM of the process):\n");
  double peaks[2] = {};
  int at = 0;
  for (const long numbers : {small, large}) {
    const std::string log =
        numbers >= 1000000 ? bench.Log(numbers / 10, 10) : bench.Log(numbers, 1);
    // exec replaces the shell by the program, so that the peak is the program's own.
    const Measured measured = MeasureShell("exec " + bench.Numbers(Quoted(log)) + " > /dev/null");
    peaks[at++] = measured.peak_mb;
    std::printf("  %9ld numbers: %.2f MB (target <= %.0f MB: %s)\n", numbers, measured.peak_mb,
                kMemoryTargetMb,
                measured.seconds >= 0 && measured.peak_mb <= kMemoryTargetMb ? "met" : "MISSED");
  }
  // Only an increase can miss this target; a smaller second peak gives a negative growth, which is
  // below 1.
  const double growth = peaks[1] - peaks[0];
  std::printf("  growth from %ld to %ld numbers: %.2f MB (target: the same, within 1 MB: %s)\n",
              small, large, growth, growth < 1.0 ? "met" : "MISSED");
  std::fflush(stdout);
}

void Scaling(const Options& options, Workbench& bench, long numbers) {
  const std::string log = numbers >= 1000000 ? bench.Log(numbers / 10, 10) : bench.Log(numbers, 1);
  const bool parallel = Installed("parallel");
  const bool taskset = Installed("taskset");
  std::printf("--numbers over %ld numbers on 1, 2 and 4 cores, %s%s:\n", numbers,
              parallel ? "through GNU parallel --pipe --keep-order"
                       : "GNU parallel not installed: the log cut into as many parts, run at once",
              taskset ? " (taskset to the cores)" : "");
  // Filled only without GNU parallel; the quarters then serve all three core counts.
  std::vector<std::string> parts;
  if (!parallel) {
    // split -n l/4 cuts at line ends; 2 parts are two of the quarters each.
    Workbench::Must("split -n l/4 " + Quoted(log) + " " + Quoted(bench.Path("part-")));
    for (const char* suffix : {"aa", "ab", "ac", "ad"})
      parts.push_back(bench.Path(std::string("part-") + suffix));
  }
  SideBySide runs;
  for (const int cores : {1, 2, 4}) {
    // Cores count from 0, so 4 cores become 0-3. The processes started under taskset inherit the
    // restriction.
    const std::string pin = taskset ? "taskset -c 0-" + std::to_string(cores - 1) + " " : "";
    std::string command;
    if (parallel) {
      // No file is named, so each job reads its block of the log from standard input.
      command = pin + "parallel --pipe --keep-order --block 8M -j " + std::to_string(cores) + " " +
                bench.Numbers("") + " < " + Quoted(log) + " > /dev/null";
    } else {
      command = "(";
      for (int part = 0; part < cores; ++part) {
        std::string files;
        // Shares the four quarters out evenly: with 2 cores, part 1 runs from 1*4/2 = 2 up to 4
        // and takes the quarters ac and ad. The division is exact because 1, 2 and 4 all divide 4.
        for (int quarter = part * 4 / cores; quarter < (part + 1) * 4 / cores; ++quarter) {
          files += " " + Quoted(parts[static_cast<std::size_t>(quarter)]);
        }
        command += pin + bench.Numbers(files) + " > /dev/null & ";
      }
      // The parts run in the background, so without wait the shell would end, and the clock stop,
      // before they do.
      command += "wait)";
    }
    // The command is captured by value: the runs are made after the loop, when its variable is
    // gone.
    runs.Add(std::to_string(cores) + (cores == 1 ? " core" : " cores"),
             [command] { return ShellSeconds(command); });
  }
  if (!runs.Measure(options.rounds)) throw std::runtime_error("a run failed");
  runs.PrintMedians();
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
  BenchOptions given(argc, argv, "--numbers beside awk's hash join, and --city beside grep.");
  Options options;
  options.quick = given.Quick();
  options.rounds = given.Int("rounds", 3, 1);
  options.program = given.Text("program", VORADIAL_BINARY);
  // Comes after the last option has been asked for.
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
    // One workbench serves the first three measurements, so the large log is made once. It lives
    // inside the lambda, and failures throw instead of calling std::exit, which would skip its
    // destructor and leave the folder behind.
    Workbench bench(options);
    CompareWithAwk(options, bench, large);
    PeakMemory(bench, small, large);
    Scaling(options, bench, large);
    CitySearch(options, options.quick ? 10 : 100);
  });
}
