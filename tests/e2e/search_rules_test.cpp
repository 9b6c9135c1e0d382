// The exchange search and the listing on a real terminal: the key rule on every kind of
// line, the empty codes, long entries, values kept from one action to the next, and when
// the directory file is open.
#include <gtest/gtest.h>

#include <filesystem>

#include "program_session.hpp"
#include "search_rule_cases.hpp"

namespace voradial::e2e {
namespace {

const std::string kFound = "Exchange Found";
const std::string kNotFound = "Exchange not found";
const std::string kConfirmation = "You may reach this exchange through Telvora!";
const std::string kSorry = "We're sorry! That exchange is not currently supported!";

// Runs one search from the menu and waits for its whole answer: the status on row 5 and
// the confirmation at the start of row 10, or the apology on row 8.
bool SearchFor(TerminalSession& session, const std::string& area, const std::string& exchange) {
  if (!WaitForMenu(session)) return false;
  session.Type("1\r");
  if (!session.WaitForText(5, 1, "###")) return false;
  session.Type(area + "\r");
  if (!session.WaitForText(5, 5, "###")) return false;
  session.Type(exchange + "\r");
  return session.WaitFor([&] {
    return (session.TextAt(5, 10, 14) == kFound &&
            session.RowText(10).rfind(kConfirmation, 0) == 0) ||
           (session.TextAt(5, 10, 18) == kNotFound && session.RowText(8, true) == kSorry);
  });
}

class SearchRules : public ::testing::TestWithParam<SearchRuleCase> {};

TEST_P(SearchRules, AnswersAsTheLinesSay) {
  const SearchRuleCase& c = GetParam();
  ScratchDirectory directory;
  std::string bytes;
  for (const std::string& line : c.lines) bytes += line + "\r\n";
  directory.Write("voradial.dat", bytes);
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(SearchFor(session, c.area_code, c.exchange)) << session.Dump();
  if (c.found_line != 0) {
    // A program just started has blanks for the city and the area entry of a last search.
    EXPECT_TRUE(Eventually(session, [&] {
      return session.TextAt(5, 10, 14) == kFound &&
             RowsAre(session, {{8, TrimmedRight("Exchange city: " + c.city.value_or(""))},
                               {9, TrimmedRight("Area Code: " + c.area_entry.value_or(""))}});
    }));
  } else {
    EXPECT_TRUE(Eventually(session, [&] { return session.TextAt(5, 10, 18) == kNotFound; }));
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, SearchRules, ::testing::ValuesIn(TypeableSearchRuleCases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(SearchScreen, ALongAreaEntryMovesToRow10UnderTheConfirmation) {
  ScratchDirectory directory;
  const std::string entry = "201 " + std::string(70, 'E');
  directory.Write("voradial.dat", DirectoryLines({"#" + entry, "*Town", "  242"}));
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(SearchFor(session, "201", "242")) << session.Dump();
  ASSERT_TRUE(ShowsRows(session, {{8, "Exchange city: Town"},
                                  {9, "Area Code:"},
                                  {10, kConfirmation + entry.substr(kConfirmation.size())}}));
}

// A file of line-feed ends is one line: an area-code line, which is not itself searched,
// so nothing in it is found.
TEST(SearchScreen, LineFeedOnlyFileIsOneAreaCodeLine) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", "#201 Area\n*Town\n  242\n");
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(SearchFor(session, "201", "242")) << session.Dump();
  ASSERT_TRUE(ShowsRows(session, {{5, "201-242  " + kNotFound}, {8, kSorry}}));
}

// The listing reads city lines but leaves the search's city alone.
TEST(SearchScreen, TheListingDoesNotSetTheSearchCity) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", DirectoryLines({"#201 Area", "  201", "*Town", "  242"}));
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("2\r");
  ASSERT_TRUE(session.WaitForRowText(9, " 1  Cities Currently Reachable")) << session.Dump();
  session.Type("x");
  // The match is on the second line, before any city line of this pass.
  ASSERT_TRUE(SearchFor(session, "201", "201")) << session.Dump();
  ASSERT_TRUE(ShowsRows(session, {{8, "Exchange city:"}, {9, "Area Code: 201 Area"}}));
}

// The number of open descriptors of the process that name the directory file.
int OpenDirectoryFiles(pid_t pid) {
  int count = 0;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code link_error;
    const auto target = std::filesystem::read_symlink(entry.path(), link_error);
    if (!link_error && target.filename() == "voradial.dat") ++count;
  }
  return count;
}

TEST(DirectoryFileOpen, DuringTheKeyWaitOfEachAnswer) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", DirectoryLines({"#201 Area", "*Town", "  242"}));
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(SearchFor(session, "201", "242")) << session.Dump();
  ASSERT_TRUE(session.Quiet(80ms));
  EXPECT_EQ(OpenDirectoryFiles(session.Pid()), 1);  // found: closed after the key wait
  session.Type("x");
  ASSERT_TRUE(SearchFor(session, "201", "999")) << session.Dump();
  ASSERT_TRUE(session.Quiet(80ms));
  EXPECT_EQ(OpenDirectoryFiles(session.Pid()), 0);  // not found: closed before it
  session.Type("x");
  ASSERT_TRUE(WaitForMenu(session));
  EXPECT_EQ(OpenDirectoryFiles(session.Pid()), 0);
  session.Type("2\r");
  ASSERT_TRUE(session.WaitForRowText(9, " 1  Cities Currently Reachable")) << session.Dump();
  ASSERT_TRUE(session.Quiet(80ms));
  EXPECT_EQ(OpenDirectoryFiles(session.Pid()), 1);  // the listing's total: still open
  session.Type("x");
  ASSERT_TRUE(WaitForMenu(session));
  EXPECT_EQ(OpenDirectoryFiles(session.Pid()), 0);
}

TEST(ListingPause, CtrlCIsJustAKeyThere) {
  ScratchDirectory directory;
  std::string bytes;
  for (int city = 1; city <= 24; ++city) bytes += DirectoryLines({"*City " + std::to_string(city)});
  directory.Write("voradial.dat", bytes);
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("2\r");
  ASSERT_TRUE(session.WaitForRowText(23, "<<< Press Any Key For More >>>")) << session.Dump();
  session.Type("\x03");
  ASSERT_TRUE(session.WaitForRowText(23, " 24  Cities Currently Reachable")) << session.Dump();
  session.Type("\x03");
  ASSERT_TRUE(WaitForMenu(session)) << session.Dump();
  EXPECT_TRUE(session.Running());
}

}  // namespace
}  // namespace voradial::e2e
