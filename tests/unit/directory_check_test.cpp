// The check of a directory file: one small file per finding code, with the places an
// editor shows; the same findings whatever pieces the file is read in; the limit of
// findings per code; and the answers quoted agreeing with the search's own.
#include "app/directory_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/exchange_search.hpp"
#include "app/search_question.hpp"
#include "bytes_file.hpp"
#include "memory_files.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/runtime.hpp"
#include "runtime/silent_console.hpp"

namespace voradial {
namespace {

// Keeps what the check writes: "LINE:COLUMN code" per finding, the messages, the rest.
class KeptReport : public AnswerSink {
 public:
  // Writes the start place and the code's name in the form of CheckCase::expected, such as 3:7
  // bad-exchange, and keeps the finding itself for its message and its end.
  void CheckFinding(std::string_view, const Finding& finding) override {
    places.push_back(std::to_string(finding.start.line) + ":" +
                     std::to_string(finding.start.column) + " " +
                     std::string(KindOfFinding(finding.code).name));
    findings.push_back(finding);
  }
  // Keeps the code's name and the count left out, such as bad-exchange 3. The tests also hold the
  // check to not calling this for a code with nothing left out.
  void FindingsNotShown(std::string_view, FindingCode code, std::uint64_t count) override {
    more.push_back(std::string(KindOfFinding(code).name) + " " + std::to_string(count));
  }
  void FileSummary(const CheckSummary& written) override { summary = written; }

  std::vector<std::string> places;
  // Read after Check has returned and its BytesFile is gone, so a copied Finding has to stay
  // readable without the file.
  std::vector<Finding> findings;
  std::vector<std::string> more;
  CheckSummary summary;
};

// Runs the check over bytes held in memory and hands back what it reported. The default piece of
// 1,048,576 bytes is larger than any file of the two case tables, so cuts inside those files have
// to be asked for with a smaller piece.
KeptReport Check(const std::string& bytes, std::size_t piece = 1 << 20,
                 std::size_t limit = kDefaultMaxFindings) {
  testing::BytesFile file(bytes, piece);
  KeptReport report;
  CheckDirectoryFile(file, "voradial.dat", limit, report);
  return report;
}

// Ends each line with CR LF. A line feed inside one of the strings therefore stays a lone one, as
// in the LfLineEnd case.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

struct CheckCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> expected;  // "LINE:COLUMN code", in file order
};

// GoogleTest prints a parameter through this, which keeps files of up to some 44,000 bytes out of
// its output.
void PrintTo(const CheckCase& given, std::ostream* out) { *out << given.name; }

class FindingCodes : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FindingCodes, AreFoundWhereAnEditorShowsThem) {
  const CheckCase& given = GetParam();
  EXPECT_EQ(Check(given.bytes).places, given.expected);
}

// Lines, pieces and places do not depend on where the reads cut the file.
TEST_P(FindingCodes, DoNotDependOnThePiecesTheFileIsReadIn) {
  const CheckCase& given = GetParam();
  // Pieces of 1 byte cut every CR LF and the three-byte mark apart, and the other sizes put the
  // cuts at shifting places.
  for (const std::size_t piece : {1, 2, 3, 7, 64}) {
    const KeptReport report = Check(given.bytes, piece);
    EXPECT_EQ(report.places, given.expected) << "pieces of " << piece;
    EXPECT_EQ(report.summary.counts.lines, Check(given.bytes).summary.counts.lines)
        << "pieces of " << piece;
  }
}

const std::string kLong(90, 'x');

std::string Repeated(const std::string& text, int times) {
  std::string all;
  for (int time = 0; time < times; ++time) all += text;
  return all;
}

// Lines and columns count from 1, so in AnsweredElsewhere the 555 of the last line stands at 5:3
// and the repeated 216 at 5:7. Strings that hold a NUL byte carry their length, because a plain
// literal would end at it. Literals are split after some escapes so that the next letters or
// digits are not taken into the escape: \x82 followed by al would otherwise read the a as a hex
// digit. Two findings can share a place, as in ASingleLoneLineFeed.
INSTANTIATE_TEST_SUITE_P(
    Check, FindingCodes,
    ::testing::Values(
        CheckCase{"Clean",
                  Lines({"#201 New Jersey", "*Jersey City, NJ", "  200 216", "*Hoboken, NJ",
                         "  555", "#212 New York", "*Manhattan, NY", "  300 301"}),
                  {}},
        CheckCase{"CleanWithCtrlZAtTheEnd", Lines({"#201 NJ", "*City", "  200"}) + "\x1a", {}},
        CheckCase{"CleanWithLoneCarriageReturns", "#201 NJ\r*City\r  200 216\r", {}},
        CheckCase{"LfLineEnd",
                  Lines({"#201 New Jersey", "*Jersey City, NJ", "  216", "  200\n  217"}),
                  {"4:3 bad-exchange", "4:6 lf-line-end"}},
        CheckCase{"EarlyEnd",
                  Lines({"#201 NJ", "*City", "  200"}) + "\x1a" + Lines({"*Town", "  555"}),
                  {"4:1 early-end"}},
        CheckCase{"OverLongLine",
                  Lines({"#201 NJ", "*City", "  200", "  " + std::string(33000, '2'), "*Town"}),
                  {"4:1 over-long-line"}},
        CheckCase{"OverLongLineOfLineFeeds",
                  "#201 NJ\n" +
                      Repeated(std::string("  200 2\0"
                                           "16\n",
                                           11),
                               4000) +
                      "\r\n*City\r\n  300\r\n\x1a",
                  {"1:1 over-long-line", "1:8 lf-line-end"}},
        CheckCase{"AnsweredElsewhere",
                  Lines({"#201 New Jersey", "*Jersey City, NJ", "  200 216", "*Hoboken, NJ",
                         "  555 216"}),
                  {"5:7 answered-elsewhere"}},
        CheckCase{"AnsweredByACityName",
                  Lines({"#201 NJ", "*Route 555 Town", "  200", "*Other", "  555"}),
                  {"5:3 answered-elsewhere"}},
        CheckCase{"NoCity",
                  Lines({"#201 NJ", "*City", "  200", "#212 NY", "  300", "*Manhattan", "  301"}),
                  {"5:3 no-city"}},
        CheckCase{"KeyedLine",
                  Lines({"#201 NJ", "*City", "  200", "#212 NY", "*201 Main St", "  300"}),
                  {"5:2 keyed-line"}},
        CheckCase{"KeyedBeforeItsAreaCodeLine",
                  Lines({"#212 NY", "*201 Main St", "  300", "#201 NJ", "*City", "  200"}),
                  {"2:2 keyed-line"}},
        CheckCase{"LongLine", Lines({"#201 NJ", "*" + kLong, "  200"}), {"2:81 long-line"}},
        CheckCase{"BadAreaCode", Lines({"#20 Short", "*City", "  200"}), {"1:2 bad-area-code"}},
        CheckCase{"BadExchange",
                  Lines({"#201 NJ", "*City", "  200 2161 2x"}),
                  {"3:7 bad-exchange", "3:12 bad-exchange"}},
        CheckCase{"DuplicateArea",
                  Lines({"#201 NJ", "*City", "  200", "#201 NJ again", "*Town", "  300"}),
                  {"4:1 duplicate-area"}},
        CheckCase{"DuplicateExchange",
                  Lines({"#201 NJ", "*City", "  200 216", "  216"}),
                  {"4:3 duplicate-exchange"}},
        CheckCase{"DuplicateCity",
                  Lines({"#201 NJ", "*City", "  200", "*City", "  216"}),
                  {"4:1 duplicate-city"}},
        CheckCase{"EmptyCity", Lines({"#201 NJ", "*City", "*Town", "  200"}), {"2:1 empty-city"}},
        CheckCase{"EmptyArea", Lines({"#201 NJ", "#212 NY", "*City", "  200"}), {"1:1 empty-area"}},
        CheckCase{"ControlByte",
                  Lines({"#201 NJ", "*Ci\x07ty",
                         std::string("  2\0"
                                     "00",
                                     6)}),
                  {"2:4 control-byte", "3:4 control-byte"}},
        CheckCase{"TrailingTab", Lines({"#201 NJ", "*City\t", "  200"}), {"2:6 trailing-tab"}},
        CheckCase{"ByteOrderMark",
                  "\xef\xbb\xbf" + Lines({"#201 NJ", "*City", "  200"}),
                  {"1:1 byte-order-mark", "3:3 no-area-code"}},
        CheckCase{"ByteOrderMarkAfterTheFirstLine",
                  Lines({"#201 NJ", "\xef\xbb\xbf*City", "*Town", "  200"}),
                  {"2:1 bad-exchange"}},
        CheckCase{"NoAreaCode",
                  Lines({"  200 2x", "*City", "  201", "#201 NJ", "*Town", "  216"}),
                  {"1:3 no-area-code", "1:7 bad-exchange", "3:3 no-area-code"}},
        CheckCase{"NotEmptyWithCommasBetweenItsExchanges",
                  Lines({"#201 NJ", "*City", "  200,216,217"}),
                  {"3:3 bad-exchange"}},
        CheckCase{"NotEmptyWithTabsBetweenItsExchanges",
                  Lines({"#201 NJ", "*City", "  200\t216"}),
                  {"3:3 bad-exchange"}},
        CheckCase{"NotEmptyJoinedToItsExchangesByALineFeed",
                  "#201 NJ\r\n*City\n  200\r\n",
                  {"2:6 lf-line-end"}},
        CheckCase{"EmptyThoughItsNameHoldsAnExchangeAnsweredBefore",
                  Lines({"#201 NJ", "*City", "  200", "*Route 200", "*Town", "  216"}),
                  {"4:1 empty-city"}},
        CheckCase{"CtrlZThenOnlyLineEnds",
                  Lines({"#201 NJ", "*City", "  200"}) + "\x1a\r\n\x1a\n\r\x1a\n",
                  {}},
        CheckCase{"CtrlZThenABlank",
                  Lines({"#201 NJ", "*City", "  200"}) + "\x1a\r\n ",
                  {"4:1 early-end"}},
        CheckCase{"DeleteIsAControlByte",
                  Lines({"#201 NJ", "*Ci\x7fty", "  200\x7f"}),
                  {"2:4 control-byte", "3:3 bad-exchange", "3:6 control-byte"}},
        CheckCase{
            "LongAreaCode", Lines({"#2012 New Jersey", "*City", "  200"}), {"1:2 long-area-code"}},
        CheckCase{"AreaCodeThenALetter", Lines({"#201X", "*City", "  200"}), {}},
        CheckCase{"Utf8Name",
                  Lines({"#201 Qu\xc3\xa9"
                         "bec",
                         "*Montr\xc3\xa9"
                         "al",
                         "  200"}),
                  {"1:2 utf8-name", "2:2 utf8-name"}},
        CheckCase{"CodePage437Name",
                  Lines({"#201 NJ",
                         "*Montr\x82"
                         "al",
                         "  200"}),
                  {}},
        CheckCase{
            "LineOfEightyCharacters", Lines({"#201 NJ", "*" + std::string(79, 'x'), "  200"}), {}},
        CheckCase{"LineOfEightyOneCharacters",
                  Lines({"#201 NJ", "*" + std::string(80, 'x'), "  200"}),
                  {"2:81 long-line"}},
        CheckCase{"ColumnOfAByteAfterANul",
                  Lines({"#201 NJ", std::string("*Ci\0ty\x07", 7), "  200"}),
                  {"2:4 control-byte", "2:7 control-byte"}},
        CheckCase{"LineOfTheMostCharactersTheReaderTakes",
                  Lines({"#201 NJ", "*City", "  200", "  " + std::string(32764, '2')}),
                  {"4:3 bad-exchange"}},
        CheckCase{"LineOfOneCharacterMore",
                  Lines({"#201 NJ", "*City", "  200", "  " + std::string(32765, '2')}),
                  {"4:1 over-long-line"}},
        CheckCase{"AreaCodeThenABlankAndADigit", Lines({"#201 2 NJ", "*City", "  200"}), {}},
        CheckCase{"ExchangesOfTwoAndFourDigits",
                  Lines({"#201 NJ", "*City", "  20 200 2000"}),
                  {"3:3 bad-exchange", "3:10 bad-exchange"}},
        CheckCase{
            "UnitSeparatorAndBlank", Lines({"#201 NJ", "*A\x1f B", "  200"}), {"2:3 control-byte"}},
        CheckCase{"TabInsideAName", Lines({"#201 NJ", "*Ci\tty", "  200"}), {}},
        CheckCase{"OverlongUtf8IsNoUtf8Name",
                  Lines({"#201 NJ",
                         "*A\xc0\xaf"
                         "B",
                         "  200"}),
                  {}},
        CheckCase{"CutUtf8IsNoUtf8Name", Lines({"#201 NJ", "*A\xc3", "  200"}), {}},
        CheckCase{"LineFeedThenCarriageReturn",
                  "#201 NJ\r\n*City\r\n  200\n\r  216\r\n",
                  {"3:3 bad-exchange", "3:6 lf-line-end"}},
        CheckCase{"ASingleLoneLineFeed", "\n", {"1:1 lf-line-end", "1:1 bad-exchange"}},
        CheckCase{
            "ControlBytesInsideAnExchangeLine",
            Lines({"#201 NJ", "*City", "  200 \x01 216\x1b"}),
            {"3:7 bad-exchange", "3:7 control-byte", "3:9 bad-exchange", "3:12 control-byte"}}),
    [](const ::testing::TestParamInfo<CheckCase>& param_info) {
      // GoogleTest wants these names unique and made of letters, digits and underscores only, so
      // the case names are written as single words.
      return std::string(param_info.param.name);
    });

TEST(CheckSummary, CountsTheLinesOfTheWholeFile) {
  const std::string lines = Repeated("  200 216\n", 4000);
  // One line for the area code, 4,000 ended by lone line feeds, one empty line up to the CR LF,
  // then *City and 300: 4,004. The program itself sees 40,008 characters before that CR LF, more
  // than it takes, so the count has to run on past the over-long line.
  EXPECT_EQ(Check("#201 NJ\n" + lines + "\r\n*City\r\n  300\r\n").summary.counts.lines, 4004u);
  EXPECT_EQ(Check("#201 NJ\r\n\x1a" + lines + "tail").summary.counts.lines, 4002u);
  // A lone CR ends a line and CR LF ends one together: the area-code line, an empty line up to the
  // CR LF and an empty line up to the last CR make 3.
  EXPECT_EQ(Check("#201 NJ\r\r\n\r").summary.counts.lines, 3u);
}

TEST(CheckSummary, CountsWhatTheProgramReads) {
  const KeptReport report = Check(Lines({"#201 NJ", "*City", "  200 216 2x", "*Town", "  300"}));
  EXPECT_EQ(report.summary.errors, 0u);
  // The one warning is the word 2x, which is also left out of the exchanges: 200, 216 and 300 make
  // 3.
  EXPECT_EQ(report.summary.warnings, 1u);
  EXPECT_EQ(report.summary.counts.lines, 5u);
  EXPECT_EQ(report.summary.counts.area_codes, 1u);
  EXPECT_EQ(report.summary.counts.cities, 2u);
  EXPECT_EQ(report.summary.counts.exchanges, 3u);
}

TEST(CheckMessages, QuoteTheListingAndTheAnswer) {
  const KeptReport report =
      Check(Lines({"#201 New Jersey", "*Jersey City, NJ", "  200 216", "*Hoboken, NJ", "  216",
                   "#212 NY", "  300", "*City", "  301", "  301"}));
  ASSERT_EQ(report.findings.size(), 3u);
  EXPECT_EQ(FindingMessage(report.findings[0]),
            "exchange 216 of area 201 is listed for \"Hoboken, NJ\" but answered by line 3, city "
            "\"Jersey City, NJ\"");
  EXPECT_EQ(FindingMessage(report.findings[1]),
            "exchange 300 of area 212 is listed before any city line of the area: answered by line "
            "7, city "
            "\"Hoboken, NJ\"");
  EXPECT_EQ(FindingMessage(report.findings[2]),
            "exchange 301 of area 212 is listed again for \"City\" (first on line 9)");
}

// One file and the message of one finding in it. The code names the finding, because a short file
// can give others too, such as empty-area for a file with no city line.
struct MessageCase {
  const char* name;
  std::string bytes;
  FindingCode code;
  std::string message;  // of the first finding of the code
};

void PrintTo(const MessageCase& given, std::ostream* out) { *out << given.name; }

class FindingMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FindingMessages, FillTheirCodesFormat) {
  const MessageCase& given = GetParam();
  const KeptReport report = Check(given.bytes);
  const auto found = std::find_if(report.findings.begin(), report.findings.end(),
                                  [&](const Finding& f) { return f.code == given.code; });
  // Must be fatal, because the next line reads through found.
  ASSERT_NE(found, report.findings.end()) << given.bytes;
  EXPECT_EQ(FindingMessage(*found), given.message);
}

// Long texts are cut in the messages. In LongLine the city line has 130 characters: the star and
// 79 x fill the entry's 80, and of the 50 y left over 40 are quoted, with dots after them. In
// BadExchange 79 of 100 nines are quoted. In EarlyEnd the 3 bytes after Ctrl-Z are CR, LF and x,
// and the x stands in the 1 more line. In LfLineEnd three lone line feeds give one finding, which
// counts the 2 others.
INSTANTIATE_TEST_SUITE_P(
    Check, FindingMessages,
    ::testing::Values(
        MessageCase{"ByteOrderMark", "\xef\xbb\xbf" + Lines({"#201 NJ"}),
                    FindingCode::kByteOrderMark,
                    "UTF-8 byte-order mark (\\xef\\xbb\\xbf) before the first line: the program "
                    "reads it as part of the line, which is then no area-code line"},
        MessageCase{"LfLineEnd", "#201 NJ\n*City\n  200\n", FindingCode::kLfLineEnd,
                    "line feed without a carriage return before it: the program reads on across it "
                    "(and 2 more such line feeds)"},
        MessageCase{"LfLineEndAlone", "#201 NJ\n", FindingCode::kLfLineEnd,
                    "line feed without a carriage return before it: the program reads on across "
                    "it"},
        MessageCase{
            "EarlyEnd", Lines({"#201 NJ"}) + "\x1a\r\nx", FindingCode::kEarlyEnd,
            "Ctrl-Z (\\x1a) before the end: the program reads nothing after it, leaving out "
            "3 bytes in 1 more line"},
        MessageCase{"OverLongLine", Lines({"#201 NJ", std::string(40000, 'x')}),
                    FindingCode::kOverLongLine,
                    "a line of 40,000 characters: the program stops with \"Illegal function call\" "
                    "at a line of more than 32,766 and reads nothing after it"},
        MessageCase{"NoAreaCode", Lines({"  200"}), FindingCode::kNoAreaCode,
                    "exchange 200 is listed before any area-code line: no search finds it here"},
        MessageCase{"NoCityWithNoCity", Lines({"#201 NJ", "  200"}), FindingCode::kNoCity,
                    "exchange 200 of area 201 is listed before any city line of the area: answered "
                    "by line 2, with no city"},
        MessageCase{"KeyedLine", Lines({"#201 NJ", "*City", "  200", "#212 NY", "*201 Main St"}),
                    FindingCode::kKeyedLine,
                    "the line is keyed 201 like the area-code line 1: a search for 201 shows \"201 "
                    "Main St\" as its area entry and looks for the exchange from here"},
        MessageCase{
            "LongLine", Lines({"#201 NJ", "*" + std::string(79, 'x') + std::string(50, 'y')}),
            FindingCode::kLongLine,
            "city line of 130 characters: the entry text ends at character 80, leaving out \"" +
                std::string(40, 'y') + "\"..."},
        MessageCase{"BadAreaCodeTyped", Lines({"#2.1 NJ"}), FindingCode::kBadAreaCode,
                    "area code \"2.1\" is not three digits: a search finds it only when typed so"},
        MessageCase{"LongAreaCode", Lines({"#2012 NJ"}), FindingCode::kLongAreaCode,
                    "area code \"2012\" runs on past three digits: the search knows it as \"201\""},
        MessageCase{"BadExchange", Lines({"#201 NJ", "*City", "  " + std::string(100, '9')}),
                    FindingCode::kBadExchange,
                    "\"" + std::string(79, '9') + "\"... is not an exchange of three digits"},
        MessageCase{"DuplicateArea", Lines({"#201 NJ", "#201 NJ"}), FindingCode::kDuplicateArea,
                    "area code \"201\" again (first on line 1)"},
        MessageCase{"DuplicateExchange", Lines({"#201 NJ", "*City", "  200 200"}),
                    FindingCode::kDuplicateExchange,
                    "exchange 200 of area 201 is listed again for \"City\" (first on line 3)"},
        MessageCase{"EmptyCity", Lines({"#201 NJ", "*City"}), FindingCode::kEmptyCity,
                    "city \"City\" has no exchanges after it"},
        MessageCase{"EmptyArea", Lines({"#201 NJ"}), FindingCode::kEmptyArea,
                    "area code \"201\" has no city line after it"},
        MessageCase{"ControlByteNul", Lines({"#201 NJ", std::string("*C\0", 3)}),
                    FindingCode::kControlByte,
                    "control byte \\x00 in the line: the program drops it"},
        MessageCase{"ControlByteDelete", Lines({"#201 NJ", "*C\x7f"}), FindingCode::kControlByte,
                    "control byte \\x7f in the line: the program keeps it as a character"},
        MessageCase{"TrailingTab", Lines({"#201 NJ\t"}), FindingCode::kTrailingTab,
                    "the entry text ends in a tab, which the program keeps in the area entry"},
        MessageCase{"Utf8Name",
                    Lines({"#201 NJ",
                           "*Montr\xc3\xa9"
                           "al"}),
                    FindingCode::kUtf8Name,
                    "city name \"Montr\xc3\xa9"
                    "al\" is written in UTF-8: the program shows each of "
                    "its bytes as a character of code page 437"}),
    [](const ::testing::TestParamInfo<MessageCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST(FindingMessage, FillsEveryKindOfArgument) {
  // The code 7 is filled up to 007, and of the 90 letters 79 are quoted, with dots after them.
  const Finding not_found = Finding::On(
      FindingCode::kAnsweredElsewhere, {1, 1}, 3,
      {CodeArgument(7), CodeArgument(201), TextArgument(std::string(90, 'c')), NotFoundArgument()});
  EXPECT_EQ(FindingMessage(not_found), "exchange 007 of area 201 is listed for \"" +
                                           std::string(79, 'c') +
                                           "\"... but not found by the search");
  // The noun follows its count: 1 byte, but 1,234,567 more lines, with commas between the
  // thousands.
  const Finding counted =
      Finding::On(FindingCode::kEarlyEnd, {1, 1}, 1, {CountArgument(1), CountArgument(1234567)});
  EXPECT_EQ(FindingMessage(counted),
            "Ctrl-Z (\\x1a) before the end: the program reads nothing after it, leaving out 1 "
            "byte in 1,234,567 more lines");
  const Finding byte = Finding::On(FindingCode::kControlByte, {1, 1}, 1,
                                   {ByteArgument(0xab), WordArgument("drops it")});
  EXPECT_EQ(FindingMessage(byte), "control byte \\xab in the line: the program drops it");
}

// Each finding ends just after what it names: its word, its byte, its line.
TEST(FindingRanges, EndJustAfterWhatTheyName) {
  const KeptReport report =
      Check(Lines({"#2012 NJ", "*City\x01", "  200 2x9 200", "*City", "#2012 NJ", "  555"}));
  std::vector<std::string> ranges;
  for (const Finding& finding : report.findings) {
    ranges.push_back(std::string(KindOfFinding(finding.code).name) + " " +
                     std::to_string(finding.start.line) + ":" +
                     std::to_string(finding.start.column) + "-" + std::to_string(finding.end.line) +
                     ":" + std::to_string(finding.end.column));
  }
  EXPECT_EQ(ranges,
            (std::vector<std::string>{
                "long-area-code 1:2-1:6", "control-byte 2:6-2:7", "bad-exchange 3:7-3:10",
                "duplicate-exchange 3:11-3:14", "empty-city 4:1-4:6", "duplicate-area 5:1-5:9",
                "empty-area 5:1-5:9", "long-area-code 5:2-5:6", "no-city 6:3-6:6"}));
}

// A function that returns a value cannot use ASSERT, so a file that does not open is reported here
// and gives an empty text, in which the searches below then fail too.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The manual page's entry of each code, with its severity, and the README's list name
// every code of the table.
TEST(FindingCodeDocuments, NameEveryCodeOfTheTable) {
  const std::string top = std::string(EXAMPLES_DIR) + "/..";
  const std::string manual = FileText(top + "/docs/voradial.1.in");
  const std::string readme = FileText(top + "/README.md");
  for (const FindingKind& kind : kFindingKinds) {
    std::string roff;
    // The manual page writes each hyphen of a code as \-, so bad-exchange is looked for as
    // bad\-exchange.
    for (const char c : kind.name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    // The whole line is searched for, from .BR to the line end, so the entry must carry the
    // severity of the table and one code cannot pass for another that contains it.
    const std::string entry =
        ".BR " + roff + " \" (" + std::string(SeverityName(kind.severity)) + ")\"\n";
    EXPECT_NE(manual.find(entry), std::string::npos) << entry;
    // The backquotes keep long-line from being found inside over-long-line.
    EXPECT_NE(readme.find("`" + std::string(kind.name) + "`"), std::string::npos) << kind.name;
  }
}

TEST(CheckDuplicateCities, AreTheSameNamesUnderOneAreaCodeAmongMany) {
  // Enough cities under one area code for the table of its names to grow more than once;
  // names of every length, some alike but for their last byte; the same names again
  // under the next area code are no duplicates.
  std::vector<std::string> lines = {"#201 NJ"};
  std::vector<std::string> names;
  for (int city = 0; city < 300; ++city) {
    // City 7 is seven n and an a, city 27 seven n and a b. Lengths run from 1 to 20 with 15 last
    // letters, a to o, so the 300 names all differ.
    names.push_back(std::string(static_cast<std::size_t>(city % 20), 'n') +
                    static_cast<char>('a' + city / 20));
  }
  for (const std::string& name : names) lines.insert(lines.end(), {"*" + name, "  200"});
  lines.insert(lines.end(), {"*" + names[7], "  200", "*" + names[299], "  200", "#202 NY"});
  for (const std::string& name : names) lines.insert(lines.end(), {"*" + name, "  200"});
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  const KeptReport report = Check(bytes);
  std::vector<std::string> duplicates;
  for (const Finding& finding : report.findings) {
    if (finding.code == FindingCode::kDuplicateCity) duplicates.push_back(FindingMessage(finding));
  }
  EXPECT_EQ(duplicates,
            (std::vector<std::string>{
                "city \"" + names[7] + "\" again under area code \"201\" (first on line 16)",
                "city \"" + names[299] + "\" again under area code \"201\" (first on line 600)"}));
}

TEST(CheckLimit, ShowsTheFirstFindingsOfEachCodeAndCountsTheRest) {
  const std::string bytes = Lines({"#201 NJ", "*City", "  200 2a 2b 2c 2d 2e", "*Town", "*Town"});
  const KeptReport report = Check(bytes, 1 << 20, 2);
  EXPECT_EQ(report.places,
            (std::vector<std::string>{"3:7 bad-exchange", "3:10 bad-exchange", "4:1 empty-city",
                                      "5:1 duplicate-city", "5:1 empty-city"}));
  EXPECT_EQ(report.more, (std::vector<std::string>{"bad-exchange 3"}));
  // Warnings count the findings that are not shown too: 5 bad words, 2 empty cities and 1 repeated
  // city.
  EXPECT_EQ(report.summary.warnings, 8u);
  EXPECT_TRUE(Check(bytes, 1 << 20, 0).places.empty());
}

TEST(CheckLimit, ShowsAtMostTheMostFindingsOfAFileAndCountsTheRest) {
  // More bad words and more repeated exchanges than a file shows, then a city with none.
  std::string bytes = "#201 NJ\r\n*City\r\n  200\r\n";
  // Each line gives 4 findings, the words 2x and 2y and the two repeated 200, so
  // kMostFindingsShown / 4 lines fill the report exactly and the 10 more lines go beyond it. This
  // needs kMostFindingsShown to be a multiple of 4.
  for (std::size_t line = 0; line < kMostFindingsShown / 4 + 10; ++line)
    bytes += "  2x 200 2y 200\r\n";
  bytes += "*Town\r\n";
  const KeptReport report = Check(bytes, 1 << 20, 999999999);
  EXPECT_EQ(report.findings.size(), kMostFindingsShown);
  EXPECT_EQ(report.places.front(), "4:3 bad-exchange");
  EXPECT_EQ(report.places.back(),
            std::to_string(3 + kMostFindingsShown / 4) + ":13 duplicate-exchange");
  EXPECT_EQ(report.more,
            (std::vector<std::string>{"bad-exchange 20", "duplicate-exchange 20", "empty-city 1"}));
  // The 41 beyond the limit are the 4 findings of each of the 10 extra lines and the empty *Town.
  EXPECT_EQ(report.summary.warnings, kMostFindingsShown + 41);
}

TEST(CheckLimit, CountsNoMoreAtTheLimitAndOneMoreAfterIt) {
  const std::string two = Lines({"#201 NJ", "*City", "  200 2a 2b"});
  EXPECT_EQ(Check(two, 1 << 20, 2).places.size(), 2u);
  // Exactly as many findings as the limit leave nothing to count, and no entry with a 0 is
  // written.
  EXPECT_TRUE(Check(two, 1 << 20, 2).more.empty());
  EXPECT_EQ(Check(two, 1 << 20, 1).more, (std::vector<std::string>{"bad-exchange 1"}));
}

TEST(CheckLimit, CountsTheCitiesThatMayBeEmptyBeyondThoseShown) {
  // Each city's name holds an exchange answered before it: empty, known only at the end.
  std::string bytes = "#201 NJ\r\n*City\r\n  200\r\n";
  for (std::size_t city = 0; city < kMostFindingsShown + 5; ++city) {
    std::string letters;  // names told apart by letters alone, which no search stops on
    // Writes the number in base 26, lowest digit first: 0 gives no letters, 25 gives z and 26
    // gives ab. The names must differ, or duplicate-city findings would take up room in the
    // report.
    for (std::size_t n = city; n > 0; n /= 26) letters += static_cast<char>('a' + n % 26);
    bytes += "*Route 200 " + letters + "\r\n";
  }
  const KeptReport report = Check(bytes, 1 << 20, 999999999);
  EXPECT_EQ(report.findings.size(), kMostFindingsShown);
  EXPECT_EQ(report.places.back(), std::to_string(kMostFindingsShown + 3) + ":1 empty-city");
  EXPECT_EQ(report.more, (std::vector<std::string>{"empty-city 5"}));
}

TEST(CheckLimit, KeepsTheFirstAnsweredElsewhereInFileOrder) {
  // The first listings are judged at the end of the file, the later ones as they come.
  const KeptReport report = Check(
      Lines({"#201 NJ", "*City 200 216", "  300", "*Town", "  300", "  200", "  216"}), 1 << 20, 2);
  EXPECT_EQ(report.places,
            (std::vector<std::string>{"5:3 answered-elsewhere", "6:3 answered-elsewhere"}));
  EXPECT_EQ(report.more, (std::vector<std::string>{"answered-elsewhere 1"}));
}

// What --search answers for the pair, as the one-shot search gives it: the city, or
// nullopt when it does not find it.
std::optional<std::string> SearchedCity(const std::string& bytes, const std::string& area,
                                        const std::string& exchange) {
  testing::MemoryFiles files;
  files.Add("voradial.dat", Text(bytes));
  SilentConsole console;
  Runtime runtime(console, files);
  // Takes the answer of the search. A pair that is found without a city gives an empty string, and
  // a pair not found leaves nullopt, which the caller tells apart.
  struct Kept : AnswerSink {
    void Answer(const PairAnswer& answer) override {
      if (answer.found) city = std::string(answer.city);
    }
    std::optional<std::string> city;
  } kept;
  // A run-time failure is reported with the pair and returned as nullopt, which also stops the
  // calling test at its ASSERT.
  try {
    AskSearch(runtime, Text(area), Text(exchange), kept);
  } catch (const RunTimeFailure& failure) {
    ADD_FAILURE() << "the search failed with " << failure.Number() << " for " << area << "-"
                  << exchange;
    return std::nullopt;
  }
  return kept.city;
}

// A directory of few codes, so that exchanges repeat: city names with digits, lines keyed
// like area codes, repeated area codes and cities, exchanges before any city line.
std::string HostileDirectory(std::mt19937& random) {
  // Gives 0 to n - 1. Taking the remainder keeps the directories of a seed the same with every
  // library: the numbers of mt19937 are fixed by the standard, those of the standard distributions
  // are not.
  const auto pick = [&random](int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
  };
  // One set of six codes, 200 to 205, serves for area codes, exchanges and digits in names, which
  // makes them collide often.
  const auto code = [&pick] { return std::to_string(200 + pick(6)); };
  std::string bytes;
  for (int area = 0; area < 6; ++area) {
    bytes += "#" + code() + " Area " + std::to_string(area) + "\r\n";
    if (pick(4) == 0) bytes += "  " + code() + "\r\n";
    // The bound is drawn anew before each round. As city 0 is below any bound of 1 to 4, there is
    // at least one city and at most four. Adding or removing a draw changes the directories that
    // follow from the seed.
    for (int city = 0; city < 1 + pick(4); ++city) {
      // One shape in six is a line keyed like an area code, one in six a name holding an exchange,
      // and the others are City A to City D, few enough to repeat.
      const int shape = pick(6);
      bytes += shape == 0   ? "*" + code() + " Main St\r\n"
               : shape == 1 ? "*Route " + code() + "\r\n"
                            : "*City " + std::string(1, char('A' + pick(4))) + "\r\n";
      // Between 0 and 2 lines, so some cities stay empty.
      for (int line = 0; line < pick(3); ++line) {
        // This blank and the one before each code put the first code at column 3 and each next one
        // 4 further, which the reading loop of the test below counts on.
        bytes += " ";
        for (int word = 0; word < 1 + pick(4); ++word) bytes += " " + code();
        bytes += "\r\n";
      }
    }
  }
  return bytes;
}

// Each listing under a city line is answered with that city, or the check says which
// city the search answers instead; and --search agrees with that answer.
TEST(CheckAnswers, AgreeWithTheSearchForEveryListedPair) {
  std::mt19937 random(15);
  for (int round = 0; round < 300; ++round) {
    const std::string bytes = HostileDirectory(random);
    // A directory has at most 6 * (1 + 4 * 2 * 4) = 198 listings, so the limit of 1,048,576 per
    // code hides none of the findings looked for below.
    const KeptReport report = Check(bytes, 1 << 20, 1 << 20);
    // The listings of the file: area code, exchange, the city they are listed for.
    std::uint32_t line_number = 0;
    std::string area;
    std::optional<std::string> city;
    std::size_t from = 0;
    while (from < bytes.size()) {
      // Each line of HostileDirectory ends in CR LF and holds at least one character, so end is
      // found and line[0] exists.
      const std::size_t end = bytes.find("\r\n", from);
      const std::string line = bytes.substr(from, end - from);
      from = end + 2;
      ++line_number;
      if (line[0] == '#') {
        area = line.substr(1, 3);
        city.reset();
        continue;
      }
      if (line[0] == '*') {
        city = line.substr(1);
        continue;
      }
      // The third character starts the first code, and the codes stand 4 apart. The place counts
      // columns from 1, so index 2 is column 3.
      for (std::size_t at = 2; at < line.size(); at += 4) {
        const std::string exchange = line.substr(at, 3);
        const std::string place = std::to_string(line_number) + ":" + std::to_string(at + 1);
        // Only these two codes speak of who answers; a duplicate-exchange at the same place does
        // not bear on the comparison.
        const auto finding =
            std::find_if(report.findings.begin(), report.findings.end(), [&](const Finding& f) {
              return std::to_string(f.start.line) + ":" + std::to_string(f.start.column) == place &&
                     (f.code == FindingCode::kAnsweredElsewhere || f.code == FindingCode::kNoCity);
            });
        const std::optional<std::string> searched = SearchedCity(bytes, area, exchange);
        // Every pair taken from the file stands under an area-code line, so the search must find
        // it, if only through another listing.
        ASSERT_TRUE(searched.has_value()) << bytes << area << "-" << exchange;
        // No finding means that the pair is answered with the city it is listed under. A listing
        // before any city line of its area may not come here, as it needs a finding of its own.
        if (finding == report.findings.end()) {
          ASSERT_TRUE(city.has_value()) << bytes << place;
          EXPECT_EQ(*searched, *city) << bytes << place;
        } else {
          // Builds the end of the message from the search's own answer. An empty name means found
          // without a city, as for an exchange before the first city line of the file.
          const std::string quoted =
              searched->empty() ? ", with no city" : ", city \"" + *searched + "\"";
          EXPECT_TRUE(FindingMessage(*finding).ends_with(quoted))
              << bytes << FindingMessage(*finding) << " / " << quoted;
          // A no-city finding has no city that the exchange is listed for, so only
          // answered-elsewhere is held to the name on the star line.
          if (city && finding->code == FindingCode::kAnsweredElsewhere) {
            EXPECT_NE(FindingMessage(*finding).find("listed for \"" + *city + "\""),
                      std::string::npos)
                << FindingMessage(*finding);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace voradial
