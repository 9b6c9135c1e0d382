// Directory files with odd content, read by the real program: the line ends, the
// end-of-file mark, NUL bytes, very long lines, and files that are no files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "program_session.hpp"

namespace voradial::e2e {
namespace {

std::string Total(int count) {
  return " " + std::to_string(count) + "  Cities Currently Reachable";
}

struct ListingCase {
  const char* name;
  std::string bytes;              // the whole directory file
  std::vector<std::string> rows;  // rows 8, 9, ... as the listing leaves them, the total last
};

void PrintTo(const ListingCase& c, std::ostream* out) { *out << c.name; }

class OddDirectoryListing : public ::testing::TestWithParam<ListingCase> {};

TEST_P(OddDirectoryListing, ListsTheCityLinesAsTheLineRulesCutThem) {
  const ListingCase& c = GetParam();
  ScratchDirectory directory;
  directory.Write("voradial.dat", c.bytes);
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("2\r");
  Rows listing;
  for (std::size_t i = 0; i < c.rows.size(); ++i) listing[8 + static_cast<int>(i)] = c.rows[i];
  listing[8 + static_cast<int>(c.rows.size())] = "";
  ASSERT_TRUE(ShowsRows(session, listing));
  session.Type("x");
  EXPECT_TRUE(WaitForMenu(session)) << session.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    Files, OddDirectoryListing,
    ::testing::Values(
        ListingCase{"EmptyFile", "", {Total(0)}},
        ListingCase{"EndMarkFirst", "\x1a*A\r\n*B\r\n", {Total(0)}},
        ListingCase{"EndMarkInsideALine",
                    "*A\x1a"
                    "B\r\n*C\r\n",
                    {"A", Total(1)}},
        ListingCase{"EndMarkAfterTheLastLineEnd", "*A\r\n\x1a", {"A", Total(1)}},
        ListingCase{"NulIsDropped", std::string("*A\0B\r\n", 6), {"AB", Total(1)}},
        ListingCase{"LoneCarriageReturns", "*A\r*B\r", {"A", "B", Total(2)}},
        ListingCase{"CarriageReturnTwiceThenLineFeed", "*A\r\r\n*B", {"A", "B", Total(2)}},
        ListingCase{"EmptyFirstLine", "\r\n*A\r\n", {"A", Total(1)}},
        // One line: the line feeds are characters of the name, and each is a line end
        // on the screen.
        ListingCase{"LineFeedsOnly", "*A\n*B\n", {"A", "*B", "", Total(1)}},
        ListingCase{"CarriageReturnAfterALineFeedIsData", "*A\n\rB\r\n", {"A", "", "B", Total(1)}},
        ListingCase{"LastLineWithoutALineEnd", "#201\r\n*Last", {"Last", Total(1)}},
        ListingCase{"LongestLine",
                    "*" + std::string(32765, 'w') + "\r\n",
                    {std::string(79, 'w'), Total(1)}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct FailureCase {
  const char* name;
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class UnreadableDirectory : public ::testing::TestWithParam<FailureCase> {};

// A line too long for a text, and a directory where the file should be.
TEST_P(UnreadableDirectory, EndsWithTheReport) {
  const FailureCase& c = GetParam();
  ScratchDirectory directory;
  const std::string name = c.name;
  if (name == "LineTooLong") {
    directory.Write("voradial.dat", "*" + std::string(32766, 'w') + "\r\n");
  } else {
    std::filesystem::create_directory(directory.Path() + "/voradial.dat");
  }
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("2\r");
  ASSERT_TRUE(Eventually(session, [&] {
    return IsReportRow(session.RowText(9, true), c.message) &&
           session.RowText(11, true) == kHitAnyKey;
  }));
  ASSERT_TRUE(session.Quiet(250ms));
  session.Type("x");
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 255);
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadableDirectory,
                         ::testing::Values(FailureCase{"LineTooLong", "Illegal function call"},
                                           FailureCase{"DirectoryOfThatName",
                                                       "Path/File access error"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// City names of arbitrary bytes (control codes that clear the screen, move the cursor
// or ring the bell among them) are listed and counted, and the program goes on.
TEST(GarbageDirectory, EveryCityLineIsCountedAndTheMenuComesBack) {
  std::string bytes;
  int cities = 0;
  unsigned state = 12345;
  for (int line = 0; line < 300; ++line) {
    state = state * 1103515245u + 12345u;
    const bool city = (state >> 16) % 3 == 0;
    if (city) {
      bytes += '*';
      ++cities;
    }
    const int length = static_cast<int>((state >> 8) % 60);
    for (int i = 0; i < length; ++i) {
      state = state * 1103515245u + 12345u;
      char byte = static_cast<char>((state >> 16) & 0xFF);
      // No line end, end mark, NUL or line feed inside: the lines stay as generated.
      if (byte == '\r' || byte == '\n' || byte == '\x1a' || byte == '\0') byte = 'g';
      if (i == 0 && !city && byte == '*') byte = 'g';
      bytes += byte;
    }
    bytes += "\r\n";
  }
  ASSERT_GT(cities, 24);
  ScratchDirectory directory;
  directory.Write("voradial.dat", bytes);
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("2\r");
  const std::string total = Total(cities);
  for (int page = 0; page < cities / 24; ++page) {
    ASSERT_TRUE(session.WaitForScreenText("<<< Press Any Key For More >>>")) << page << "\n"
                                                                             << session.Dump();
    ASSERT_TRUE(session.Quiet(50ms));
    session.Type(" ");
  }
  ASSERT_TRUE(session.WaitForScreenText(total)) << session.Dump();
  session.Type(" ");
  ASSERT_TRUE(WaitForMenu(session)) << session.Dump();
  EXPECT_TRUE(session.Running());
}

TEST(DirectoryFileName, FoundInCapitals) {
  ScratchDirectory directory;
  directory.Write("VORADIAL.DAT", DirectoryLines({"*Capital Town"}));
  TerminalSession session(ProgramIn(directory.Path()));
  ASSERT_TRUE(WaitForMenu(session));
  session.Type("2\r");
  ASSERT_TRUE(ShowsRows(session, {{8, "Capital Town"}, {9, Total(1)}}));
}

}  // namespace
}  // namespace voradial::e2e
