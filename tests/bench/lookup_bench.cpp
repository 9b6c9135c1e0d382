// The lookup end to end on a pseudo-terminal: a search that finds its exchange near the
// end of a 100 MB directory, against grep finding the same area-code line; and a listing
// of 10,000 city names with the pauses answered by keys typed ahead, against cat of the
// same names into the same kind of terminal.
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

int ListingBenchmark() {
  constexpr int kCities = 10000;
  const std::string directory = "/tmp/voradial-bench-listing";
  TimeCommand("mkdir -p " + directory);
  std::string names;
  std::string file_bytes = "#201 Listing\r\n";
  for (int city = 1; city <= kCities; ++city) {
    const std::string name = "Cityname " + std::to_string(city) + ", Some Region";
    names += name + "\r\n";
    file_bytes += "*" + name + "\r\n  200 201 202\r\n";
  }
  std::ofstream(directory + "/voradial.dat", std::ios::binary) << file_bytes;
  std::ofstream(directory + "/names.txt", std::ios::binary) << names;

  TerminalSession session(ProgramIn(directory));
  if (!WaitForMenu(session)) return 1;
  session.Quiet(100ms);
  const std::size_t bytes_before = session.Received().size();
  const std::string total = " " + std::to_string(kCities) + "  Cities Currently Reachable";
  const Clock::time_point start = Clock::now();
  session.Type("2\r" + std::string(kCities / 24, ' '));
  if (!session.WaitForRowText(23, total, 120000ms)) {
    std::fprintf(stderr, "no total:\n%s\n", session.Dump().c_str());
    return 1;
  }
  const double listing_seconds = SecondsSince(start);
  const double bytes_per_name = static_cast<double>(session.Received().size() - bytes_before) / kCities;
  const double name_length = static_cast<double>(names.size()) / kCities - 2;

  harness::SessionOptions cat_options;
  cat_options.argv = {"/bin/cat", directory + "/names.txt"};
  const Clock::time_point cat_start = Clock::now();
  TerminalSession cat(cat_options);
  cat.WaitForExit(120000ms);
  const double cat_seconds = SecondsSince(cat_start);

  std::printf("listing of %d names: %.1f bytes per name (name %.1f + 8 = %.1f: target below); %.3f s, cat %.3f s, "
              "ratio %.2f (target < 3)\n",
              kCities, bytes_per_name, name_length, name_length + 8, listing_seconds, cat_seconds,
              listing_seconds / cat_seconds);
  return 0;
}

}  // namespace
}  // namespace voradial::bench

int main() {
  if (int failed = voradial::bench::SearchBenchmark(); failed != 0) return failed;
  return voradial::bench::ListingBenchmark();
}
