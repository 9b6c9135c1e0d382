// The reachable-cities listing on a real terminal: names below the menu, the pauses and
// the total.
#include <gtest/gtest.h>

#include "program_session.hpp"

namespace voradial::e2e {
namespace {

const std::string kMore = "<<< Press Any Key For More >>>";

// Every city is followed by a line of exchanges, which the listing has to pass over: Cities(24)
// has 49 lines but 24 names.
std::string Cities(int count) {
  std::string bytes = DirectoryLines({"#201 Area"});
  for (int city = 1; city <= count; ++city) {
    bytes += DirectoryLines({"*City " + std::to_string(city), "  200 300"});
  }
  return bytes;
}

// The number has one blank before it and two after it, as in " 24  Cities Currently Reachable".
std::string Total(int count) {
  return " " + std::to_string(count) + "  Cities Currently Reachable";
}

class CitiesListing : public ::testing::Test {
 protected:
  // The file has to be in place before the program is started in that directory. The check is an
  // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  std::unique_ptr<TerminalSession> StartListing(const std::string& directory_bytes) {
    directory_.Write("voradial.dat", directory_bytes);
    auto session = std::make_unique<TerminalSession>(ProgramIn(directory_.Path()));
    EXPECT_TRUE(WaitForMenu(*session)) << session->Dump();
    session->Type("2\r");
    return session;
  }
  // Belongs to the fixture, so it outlives the session held by the test body.
  ScratchDirectory directory_;
};

TEST_F(CitiesListing, NoCitiesGivesOnlyTheTotal) {
  auto session = StartListing(DirectoryLines({"#201 Area", "  200"}));
  ASSERT_TRUE(ShowsRows(*session, {{7, "         Your Choice  ? 2"}, {8, Total(0)}, {9, ""}}));
  session->Type("q");
  // Rows 8 to 25 are everything below the menu's prompt, so this holds once no trace of the
  // listing is left.
  const auto rows_below_blank = [&] {
    for (int row = 8; row <= 25; ++row) {
      if (!RowIsBlankGreyOnBlue(*session, row)) return false;
    }
    return true;
  };
  ASSERT_TRUE(Eventually(*session, [&] { return MenuAsks(*session) && rows_below_blank(); }));
}

// Each line end on row 24 scrolls rows 1 to 24, so a name or prompt just printed stands on
// row 23 and row 24 is blank.
TEST_F(CitiesListing, TwentyFourCitiesPauseOnceThenShowTheTotal) {
  // Names start on row 8. When City 24 has been printed it stands on row 23, and the prompt's line
  // end pushes it to row 22; City n is then on row n - 2, which puts City 3 on row 1.
  auto session = StartListing(Cities(24));
  const auto bottom_blank = [&] {
    return RowIsBlankGreyOnBlue(*session, 24) && RowIsBlankGreyOnBlue(*session, 25);
  };
  ASSERT_TRUE(Eventually(*session, [&] {
    return RowsAre(*session, {{1, "City 3"}, {22, "City 24"}, {23, kMore}}) && bottom_blank();
  }));
  ASSERT_TRUE(session->Quiet(150ms));
  // Looked at again after a silence: the prompt has to stay until a key comes.
  EXPECT_EQ(session->RowText(23, true), kMore);
  session->Type("\x1b[B");  // a key without a character goes on as well
  ASSERT_TRUE(Eventually(*session, [&] {
    return RowsAre(*session, {{22, kMore}, {23, Total(24)}}) && bottom_blank();
  }));
  ASSERT_TRUE(session->Quiet(150ms));
  // The total is followed by a key wait of its own, so the program must still be there, and one
  // more key leads back to the menu.
  ASSERT_TRUE(session->Running());
  session->Type(" ");
  ASSERT_TRUE(WaitForMenu(*session)) << session->Dump();
}

// One name more than fits before the pause. City 25 and the total each scroll the screen by a row,
// which takes the prompt from row 23 to row 21.
TEST_F(CitiesListing, TwentyFiveCitiesShowTheLastAfterThePause) {
  auto session = StartListing(Cities(25));
  ASSERT_TRUE(session->WaitForRowText(23, kMore)) << session->Dump();
  session->Type("x");
  ASSERT_TRUE(ShowsRows(*session, {{21, kMore}, {22, "City 25"}, {23, Total(25)}}));
}

TEST_F(CitiesListing, ThirtyCitiesFromRow8ScrollTheMenuAway) {
  auto session = StartListing(Cities(30));
  Rows first_page{{23, kMore}};
  for (int row = 1; row <= 22; ++row) first_page[row] = "City " + std::to_string(row + 2);
  ASSERT_TRUE(ShowsRows(*session, first_page));
  // Six names and the total follow without a second pause. These seven lines move the prompt from
  // row 23 to row 16, so City 25 lands on row 17 (25 - 8) and City 30 on row 22.
  session->Type("x");
  Rows last_page{{16, kMore}, {23, Total(30)}};
  for (int city = 25; city <= 30; ++city) last_page[city - 8] = "City " + std::to_string(city);
  ASSERT_TRUE(Eventually(*session, [&] {
    return RowsAre(*session, last_page) && RowIsBlankGreyOnBlue(*session, 24) &&
           RowIsBlankGreyOnBlue(*session, 25);
  }));
}

TEST_F(CitiesListing, NamesAreCutAfterColumn80AndKeepLeadingBlanks) {
  // The star counts as column 1, so 79 characters of the name are left of 80 and "cut" is dropped.
  // The two blank names still take a row each and count towards the total of 4, while the "#201"
  // line does not count.
  auto session = StartListing(
      DirectoryLines({"*", "*   ", "*  Indented  ", "*" + std::string(79, 'L') + "cut", "#201"}));
  ASSERT_TRUE(ShowsRows(
      *session,
      {{8, ""}, {9, ""}, {10, "  Indented"}, {11, std::string(79, 'L')}, {12, Total(4)}}));
}

TEST_F(CitiesListing, AMissingDirectoryLeavesAnEmptyRowBeforeTheReport) {
  ScratchDirectory empty;
  TerminalSession session(ProgramIn(empty.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("2\r");
  ASSERT_TRUE(Eventually(session, [&] {
    return RowsAre(session, {{8, ""}, {10, ""}, {11, kHitAnyKey}}) &&
           IsReportRow(session.RowText(9, true), "File not found");
  }));
  ASSERT_TRUE(session.Quiet(300ms));  // keys typed during the short pause are dropped
  session.Type("x");
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 255);
}

TEST_F(CitiesListing, TheSearchAndTheListingNameTheirOpensApart) {
  ScratchDirectory empty;
  std::string rows[2];
  for (int choice = 0; choice < 2; ++choice) {
    TerminalSession session(ProgramIn(empty.Path()));
    ASSERT_TRUE(WaitForMenu(session));
    session.Type(choice == 0 ? "1\r201\r242\r" : "2\r");
    // Declared outside the lambda so that the row found by the successful poll can still be read
    // afterwards. The report is searched for by its text because the two choices reach it from
    // different screens.
    std::optional<std::pair<int, int>> at;
    ASSERT_TRUE(Eventually(session, [&] {
      at = session.FindText("File not found");
      return at.has_value() && IsReportRow(session.RowText(at->first, true), "File not found") &&
             session.RowText(at->first + 2, true) == kHitAnyKey;
    }));
    rows[choice] = session.RowText(at->first, true);
  }
  // The same file is missing both times, so the rows can differ only in how the report tells one
  // open from the other.
  EXPECT_NE(rows[0], rows[1]);
}

}  // namespace
}  // namespace voradial::e2e
