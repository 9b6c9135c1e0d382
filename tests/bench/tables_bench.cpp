// The forms of the answers side by side, taking turns round by round: --numbers over a
// call log of 2 million numbers of the sample in its tab-separated form, --csv and
// --json (each within 1.2x of the tab-separated one); and --answers of the 100 MB
// generated directory in each form beside --check of the same file (within 1.2x), with
// the peak memory of --answers beside that of the index alone (--numbers of no number).
// Every program writes its output to a file (never /dev/null, which a writer may detect
// and skip work for). The logs and the directory are made by tools/make-call-log.py and
// tools/make-big-directory.py in temporary folders, removed afterwards.
//
//   tables_bench [--quick] [--rounds N] [--program PATH]  (bench_options.hpp)
// --quick: small sizes, one round.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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

constexpr double kFormTarget = 1.2;
constexpr double kAnswersTarget = 1.2;
constexpr double kMemoryTarget = 1.2;  // of the index alone's peak

struct Options {
  bool quick = false;
  int rounds = 3;
  std::string program = VORADIAL_BINARY;
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

void Must(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// --numbers in each form over the same log of the sample.
void NumberForms(const Options& options, const ScratchFolder& scratch, long numbers) {
  const std::string unit = scratch.Path("unit.log");
  const std::string log = scratch.Path("calls.log");
  const long unit_numbers = numbers / 10;
  std::fprintf(stderr, "making a call log of %ld numbers...\n", numbers);
  Must("python3 " + Quoted(TOOLS_DIR "/make-call-log.py") + " " +
       Quoted(EXAMPLES_DIR "/voradial.dat") + " " + std::to_string(unit_numbers) + " 1 > " +
       Quoted(unit));
  std::string cat = "cat";
  for (int time = 0; time < 10; ++time) cat += " " + Quoted(unit);
  Must(cat + " > " + Quoted(log));
  const std::string out = scratch.Path("answers.out");
  struct CpuTimes {
    std::vector<double> user, system;
    double megabytes = 0;
  };
  std::map<std::string, CpuTimes> cpu;
  const auto run = [&](const std::string& form) {
    return [&options, &log, &out, &cpu, form] {
      const Measured measured =
          MeasureShell("exec " + Quoted(options.program) + " -C " + Quoted(EXAMPLES_DIR) +
                       " --numbers " + form + " " + Quoted(log) + " > " + Quoted(out));
      CpuTimes& times = cpu[form];
      times.user.push_back(measured.user);
      times.system.push_back(measured.system);
      times.megabytes = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
      return measured.seconds;
    };
  };
  std::printf("--numbers over %ld numbers of the sample in each form, output to a file:\n",
              numbers);
  SideBySide runs;
  runs.Add("tab-separated", run(""));
  runs.Add("--csv", run("--csv"));
  runs.Add("--json", run("--json"));
  runs.Add("tab-separated --header", run("--header"));
  if (!runs.Measure(options.rounds)) throw std::runtime_error("a run failed");
  runs.PrintMedians();
  runs.PrintRatio("--csv", "tab-separated", kFormTarget);
  runs.PrintRatio("--json", "tab-separated", kFormTarget);
  // Where the time goes: the program's own work (user) and the kernel's, mostly the
  // copy of the output's bytes into the file (system), which grows with the bytes.
  for (const auto& [form, times] : cpu) {
    std::printf("  %-26s user %6.1f ms, system %6.1f ms (medians), %.1f MB out\n",
                (form.empty() ? std::string("tab-separated") : form).c_str(),
                Median(times.user) * 1e3, Median(times.system) * 1e3, times.megabytes);
  }
  for (const std::string form : {"--csv", "--json"}) {
    std::printf("  %s / tab-separated in user time: %.2f\n", form.c_str(),
                Median(cpu[form].user) / Median(cpu[""].user));
  }
  std::printf("  numbers a second, tab-separated: %.1f million\n",
              static_cast<double>(numbers) / runs.MedianOf("tab-separated") / 1e6);
  std::fflush(stdout);
}

// --answers of a generated directory in each form, beside --check of it; the peak
// memory beside the index alone's.
void AnswersTable(const Options& options, int megabytes) {
  GeneratedDirectories directories;
  const auto directory = directories.Make(megabytes);
  if (!directory) {
    std::printf("--answers of %d MB: skipped, the disk has no room for the directory\n", megabytes);
    return;
  }
  RunSeconds({"cat", directory->file});  // into the page cache
  const std::string out = directory->folder + "/table.out";
  const std::string program = Quoted(options.program) + " -C " + Quoted(directory->folder);
  const auto run = [&](const std::string& arguments) {
    return [&out, program, arguments] {
      return MeasureShell("exec " + program + " " + arguments + " > " + Quoted(out) + " 2>&1")
          .seconds;
    };
  };
  SideBySide runs;
  runs.Add("--answers", run("--answers"));
  runs.Add("--answers --csv", run("--answers --csv"));
  runs.Add("--answers --json", run("--answers --json"));
  runs.Add("--check", run("--check"));
  if (!runs.Measure(options.rounds)) throw std::runtime_error("a run failed");
  const Measured table = MeasureShell("exec " + program + " --answers > " + Quoted(out));
  const std::uintmax_t table_bytes = std::filesystem::file_size(out);
  std::uintmax_t rows = 0;
  {
    FILE* lines = ::popen(("wc -l < " + Quoted(out)).c_str(), "r");
    if (lines != nullptr) {
      if (std::fscanf(lines, "%ju", &rows) != 1) rows = 0;
      ::pclose(lines);
    }
  }
  const Measured index =
      MeasureShell("exec " + program + " --numbers < /dev/null > " + Quoted(out));
  std::printf("--answers of a %.1f MB generated directory (%ju rows, %.1f MB), beside --check:\n",
              directory->megabytes, rows, static_cast<double>(table_bytes) / 1e6);
  runs.PrintMedians();
  runs.PrintRatio("--answers", "--check", kAnswersTarget);
  runs.PrintRatio("--answers --csv", "--check", kAnswersTarget);
  runs.PrintRatio("--answers --json", "--check");
  const double ratio = table.peak_mb / index.peak_mb;
  std::printf(
      "  peak memory: --answers %.1f MB, the index alone (--numbers of no number) %.1f MB: "
      "%.2f (target <= %.2f: %s)\n",
      table.peak_mb, index.peak_mb, ratio, kMemoryTarget,
      ratio <= kMemoryTarget ? "met" : "MISSED");
  std::filesystem::remove(out);
  std::fflush(stdout);
}

Options ParseOptions(int argc, char** argv) {
  BenchOptions given(argc, argv,
                     "--numbers in each form, and --answers of a large directory beside --check.");
  Options options;
  options.quick = given.Quick();
  options.rounds = given.Int("rounds", 3, 1);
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
    const ScratchFolder scratch("tables");
    NumberForms(options, scratch, options.quick ? 100000 : 2000000);
    AnswersTable(options, options.quick ? 10 : 100);
  });
}
