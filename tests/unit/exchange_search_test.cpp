// The exchange search on a scripted console with its directory file in memory: the whole
// answer screen for the search rules, the dots, when the file is open, values kept from
// one search to the next, the way back to the menu, and a missing file.
#include "app/exchange_search.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lookup_program.hpp"
#include "runtime/run_time_failure.hpp"
#include "search_rule_cases.hpp"

namespace voradial {
namespace {

using testing::LookupProgram;
using testing::MenuRows;

const std::string kPrompt = "Enter area code and exchange to search for";
const std::string kFoundStatus = "Exchange Found";
const std::string kNotFoundStatus = "Exchange not found";
const std::string kConfirmation = "You may reach this exchange through Telvora!";
const std::string kSorry = "We're sorry! That exchange is not currently supported!";

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Padded(const std::string& text, std::size_t width) {
  return text + std::string(width - std::min(width, text.size()), ' ');
}

// Row 5 after both fields: the codes, the "-" between them and the answer from column 10.
std::string FieldsRow(const std::string& area, const std::string& exchange,
                      const std::string& status) {
  return Trimmed(Padded(area, 3) + "-" + Padded(exchange, 3) + "  " + status);
}

// The whole screen of an answer.
std::vector<std::string> AnswerRows(const std::string& area, const std::string& exchange,
                                    bool found, const std::string& city = "",
                                    const std::string& entry = "") {
  std::vector<std::string> rows(TextScreen::kRows);
  rows[3] = kPrompt;
  rows[4] = FieldsRow(area, exchange, found ? kFoundStatus : kNotFoundStatus);
  if (found) {
    rows[7] = Trimmed("Exchange city: " + city);
    rows[8] = Trimmed("Area Code: " + entry);
    rows[9] = kConfirmation;
  } else {
    rows[7] = kSorry;
  }
  return rows;
}

// The keys of one search from the menu on, each typed on its own.
std::string SearchKeys(const std::string& area, const std::string& exchange) {
  return "1{Enter}" + area + "{Enter}" + exchange + "{Enter}";
}

using harness::SearchRuleCase;

class SearchAnswers : public ::testing::TestWithParam<SearchRuleCase> {};

TEST_P(SearchAnswers, ShowTheWholeAnswerScreen) {
  const SearchRuleCase& c = GetParam();
  const bool found = c.found_line != 0;
  LookupProgram program;
  program.Directory(c.lines);
  program.TypeApart(SearchKeys(c.area_code, c.exchange));
  program.Run();
  ASSERT_FALSE(program.ExitStatus().has_value());
  // A program just started has blanks for the city and the area entry of a last search.
  EXPECT_EQ(program.Rows(), AnswerRows(c.area_code, c.exchange, found, c.city.value_or(""),
                                       c.area_entry.value_or("")));
  EXPECT_TRUE(testing::AllCellsIn(program.Screen(), 7, 1));
  EXPECT_FALSE(program.Screen().CursorVisible());
  // The file stays open through the key wait of a found exchange only.
  EXPECT_EQ(program.files.OpenNow(), found ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rules, SearchAnswers,
                         ::testing::ValuesIn(harness::TypeableSearchRuleCases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

const std::vector<std::string> kTwoCities = {"#201 New Jersey", "*Jersey City, NJ", "  200 216 217",
                                             "*Fort Lee, NJ",   "  224 242",        "#212 New York",
                                             "*Manhattan, NY",  "  555 600"};

// A dot for every area-code line read: from column 20 on, running on to the next row; the
// not-found text covers them up to column 58 only.
TEST(SearchDots, OneForEveryAreaCodeLineRead) {
  LookupProgram program;
  std::string lines;
  for (int code = 100; code < 170; ++code) lines += "#" + std::to_string(code) + " Area\r\n";
  program.files.Add("voradial.dat", lines);
  program.TypeApart(SearchKeys("201", "242"));
  program.Run();

  // The last screen before the answer shows every dot.
  const TextScreen* reading = nullptr;
  for (const auto& shown : program.console.Screens()) {
    if (testing::TextAt(shown.screen, 5, 10, 10) == "Searching.") reading = &shown.screen;
  }
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(testing::RowText(*reading, 5), "201-242  Searching." + std::string(61, '.'));
  EXPECT_EQ(testing::RowText(*reading, 6), std::string(9, '.'));

  std::vector<std::string> rows = AnswerRows("201", "242", false);
  rows[4] = FieldsRow("201", "242", kNotFoundStatus + std::string(31, ' ') + std::string(22, '.'));
  rows[5] = std::string(9, '.');
  EXPECT_EQ(program.Rows(), rows);
}

// A key goes back to the menu, drawn afresh, with the file closed.
TEST(SearchEnd, AnyKeyGoesBackToTheMenu) {
  for (const char* key : {"x", "{F1}", "{CtrlC}", "{Break}", "{Esc}"}) {
    LookupProgram program;
    program.Directory(kTwoCities);
    program.TypeApart(SearchKeys("201", "242") + key);
    program.Run();
    EXPECT_EQ(program.Rows(), MenuRows("")) << key;
    EXPECT_TRUE(testing::AllCellsIn(program.Screen(), 7, 1)) << key;
    EXPECT_EQ(program.files.OpenNow(), 0) << key;
    EXPECT_EQ(program.files.Opens(), 1) << key;
  }
}

// Keys typed while the file is read are not lost: the one after the codes ends the
// answer's key wait at once.
TEST(SearchEnd, KeyTypedAheadEndsTheAnswersWait) {
  LookupProgram program;
  program.Directory(kTwoCities);
  program.TypeTogether(SearchKeys("201", "242") + "x");
  program.Run();
  EXPECT_EQ(program.Rows(), MenuRows(""));
  EXPECT_EQ(program.console.KeysLeft(), 0u);
}

// Escape in either field goes back to the menu before the file is opened.
TEST(SearchEnd, EscapeInEitherFieldGoesBackToTheMenu) {
  for (const char* keys : {"1{Enter}{Esc}", "1{Enter}2{Esc}", "1{Enter}201{Enter}24{Esc}"}) {
    LookupProgram program;
    program.Directory(kTwoCities);
    program.TypeApart(keys);
    program.Run();
    EXPECT_EQ(program.Rows(), MenuRows("")) << keys;
    EXPECT_EQ(program.files.Opens(), 0) << keys;
  }
}

// The city of the last search stays when the next one meets its exchange before any city
// line.
TEST(SearchValues, CityOfTheLastSearchStays) {
  LookupProgram program;
  program.Directory({"#201 A", "  242", "*Town", "#212 B", "  555"});
  program.TypeApart(SearchKeys("212", "555") + "x" + SearchKeys("201", "242"));
  program.Run();
  EXPECT_EQ(program.Rows(), AnswerRows("201", "242", true, "Town", "201 A"));
}

// A city name too long for row 8 starts on row 9 and is partly covered by the area code.
TEST(SearchValues, LongCityNameMovesToTheNextRow) {
  LookupProgram program;
  const std::string city(70, 'C');
  program.Directory({"#201 Area", "*" + city, "  242"});
  program.TypeApart(SearchKeys("201", "242"));
  program.Run();
  std::vector<std::string> rows = AnswerRows("201", "242", true, "", "201 Area");
  rows[7] = "Exchange city:";
  rows[8] = "Area Code: 201 Area" + city.substr(19);
  EXPECT_EQ(program.Rows(), rows);
}

// The report below "Searching.", an empty row, the key wait's prompt; the search screen
// above stays as it was.
TEST(SearchFailure, MissingDirectoryEndsWithTheReportBelowSearching) {
  LookupProgram program;
  program.TypeApart(SearchKeys("201", "242") + "x");
  program.Run();
  EXPECT_EQ(program.ExitStatus(), 255);
  const std::vector<std::string> rows = program.Rows();
  EXPECT_EQ(rows[3], kPrompt);
  EXPECT_EQ(rows[4], "201-242  Searching.");
  EXPECT_TRUE(testing::IsReportRow(rows[5], "File not found")) << rows[5];
  EXPECT_EQ(rows[6], "");
  EXPECT_EQ(rows[7], "Hit any key to return to system");
  EXPECT_EQ(program.console.KeysLeft(), 0u) << "the key wait took the key";
}

TEST(SearchFailure, ReadFailurePartWayEndsWithItsReport) {
  LookupProgram program;
  program.files.Add("voradial.dat", testing::MemoryFiles::Entry{
                                        testing::DirectoryLines({"#201 Area", "*Town", "  555"}),
                                        error::kDeviceIoError, 12, 0});
  program.TypeApart(SearchKeys("201", "242") + "x");
  program.Run();
  EXPECT_EQ(program.ExitStatus(), 255);
  EXPECT_EQ(program.Rows()[4], "201-242  Searching..");
  EXPECT_TRUE(testing::IsReportRow(program.Rows()[5], "Device I/O error")) << program.Rows()[5];
  EXPECT_EQ(program.files.OpenNow(), 0);
}

}  // namespace
}  // namespace voradial
