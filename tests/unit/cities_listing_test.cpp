// The reachable-cities listing on a scripted console with its directory file in memory:
// the names below the menu, the pause after every 24, the total, the file open through
// the last wait, the counters starting again, and a missing file.
#include "app/cities_listing.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lookup_program.hpp"

namespace voradial {
namespace {

using testing::LookupProgram;
using testing::MenuRows;

const std::string kMore = "<<< Press Any Key For More >>>";

std::string Total(int count) {
  return " " + std::to_string(count) + "  Cities Currently Reachable";
}

// City lines "*City01", "*City02" and so on, with other lines between them.
std::vector<std::string> Cities(int count) {
  std::vector<std::string> lines = {"#201 Area"};
  for (int number = 1; number <= count; ++number) {
    const std::string name = (number < 10 ? "City0" : "City") + std::to_string(number);
    lines.push_back("*" + name);
    lines.push_back("  200 216");
  }
  return lines;
}

std::string City(int number) { return (number < 10 ? "City0" : "City") + std::to_string(number); }

// The menu with the choice 2 on row 7, and below it these rows from row 8 on.
std::vector<std::string> BelowTheMenu(const std::vector<std::string>& rows) {
  std::vector<std::string> screen = MenuRows("2");
  for (std::size_t at = 0; at < rows.size(); ++at) screen[7 + at] = rows[at];
  return screen;
}

// The rows 1 to 25 of a screen scrolled full: these rows from row 1 on, the rest blank.
std::vector<std::string> FromTheTop(const std::vector<std::string>& rows) {
  std::vector<std::string> screen(TextScreen::kRows);
  for (std::size_t at = 0; at < rows.size(); ++at) screen[at] = rows[at];
  return screen;
}

std::vector<std::string> CityRows(int first, int last) {
  std::vector<std::string> rows;
  for (int number = first; number <= last; ++number) rows.push_back(City(number));
  return rows;
}

template <typename... Parts>
std::vector<std::string> Joined(const Parts&... parts) {
  std::vector<std::string> rows;
  (rows.insert(rows.end(), parts.begin(), parts.end()), ...);
  return rows;
}

TEST(Listing, NoCitiesGivesTheTotalAlone) {
  LookupProgram program;
  program.Directory({"#201 Area", "  200 216"});
  program.TypeApart("2{Enter}");
  program.Run();
  EXPECT_EQ(program.Rows(), BelowTheMenu({Total(0)}));
  EXPECT_EQ(program.files.OpenNow(), 1) << "open through the last key wait";
}

TEST(Listing, CityNamesAsTheLineRulesCutThem) {
  LookupProgram program;
  const std::string long_name = "  Far" + std::string(90, 'x');
  program.Directory({"*", "*   ", "*" + long_name, "* Lead  ", "x not a city", "#*not either"});
  program.TypeApart("2{Enter}");
  program.Run();
  EXPECT_EQ(program.Rows(), BelowTheMenu({"", "", long_name.substr(0, 79), " Lead", Total(4)}));
}

TEST(Listing, ThreeCitiesThenAKeyGoesBackToTheMenu) {
  LookupProgram program;
  program.Directory(Cities(3));
  program.TypeApart("2{Enter}{F1}");
  program.Run();
  EXPECT_EQ(program.Rows(), MenuRows(""));
  EXPECT_TRUE(testing::AllCellsIn(program.Screen(), 7, 1));
  EXPECT_EQ(program.files.OpenNow(), 0);
  // The screen before the key: the names and the total below the menu.
  const TextScreen* before = nullptr;
  for (const auto& shown : program.console.Screens()) {
    if (testing::RowText(shown.screen, 11) == Total(3)) before = &shown.screen;
  }
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(testing::ScreenText(*before),
            BelowTheMenu(Joined(CityRows(1, 3), std::vector<std::string>{Total(3)})));
}

// 24 names: the first 17 fill rows 8 to 24, the rest scroll the menu away; the pause
// prompt follows the 24th.
TEST(Listing, TwentyFourCitiesPauseOnceThenShowTheTotal) {
  LookupProgram first_page;
  first_page.Directory(Cities(24));
  first_page.TypeApart("2{Enter}");
  first_page.Run();
  EXPECT_EQ(first_page.Rows(),
            FromTheTop(Joined(CityRows(3, 24), std::vector<std::string>{kMore})));

  LookupProgram total;
  total.Directory(Cities(24));
  total.TypeApart("2{Enter}x");
  total.Run();
  EXPECT_EQ(total.Rows(),
            FromTheTop(Joined(CityRows(4, 24), std::vector<std::string>{kMore, Total(24)})));
}

TEST(Listing, TwentyFiveCitiesShowTheLastAfterThePause) {
  LookupProgram program;
  program.Directory(Cities(25));
  program.TypeApart("2{Enter}{Left}");
  program.Run();
  EXPECT_EQ(
      program.Rows(),
      FromTheTop(Joined(CityRows(5, 24), std::vector<std::string>{kMore, City(25), Total(25)})));
}

// Keys typed ahead are taken by the pauses and the last wait in order, whatever keys
// they are.
TEST(Listing, PausesTakeKeysTypedAheadInOrder) {
  LookupProgram program;
  program.Directory(Cities(50));
  program.TypeTogether("2{Enter}a{Break}{CtrlC}");
  program.Run();
  EXPECT_EQ(program.Rows(), MenuRows(""));
  EXPECT_EQ(program.console.KeysLeft(), 0u);
  bool total_shown = false;
  for (const auto& shown : program.console.Screens()) {
    total_shown = total_shown || testing::RowText(shown.screen, 23) == Total(50);
  }
  EXPECT_TRUE(total_shown);
}

// The counters start again at every listing, and the file is read from its first line.
TEST(Listing, TheNextListingCountsAgain) {
  LookupProgram program;
  program.Directory(Cities(3));
  program.TypeApart("2{Enter}x2{Enter}");
  program.Run();
  EXPECT_EQ(program.Rows(),
            BelowTheMenu(Joined(CityRows(1, 3), std::vector<std::string>{Total(3)})));
  EXPECT_EQ(program.files.Opens(), 2);
}

// The report begins with a line break at the cursor, which the number entry left at the
// start of row 8: one row stays empty before the report row.
TEST(Listing, MissingDirectoryLeavesAnEmptyRowBeforeTheReport) {
  LookupProgram program;
  program.TypeApart("2{Enter}x");
  program.Run();
  EXPECT_EQ(program.ExitStatus(), 255);
  std::vector<std::string> rows = program.Rows();
  EXPECT_TRUE(testing::IsReportRow(rows[8], "File not found")) << rows[8];
  rows[8] = "";
  std::vector<std::string> expected = MenuRows("2");
  expected[10] = "Hit any key to return to system";
  EXPECT_EQ(rows, expected);
}

// The opens of the search and of the listing are named apart in the report.
TEST(Listing, ItsOpenIsAnotherPlaceThanTheSearchs) {
  LookupProgram listing;
  listing.TypeApart("2{Enter}x");
  listing.Run();
  LookupProgram search;
  search.TypeApart("1{Enter}201{Enter}242{Enter}x");
  search.Run();
  const std::string listing_row = listing.Rows()[8];
  const std::string search_row = search.Rows()[5];
  EXPECT_TRUE(testing::IsReportRow(listing_row, "File not found")) << listing_row;
  EXPECT_TRUE(testing::IsReportRow(search_row, "File not found")) << search_row;
  EXPECT_NE(listing_row, search_row);
}

// A file changed in place by another program while the listing waits at a pause: the
// rest of the 512-byte block being read is listed as it was, the later blocks as they are
// now.
std::string VersionedName(const char* version, int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%s city %04d", version,
                number);  // with "*" and CR LF: 16 bytes
  return name;
}

Text VersionedCities(const char* version, int first, int last) {
  Text bytes;
  for (int number = first; number <= last; ++number)
    bytes += "*" + VersionedName(version, number) + "\r\n";
  return bytes;
}

TEST(Listing, AFileChangedDuringAPauseReadsOnAs512ByteBlocksRead) {
  ASSERT_EQ(VersionedCities("old", 1, 32).size(), 512u);
  const struct {
    const char* what;
    Text before;
    Text after;
    int first_row;   // the screen after one more key: names from this row on, this name
    int first_name;  // first, up to row 22; row 23 holds the last row
    int first_new;   // the first name read from the file as it is now
    std::string last_row;
  } cases[] = {
      {"rewritten", VersionedCities("old", 1, 100), VersionedCities("new", 1, 100), 1, 27, 33,
       kMore},
      {"truncated after the block held", VersionedCities("old", 1, 100),
       VersionedCities("new", 1, 40), 7, 25, 33, Total(40)},
      {"truncated within the block held", VersionedCities("old", 1, 100),
       VersionedCities("new", 1, 10), 15, 25, 33, Total(32)},
      {"extended", VersionedCities("old", 1, 30),
       VersionedCities("old", 1, 30) + VersionedCities("new", 31, 40), 7, 25, 31, Total(40)},
  };
  for (const auto& change : cases) {
    LookupProgram program;
    program.files.Add("voradial.dat", change.before);
    bool changed = false;
    program.console.OnSleep([&] {
      if (!changed && testing::RowText(program.console.LastScreen(), 23) == kMore) {
        program.files.ChangeInPlace("voradial.dat", change.after);
        changed = true;
      }
    });
    program.TypeApart("2{Enter} ");
    program.Run();
    EXPECT_TRUE(changed) << change.what;
    std::vector<std::string> expected;
    for (int row = change.first_row; row <= 22; ++row) {
      const int number = change.first_name + row - change.first_row;
      expected.push_back(VersionedName(number < change.first_new ? "old" : "new", number));
    }
    expected.push_back(change.last_row);
    const std::vector<std::string> rows = program.Rows();
    EXPECT_EQ(std::vector<std::string>(rows.begin() + change.first_row - 1, rows.begin() + 23),
              expected)
        << change.what;
  }
}

}  // namespace
}  // namespace voradial
