// What the program costs while it waits for the user: CPU and wake-ups a second at each
// of its waits (the menu's number entry, the search field, the result screen, the
// listing's pause, the key wait after the run-time error report and after "*Break*"),
// against a program blocked in read() on the same kind of terminal, all measured side
// by side over the same seconds.
//
//   waits_bench [--quick] [--seconds S] [--rounds N] [--program PATH]  (bench_options.hpp;
//               PATH: another build of the program)
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench_options.hpp"
#include "bench_support.hpp"
#include "terminal_harness.hpp"

namespace voradial::bench {
namespace {

using harness::TerminalSession;
using namespace std::chrono_literals;

// Both targets are strict upper bounds, compared with the median over the rounds; CPU is a
// percentage of one core.
constexpr double kCpuTargetPercent = 0.05;
constexpr double kWakeUpTarget = 1.0;

// One wait to measure. The keys are typed in one go once the menu stands, and `reached` is then
// polled until the screen shows that the program has got there.
struct Wait {
  const char* name;
  bool with_directory;
  std::string keys;  // typed at the menu to get there
  std::function<bool(const TerminalSession&)> reached;
};

// The prompt's 15 characters fill columns 10 to 24 of row 7, so a cursor on column 25 means that
// the menu is waiting and no digit has been echoed yet.
bool AtMenu(const TerminalSession& s) {
  return s.TextAt(7, 10, 15) == "Your Choice  ? " && s.CursorRow() == 7 && s.CursorColumn() == 25;
}

// The keys and the expected rows depend on the directory file that Run writes: area 201 with
// exchange 242 leads to Town, and its 31 names are enough to make the listing pause. The byte \x03
// is Ctrl-C.
std::vector<Wait> Waits() {
  return {
      {"menu (number entry)", true, "", AtMenu},
      {"search field", true, "1\r",
       [](const TerminalSession& s) { return s.TextAt(5, 1, 3) == "###"; }},
      {"result screen", true, "1\r201\r242\r",
       [](const TerminalSession& s) { return s.RowText(8, true) == "Exchange city: Town"; }},
      {"listing pause", true, "2\r",
       [](const TerminalSession& s) {
         return s.RowText(23, true) == "<<< Press Any Key For More >>>";
       }},
      {"report's key wait", false, "2\r",
       [](const TerminalSession& s) {
         return s.RowText(11, true) == "Hit any key to return to system";
       }},
      {"*Break* key wait", true, "\x03",
       [](const TerminalSession& s) {
         return s.RowText(8, true) == "Hit any key to return to system";
       }},
  };
}

struct Sample {
  double cpu;
  long long wake_ups;
};

// Both figures are running totals for the process, so a single sample means nothing by itself; Run
// uses the difference between two of them.
Sample Take(pid_t pid) { return Sample{ProcessCpuSeconds(pid), ProcessWakeUps(pid)}; }

struct Figures {
  std::vector<double> cpu_percent;
  std::vector<double> wake_ups_per_second;
};

int Run(const std::string& program, double seconds, int rounds) {
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/voradial-waits-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::string with_file = std::string(pattern) + "/with";
  const std::string without_file = std::string(pattern) + "/without";
  std::filesystem::create_directories(with_file);
  std::filesystem::create_directories(without_file);
  {
    std::string bytes = "#201 Area\r\n*Town\r\n  242\r\n";
    for (int city = 1; city <= 30; ++city) bytes += "*City " + std::to_string(city) + "\r\n";
    std::FILE* file = std::fopen((with_file + "/voradial.dat").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }

  const std::vector<Wait> waits = Waits();
  // figures, sessions and before are all indexed like waits, so the sessions must be started in
  // that order.
  std::vector<Figures> figures(waits.size());
  Figures anchor;
  for (int round = 0; round < rounds; ++round) {
    // Declared inside the loop, so each round measures freshly started programs and ends the old
    // ones before the next round begins.
    std::vector<std::unique_ptr<TerminalSession>> sessions;
    for (const Wait& wait : waits) {
      harness::SessionOptions options;
      options.argv = {program};
      options.working_directory = wait.with_directory ? with_file : without_file;
      auto session = std::make_unique<TerminalSession>(options);
      // Keys are typed only after the menu has come. For the menu's own wait no keys follow, and
      // the second check is met by the same screen.
      if (!session->WaitFor([&] { return AtMenu(*session); }, 10000ms)) {
        std::fprintf(stderr, "the menu did not come:\n%s\n", session->Dump().c_str());
        return 1;
      }
      session->Type(wait.keys);
      if (!session->WaitFor([&] { return wait.reached(*session); }, 10000ms)) {
        std::fprintf(stderr, "%s not reached:\n%s\n", wait.name, session->Dump().c_str());
        return 1;
      }
      sessions.push_back(std::move(session));
    }
    harness::SessionOptions blocked;
    blocked.argv = {std::string(TEST_DRIVER_DIR) + "/raw_echo"};
    TerminalSession reader(blocked);
    // Let every program settle into its wait (the report's pause included).
    for (auto& session : sessions) session->Quiet(200ms);
    reader.Quiet(200ms);

    std::vector<Sample> before;
    // All first samples are taken before the clock starts and all second samples after it is read,
    // so every program is charged for the same stretch. For example, 0.002 s of CPU over 10 s
    // gives 100 * 0.002 / 10 = 0.02 % of a core.
    for (auto& session : sessions) before.push_back(Take(session->Pid()));
    const Sample reader_before = Take(reader.Pid());
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double waited = SecondsSince(start);
    for (std::size_t i = 0; i < sessions.size(); ++i) {
      const Sample after = Take(sessions[i]->Pid());
      figures[i].cpu_percent.push_back(100 * (after.cpu - before[i].cpu) / waited);
      figures[i].wake_ups_per_second.push_back(
          static_cast<double>(after.wake_ups - before[i].wake_ups) / waited);
    }
    const Sample reader_after = Take(reader.Pid());
    anchor.cpu_percent.push_back(100 * (reader_after.cpu - reader_before.cpu) / waited);
    anchor.wake_ups_per_second.push_back(
        static_cast<double>(reader_after.wake_ups - reader_before.wake_ups) / waited);
    // Figures of a program that has ended say nothing about its wait, so one such session gives up
    // the whole run.
    for (auto& session : sessions) {
      if (!session->Running()) {
        std::fprintf(stderr, "a program ended while it waited:\n%s\n", session->Dump().c_str());
        return 1;
      }
    }
  }
  std::filesystem::remove_all(pattern);

  const double anchor_cpu = Median(anchor.cpu_percent);
  const double anchor_wake_ups = Median(anchor.wake_ups_per_second);
  std::printf(
      "idle waits, %d rounds of %.0f s side by side, medians; anchor: a program blocked in read(): "
      "%.4f %% of a core, %.2f wake-ups/s\n",
      rounds, seconds, anchor_cpu, anchor_wake_ups);
  bool all_met = true;
  for (std::size_t i = 0; i < waits.size(); ++i) {
    const double cpu = Median(figures[i].cpu_percent);
    const double wake_ups = Median(figures[i].wake_ups_per_second);
    const bool met = cpu < kCpuTargetPercent && wake_ups < kWakeUpTarget;
    all_met = all_met && met;
    // Cuts the quotient to four characters without rounding: 2.5 becomes "2.50" and 12.3456
    // becomes "12.3". An anchor of zero cannot be divided by, so it gives "inf", or "1.00" when
    // the value is zero too.
    const auto ratio = [](double value, double base) {
      return base > 0 ? std::to_string(value / base).substr(0, 4)
                      : std::string(value > 0 ? "inf" : "1.00");
    };
    std::printf(
        "  %-20s %.4f %% of a core (anchor %.4f, ratio %s; target < %.2f %%), %.2f wake-ups/s "
        "(anchor %.2f, ratio %s; target < %.0f): %s\n",
        waits[i].name, cpu, anchor_cpu, ratio(cpu, anchor_cpu).c_str(), kCpuTargetPercent, wake_ups,
        anchor_wake_ups, ratio(wake_ups, anchor_wake_ups).c_str(), kWakeUpTarget,
        met ? "met" : "MISSED");
  }
  std::printf("idle waits: %s\n", all_met ? "every target met" : "TARGET MISSED");
  // A missed target is reported in the text alone; status 1 is kept for a measurement that could
  // not be made.
  return 0;
}

}  // namespace
}  // namespace voradial::bench

int main(int argc, char** argv) {
  voradial::bench::BenchOptions options(argc, argv, "What the program costs while it waits.");
  const double seconds = options.Number("seconds", 10, 1);
  const int rounds = options.Int("rounds", 3, 1);
  const std::string program = options.Text("program", VORADIAL_BINARY);
  options.Done();
  return voradial::bench::Run(program, seconds, rounds);
}
