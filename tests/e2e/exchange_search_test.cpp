// The exchange search on a real terminal: the fields, the progress dots and the answers.
#include <gtest/gtest.h>

#include "program_session.hpp"

namespace voradial::e2e {
namespace {

const std::string kPrompt = "Enter area code and exchange to search for";
const std::string kFound = "Exchange Found";
const std::string kNotFound = "Exchange not found";
const std::string kSorry = "We're sorry! That exchange is not currently supported!";
const std::string kConfirmation = "You may reach this exchange through Telvora!";

class ExchangeSearch : public ::testing::Test {
 protected:
  void WriteDirectory(const std::string& bytes) { directory_.Write("voradial.dat", bytes); }

  // Starts the program and chooses the search.
  std::unique_ptr<TerminalSession> StartSearch() {
    auto session = std::make_unique<TerminalSession>(ProgramIn(directory_.Path()));
    EXPECT_TRUE(WaitForMenu(*session)) << session->Dump();
    session->Type("1\r");
    EXPECT_TRUE(session->WaitFor([&] {
      return session->RowText(4, true) == kPrompt && session->TextAt(5, 1, 3) == "###";
    })) << session->Dump();
    return session;
  }

  // Types both codes with Enter after each and waits for the whole answer: the status on
  // row 5 and the confirmation on row 10, or the apology on row 8.
  static bool Search(TerminalSession& session, const std::string& area,
                     const std::string& exchange) {
    session.Type(area + "\r");
    if (!session.WaitForText(5, 5, "###")) return false;
    session.Type(exchange + "\r");
    return session.WaitFor([&] {
      return (session.TextAt(5, 10, 14) == kFound && session.RowText(10, true) == kConfirmation) ||
             (session.TextAt(5, 10, 18) == kNotFound && session.RowText(8, true) == kSorry);
    });
  }

  ScratchDirectory directory_;
};

const std::string kTwoAreas = DirectoryLines({
    "#201 New Jersey",
    "*Jersey City, NJ",
    "  200 216 217",
    "*Fort Lee, NJ",
    "  224 242",
    "#212 New York",
    "*Manhattan, NY",
    "  555 600",
});

TEST_F(ExchangeSearch, FoundScreenShowsCityAndAreaEntry) {
  WriteDirectory(kTwoAreas);
  auto session = StartSearch();
  ASSERT_TRUE(Search(*session, "201", "242")) << session->Dump();
  const Rows rows = {
      {4, kPrompt},
      {6, ""},
      {7, ""},
      {8, "Exchange city: Fort Lee, NJ"},
      {9, "Area Code: 201 New Jersey"},
      {10, kConfirmation},
      {11, ""},
  };
  ASSERT_TRUE(Eventually(*session, [&] {
    return session->TextAt(5, 1, 56) == "201-242  " + kFound + std::string(33, ' ') &&
           RowsAre(*session, rows) && !session->CursorVisible() && session->BackgroundAt(8, 1) == 1;
  }));
  session->Type(" ");
  const auto rows_below_blank = [&] {
    for (int row = 8; row <= 25; ++row) {
      if (!RowIsBlankGreyOnBlue(*session, row)) return false;
    }
    return true;
  };
  ASSERT_TRUE(Eventually(*session, [&] { return MenuAsks(*session) && rows_below_blank(); }));
}

TEST_F(ExchangeSearch, NotFoundScreenAfterTheDots) {
  WriteDirectory(kTwoAreas);
  auto session = StartSearch();
  ASSERT_TRUE(Search(*session, "201", "999")) << session->Dump();
  ASSERT_TRUE(Eventually(*session, [&] {
    return session->TextAt(5, 1, 58) == "201-999  " + kNotFound + std::string(31, ' ') &&
           RowsAre(*session, {{8, kSorry}, {9, ""}});
  }));
  session->Type("\x1b[A");  // a key without a character ends the wait as well
  ASSERT_TRUE(WaitForMenu(*session)) << session->Dump();
}

TEST_F(ExchangeSearch, ADotForEveryAreaCodeLineReadRunningOnToTheNextRow) {
  std::string bytes;
  for (int code = 300; code < 370; ++code)
    bytes += DirectoryLines({"#" + std::to_string(code), "*City", "  100"});
  WriteDirectory(bytes);
  auto session = StartSearch();
  session->Type("301\r");
  ASSERT_TRUE(session->WaitForText(5, 5, "###"));
  session->Type("\r");  // the empty exchange is found on the keyed line itself
  // Only two area-code lines were read: "Searching.." was overwritten by the status.
  ASSERT_TRUE(
      ShowsRows(*session, {{5, "301-     " + kFound}, {9, "Area Code: 301"}, {10, kConfirmation}}));
  session->Type("x");
  ASSERT_TRUE(WaitForMenu(*session));

  // Not found: 70 dots, 61 of them after "Searching." on row 5, 9 on row 6.
  session->Type("1\r");
  ASSERT_TRUE(session->WaitForText(5, 1, "###"));
  session->Type("999\r000\r");
  ASSERT_TRUE(Eventually(*session, [&] {
    return session->TextAt(5, 10, 18) == kNotFound &&
           session->TextAt(5, 59, 22) == std::string(22, '.') &&
           RowsAre(*session, {{6, std::string(9, '.')}, {8, kSorry}});
  }));
}

// An area-code line is the heading of its area: the code in it is not an exchange listed
// under it, so the area code typed as its own exchange is not found there, and one listed
// under its heading is answered with its own city.
TEST_F(ExchangeSearch, AnAreaCodeLineIsNotSearchedForTheExchange) {
  WriteDirectory(DirectoryLines({"#201 New Jersey", "*Jersey City, NJ", "  200 216",
                                 "#310 Area 310", "*California", "  310"}));
  auto session = StartSearch();
  ASSERT_TRUE(Search(*session, "201", "201")) << session->Dump();
  ASSERT_TRUE(ShowsRows(*session, {{8, kSorry}}));
  session->Type("x");
  ASSERT_TRUE(WaitForMenu(*session));
  session->Type("1\r");
  ASSERT_TRUE(session->WaitForText(5, 1, "###"));
  ASSERT_TRUE(Search(*session, "310", "310")) << session->Dump();
  ASSERT_TRUE(
      ShowsRows(*session, {{8, "Exchange city: California"}, {9, "Area Code: 310 Area 310"}}));
}

TEST_F(ExchangeSearch, AnExchangeOfAnotherAreaCodeIsNotReachable) {
  WriteDirectory(kTwoAreas);
  auto session = StartSearch();
  // 555 is an exchange of 212 only: matching for 201 ends at "#212".
  ASSERT_TRUE(Search(*session, "201", "555")) << session->Dump();
  ASSERT_TRUE(Eventually(*session, [&] { return session->TextAt(5, 10, 18) == kNotFound; }));
  session->Type("x");
  ASSERT_TRUE(WaitForMenu(*session));
  session->Type("1\r");
  ASSERT_TRUE(session->WaitForText(5, 1, "###"));
  ASSERT_TRUE(Search(*session, "212", "555")) << session->Dump();
  ASSERT_TRUE(ShowsRows(*session, {{8, "Exchange city: Manhattan, NY"}}));
}

TEST_F(ExchangeSearch, AnAreaCodeKeyedAgainLaterStartsMatchingAgain) {
  WriteDirectory(DirectoryLines({"#201 North", "*Alpha", "  100", "#212 Other", "*Beta", "  300",
                                 "#201 South", "*Gamma", "  300"}));
  auto session = StartSearch();
  ASSERT_TRUE(Search(*session, "201", "300")) << session->Dump();
  ASSERT_TRUE(ShowsRows(*session, {{8, "Exchange city: Gamma"}, {9, "Area Code: 201 South"}}));
}

TEST_F(ExchangeSearch, TheFieldsIgnoreOtherKeysAndBackspaceClearsTheField) {
  WriteDirectory(kTwoAreas);
  auto session = StartSearch();
  session->Type("2a \t\x1b[A\x1bOP\x03");
  session->Type("0");
  ASSERT_TRUE(Eventually(
      *session, [&] { return session->TextAt(5, 1, 3) == "20#" && !session->CursorVisible(); }));
  session->Type("\x7f");  // Backspace clears the whole field
  ASSERT_TRUE(session->WaitForText(5, 1, "###")) << session->Dump();
  session->Type("2015");  // the fourth digit is ignored in a full field
  ASSERT_TRUE(session->WaitForText(5, 1, "201")) << session->Dump();
  session->Type("\x1b");  // so is Escape
  ASSERT_TRUE(session->Quiet(150ms));
  EXPECT_EQ(session->RowText(4, true), kPrompt);
  session->Type("\r-,.\r");
  ASSERT_TRUE(Eventually(*session, [&] {
    return session->TextAt(5, 1, 7) == "201--,." && session->TextAt(5, 10, 18) == kNotFound &&
           session->RowText(8, true) == kSorry;
  }));
}

TEST_F(ExchangeSearch, EscapeInEitherFieldGoesBackToTheMenu) {
  WriteDirectory(kTwoAreas);
  auto session = StartSearch();
  session->Type("2\x1b");
  ASSERT_TRUE(Eventually(*session, [&] {
    return MenuAsks(*session) &&
           session->RowText(4, true) == "    1) Search For Area Code And Exchange";
  }));
  session->Type("1\r201\r");
  ASSERT_TRUE(session->WaitForText(5, 5, "###")) << session->Dump();
  session->Type("\x1b");
  ASSERT_TRUE(Eventually(*session, [&] {
    return MenuAsks(*session) &&
           session->RowText(5, true) == "    2) Display List Of Reachable Cities";
  }));
}

TEST_F(ExchangeSearch, AKeyTypedDuringTheReadingEndsTheResultWait) {
  std::string bytes = DirectoryLines({"#201 Big"});
  for (int line = 0; line < 200000; ++line) bytes += "*Somewhere\r\n";
  bytes += DirectoryLines({"  777"});
  WriteDirectory(bytes);
  auto session = StartSearch();
  session->Type("201\r777\r");
  session->Type("x");  // while the directory is read: it ends the wait of the answer
  ASSERT_TRUE(Eventually(
      *session,
      [&] {
        return MenuAsks(*session) &&
               session->RowText(4, true) == "    1) Search For Area Code And Exchange";
      },
      20000ms));
}

TEST_F(ExchangeSearch, ALongCityNameMovesToTheNextRowAndIsOverwritten) {
  const std::string name(70, 'N');
  WriteDirectory(DirectoryLines({"#201 Long", "*" + name, "  242"}));
  auto session = StartSearch();
  ASSERT_TRUE(Search(*session, "201", "242")) << session->Dump();
  ASSERT_TRUE(
      ShowsRows(*session, {{8, "Exchange city:"}, {9, "Area Code: 201 Long" + name.substr(19)}}));
}

TEST_F(ExchangeSearch, AMissingDirectoryEndsWithTheReport) {
  auto session = StartSearch();
  session->Type("201\r242\r");
  ASSERT_TRUE(Eventually(*session, [&] {
    return RowsAre(*session, {{5, "201-242  Searching."}, {7, ""}, {8, kHitAnyKey}}) &&
           IsReportRow(session->RowText(6, true), "File not found") &&
           session->ForegroundAt(6, 1) == 7 && session->BackgroundAt(6, 1) == 1;
  }));
  ASSERT_TRUE(session->Quiet(200ms));
  session->Type("\x1bOP");  // F1
  ASSERT_TRUE(session->WaitForExit()) << session->Dump();
  EXPECT_EQ(session->ExitStatus(), 255);
  EXPECT_TRUE(session->CursorVisible());
  EXPECT_EQ(session->CursorRow(), 9);
}

}  // namespace
}  // namespace voradial::e2e
