// The lookup end to end on a pseudo-terminal: a search that finds its exchange near the
// end of a 100 MB directory, against grep finding the same area-code line. (The listing
// has a benchmark of its own.)
#include <cstdio>
#include <fstream>
#include <string>

#include "bench_support.hpp"
#include "terminal_harness.hpp"

namespace voradial::bench {
namespace {

using harness::TerminalSession;
using namespace std::chrono_literals;

harness::SessionOptions ProgramIn(const std::string& directory) {
  harness::SessionOptions options;
  options.argv = {VORADIAL_BINARY};
  options.working_directory = directory;
  return options;
}

bool WaitForMenu(TerminalSession& session) {
  return session.WaitFor([&] { return session.TextAt(7, 10, 15) == "Your Choice  ? " && session.CursorColumn() == 25; },
                         60000ms);
}

int SearchBenchmark() {
  const std::string directory = BigDirectory();
  const std::string file = directory + "/voradial.dat";
  // Warm the page cache, then time grep.
  TimeCommand("cat '" + file + "' > /dev/null");
  const double grep_seconds = TimeCommand("grep -F -m1 '#999 ' '" + file + "' > /dev/null");

  TerminalSession session(ProgramIn(directory));
  if (!WaitForMenu(session)) return 1;
  session.Type("1\r999\r");
  if (!session.WaitForText(5, 5, "###")) return 1;
  const Clock::time_point start = Clock::now();
  session.Type("983\r");
  if (!session.WaitFor([&] { return session.TextAt(5, 10, 14) == "Exchange Found"; }, 120000ms)) {
    std::fprintf(stderr, "no answer:\n%s\n", session.Dump().c_str());
    return 1;
  }
  const double search_seconds = SecondsSince(start);
  std::printf("search 999-983 in 100 MB: %.3f s; grep -F -m1 '#999 ' %.3f s; ratio %.2f (target < 2)\n",
              search_seconds, grep_seconds, search_seconds / grep_seconds);
  std::printf("  answer: %s\n", session.RowText(8, true).c_str());
  return 0;
}

}  // namespace
}  // namespace voradial::bench

int main() { return voradial::bench::SearchBenchmark(); }
