// The listing of reachable cities on a pseudo-terminal, two ways:
//
// - key by key: each pause answered by one key, typed once its prompt shows, timed per
//   page from the key to the next page standing whole above its prompt; against a
//   raw-mode pager (the floor) that writes the same names 24 to a page with the same
//   prompt and waits for a key, answered the same way. The two take turns page by page.
// - typed ahead: every pause answered by keys typed before the listing starts, so that
//   the screen is drawn only when the program gets round to it; against cat of the same
//   names into the same kind of terminal, and the bytes sent per name.
//
//   listing_bench [--quick] [--pages N] [--rounds R] [--cities C] [--program PATH]
//                 (bench_options.hpp; C: the names typed ahead; PATH: another build)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_options.hpp"
#include "bench_support.hpp"
#include "terminal_harness.hpp"

namespace voradial::bench {
namespace {

using harness::TerminalSession;
using namespace std::chrono_literals;

constexpr int kNamesPerPage = 24;
constexpr double kKeyByKeyTarget = 1.1;
constexpr char kMore[] = "<<< Press Any Key For More >>>";

std::string CityName(int city) { return "Cityname " + std::to_string(city) + ", Some Region"; }

// A scratch directory with the directory file of the cities and the plain list of
// their names; removed at the end.
class ListingFiles {
 public:
  explicit ListingFiles(int cities) {
    char pattern[] = "/tmp/voradial-listing-XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::exit(1);
    path_ = pattern;
    std::string names;
    std::string directory = "#201 Listing\r\n";
    for (int city = 1; city <= cities; ++city) {
      names += CityName(city) + "\r\n";
      directory += "*" + CityName(city) + "\r\n  200 201 202\r\n";
    }
    std::ofstream(path_ + "/voradial.dat", std::ios::binary) << directory;
    std::ofstream(Names(), std::ios::binary) << names;
    name_bytes_ = names.size();
  }
  ~ListingFiles() { std::filesystem::remove_all(path_); }
  const std::string& Path() const { return path_; }
  std::string Names() const { return path_ + "/names.txt"; }
  std::size_t NameBytes() const { return name_bytes_; }

 private:
  std::string path_;
  std::size_t name_bytes_ = 0;
};

harness::SessionOptions ProgramIn(const std::string& program, const std::string& directory) {
  harness::SessionOptions options;
  options.argv = {program};
  options.working_directory = directory;
  return options;
}

bool WaitForMenu(TerminalSession& session) {
  return session.WaitFor(
      [&] {
        return session.TextAt(7, 10, 15) == "Your Choice  ? " && session.CursorColumn() == 25;
      },
      60000ms);
}

// The names of a page that stay on the screen with its prompt: the program's 24-row
// viewport keeps 22 of them above the prompt and the row the cursor goes on to.
constexpr int kNamesInView = 22;

// Whether the page that ends with the name of `last_city` stands on the screen: its
// last 22 names one above the other, right above the prompt.
bool PageShown(const TerminalSession& session, int last_city) {
  const auto place = session.FindText(CityName(last_city));
  if (!place || place->second != 1 || place->first < kNamesInView) return false;
  const int row = place->first;
  if (session.RowText(row + 1, true) != kMore) return false;
  return session.RowText(row - kNamesInView + 1, true) == CityName(last_city - kNamesInView + 1);
}

// Types one key at the pause of the page before and times until the next page shows.
double NextPage(TerminalSession& session, int last_city) {
  const Clock::time_point start = Clock::now();
  session.Type(" ");
  if (!session.WaitFor([&] { return PageShown(session, last_city); }, 10000ms)) {
    std::fprintf(stderr, "page up to %d did not come:\n%s\n", last_city, session.Dump().c_str());
    std::exit(1);
  }
  return SecondsSince(start);
}

int KeyByKey(const std::string& program, int pages, int rounds) {
  // One page more, which is not timed: the first page follows the menu's choice.
  const int cities = (pages + 1) * kNamesPerPage;
  ListingFiles files(cities);
  std::vector<double> program_times;
  std::vector<double> pager_times;
  for (int round = 0; round < rounds; ++round) {
    TerminalSession listing(ProgramIn(program, files.Path()));
    if (!WaitForMenu(listing)) return 1;
    harness::SessionOptions pager_options;
    pager_options.argv = {PAGER_FLOOR, files.Names()};
    TerminalSession pager(pager_options);
    listing.Type("2\r");
    if (!listing.WaitFor([&] { return PageShown(listing, kNamesPerPage); }, 10000ms) ||
        !pager.WaitFor([&] { return PageShown(pager, kNamesPerPage); }, 10000ms)) {
      std::fprintf(stderr, "no first page:\n%s\n%s\n", listing.Dump().c_str(),
                   pager.Dump().c_str());
      return 1;
    }
    for (int page = 2; page <= pages + 1; ++page) {
      const int last_city = page * kNamesPerPage;
      if ((page + round) % 2 == 0) {
        program_times.push_back(NextPage(listing, last_city));
        pager_times.push_back(NextPage(pager, last_city));
      } else {
        pager_times.push_back(NextPage(pager, last_city));
        program_times.push_back(NextPage(listing, last_city));
      }
    }
  }
  const double program_page = Median(program_times) * 1000;
  const double pager_page = Median(pager_times) * 1000;
  const double ratio = program_page / pager_page;
  std::printf(
      "listing key by key, %zu pages in %d rounds taking turns with a raw-mode pager, medians:\n",
      program_times.size(), rounds);
  std::printf("  %.3f ms per page; pager floor %.3f ms; ratio %.2f (target <= %.1f): %s\n",
              program_page, pager_page, ratio, kKeyByKeyTarget,
              ratio <= kKeyByKeyTarget ? "met" : "MISSED");
  std::printf("  p99 %.3f ms per page; pager floor %.3f ms\n",
              Percentile(program_times, 0.99) * 1000, Percentile(pager_times, 0.99) * 1000);
  return 0;
}

int TypedAhead(const std::string& program, int rounds, int cities) {
  ListingFiles files(cities);
  const std::string total = " " + std::to_string(cities) + "  Cities Currently Reachable";
  std::vector<double> listing_times;
  std::vector<double> cat_times;
  double bytes_per_name = 0;
  for (int round = 0; round < rounds; ++round) {
    TerminalSession session(ProgramIn(program, files.Path()));
    if (!WaitForMenu(session)) return 1;
    session.Quiet(100ms);
    const std::size_t bytes_before = session.Received().size();
    const Clock::time_point start = Clock::now();
    session.Type("2\r" + std::string(cities / kNamesPerPage, ' '));
    if (!session.WaitForRowText(23, total, 120000ms)) {
      std::fprintf(stderr, "no total:\n%s\n", session.Dump().c_str());
      return 1;
    }
    listing_times.push_back(SecondsSince(start));
    bytes_per_name = static_cast<double>(session.Received().size() - bytes_before) / cities;

    harness::SessionOptions cat_options;
    cat_options.argv = {"/bin/cat", files.Names()};
    const Clock::time_point cat_start = Clock::now();
    TerminalSession cat(cat_options);
    cat.WaitForExit(120000ms);
    cat_times.push_back(SecondsSince(cat_start));
  }
  const double name_length = static_cast<double>(files.NameBytes()) / cities - 2;
  const double listing_seconds = Median(listing_times);
  const double cat_seconds = Median(cat_times);
  std::printf("listing typed ahead, %d names, %d rounds taking turns with cat, medians:\n", cities,
              rounds);
  std::printf(
      "  %.1f bytes per name (name %.1f + 8 = %.1f: target below); %.3f s, cat %.3f s, ratio %.2f "
      "(target < 3)\n",
      bytes_per_name, name_length, name_length + 8, listing_seconds, cat_seconds,
      listing_seconds / cat_seconds);
  return 0;
}

}  // namespace
}  // namespace voradial::bench

int main(int argc, char** argv) {
  voradial::bench::BenchOptions options(argc, argv, "The listing, key by key and typed ahead.");
  const int pages = options.Int("pages", 100, 3);
  const int rounds = options.Int("rounds", 3, 1);
  const int cities = options.Int("cities", 10000, 480);
  const std::string program = options.Text("program", VORADIAL_BINARY);
  options.Done();
  if (int failed = voradial::bench::KeyByKey(program, pages, rounds); failed != 0) return failed;
  return voradial::bench::TypedAhead(program, rounds, cities);
}
