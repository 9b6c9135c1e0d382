// The reachable-cities listing on a real terminal: names below the menu, the pauses and
// the total.
#include <gtest/gtest.h>

#include "program_session.hpp"

namespace voradial::e2e {
namespace {

const std::string kMore = "<<< Press Any Key For More >>>";

std::string Cities(int count) {
  std::string bytes = DirectoryLines({"#201 Area"});
  for (int city = 1; city <= count; ++city) {
    bytes += DirectoryLines({"*City " + std::to_string(city), "  200 300"});
  }
  return bytes;
}

std::string Total(int count) { return " " + std::to_string(count) + "  Cities Currently Reachable"; }

class CitiesListing : public ::testing::Test {
 protected:
  std::unique_ptr<TerminalSession> StartListing(const std::string& directory_bytes) {
    directory_.Write("voradial.dat", directory_bytes);
    auto session = std::make_unique<TerminalSession>(ProgramIn(directory_.Path()));
    EXPECT_TRUE(WaitForMenu(*session)) << session->Dump();
    session->Type("2\r");
    return session;
  }
  ScratchDirectory directory_;
};

TEST_F(CitiesListing, NoCitiesGivesOnlyTheTotal) {
  auto session = StartListing(DirectoryLines({"#201 Area", "  200"}));
  ASSERT_TRUE(session->WaitForRowText(8, Total(0))) << session->Dump();
  EXPECT_EQ(session->RowText(7, true), "         Your Choice  ? 2");
  EXPECT_EQ(session->RowText(9, true), "");
  session->Type("q");
  ASSERT_TRUE(WaitForMenu(*session)) << session->Dump();
  for (int row = 8; row <= 25; ++row) EXPECT_TRUE(RowIsBlankGreyOnBlue(*session, row)) << row;
}

// Each line end on row 24 scrolls rows 1 to 24, so a name or prompt just printed stands on
// row 23 and row 24 is blank.
TEST_F(CitiesListing, TwentyFourCitiesPauseOnceThenShowTheTotal) {
  auto session = StartListing(Cities(24));
  ASSERT_TRUE(session->WaitForRowText(23, kMore)) << session->Dump();
  EXPECT_EQ(session->RowText(22, true), "City 24");
  EXPECT_EQ(session->RowText(1, true), "City 3");
  EXPECT_TRUE(RowIsBlankGreyOnBlue(*session, 24));
  EXPECT_TRUE(RowIsBlankGreyOnBlue(*session, 25));
  ASSERT_TRUE(session->Quiet(150ms));
  EXPECT_EQ(session->RowText(23, true), kMore);
  session->Type("\x1b[B");  // a key without a character goes on as well
  ASSERT_TRUE(session->WaitForRowText(23, Total(24))) << session->Dump();
  EXPECT_EQ(session->RowText(22, true), kMore);
  EXPECT_TRUE(RowIsBlankGreyOnBlue(*session, 25));
  ASSERT_TRUE(session->Quiet(150ms));
  ASSERT_TRUE(session->Running());
  session->Type(" ");
  ASSERT_TRUE(WaitForMenu(*session)) << session->Dump();
}

TEST_F(CitiesListing, TwentyFiveCitiesShowTheLastAfterThePause) {
  auto session = StartListing(Cities(25));
  ASSERT_TRUE(session->WaitForRowText(23, kMore)) << session->Dump();
  session->Type("x");
  ASSERT_TRUE(session->WaitForRowText(23, Total(25))) << session->Dump();
  EXPECT_EQ(session->RowText(22, true), "City 25");
  EXPECT_EQ(session->RowText(21, true), kMore);
}

TEST_F(CitiesListing, ThirtyCitiesFromRow8ScrollTheMenuAway) {
  auto session = StartListing(Cities(30));
  ASSERT_TRUE(session->WaitForRowText(23, kMore)) << session->Dump();
  for (int row = 1; row <= 22; ++row) EXPECT_EQ(session->RowText(row, true), "City " + std::to_string(row + 2)) << row;
  session->Type("x");
  ASSERT_TRUE(session->WaitForRowText(23, Total(30))) << session->Dump();
  for (int city = 25; city <= 30; ++city) EXPECT_EQ(session->RowText(city - 8, true), "City " + std::to_string(city));
  EXPECT_EQ(session->RowText(16, true), kMore);
  EXPECT_TRUE(RowIsBlankGreyOnBlue(*session, 24));
  EXPECT_TRUE(RowIsBlankGreyOnBlue(*session, 25));
}

TEST_F(CitiesListing, NamesAreCutAfterColumn80AndKeepLeadingBlanks) {
  auto session = StartListing(DirectoryLines({"*", "*   ", "*  Indented  ", "*" + std::string(79, 'L') + "cut", "#201"}));
  ASSERT_TRUE(session->WaitForRowText(12, Total(4))) << session->Dump();
  EXPECT_EQ(session->RowText(8, true), "");
  EXPECT_EQ(session->RowText(9, true), "");
  EXPECT_EQ(session->RowText(10, true), "  Indented");
  EXPECT_EQ(session->RowText(11, true), std::string(79, 'L'));
}

TEST_F(CitiesListing, AMissingDirectoryLeavesAnEmptyRowBeforeTheReport) {
  ScratchDirectory empty;
  TerminalSession session(ProgramIn(empty.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("2\r");
  ASSERT_TRUE(session.WaitForRowText(11, kHitAnyKey)) << session.Dump();
  EXPECT_EQ(session.RowText(8, true), "");
  EXPECT_TRUE(IsReportRow(session.RowText(9, true), "File not found")) << session.Dump();
  EXPECT_EQ(session.RowText(10, true), "");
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
    ASSERT_TRUE(session.WaitForScreenText(kHitAnyKey)) << session.Dump();
    const auto at = session.FindText("File not found");
    ASSERT_TRUE(at.has_value());
    rows[choice] = session.RowText(at->first, true);
  }
  EXPECT_NE(rows[0], rows[1]);
}

}  // namespace
}  // namespace voradial::e2e
