// The questions asked of many lines at once, as processes: --numbers over call logs,
// --city and --area, and --json for them and for --search and --list. Every JSON line is
// read back by a real JSON parser.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "program_run.hpp"
#include "program_session.hpp"

namespace voradial::e2e {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// A run on a pipe of standard input (empty unless told), nothing on the terminal.
Outcome RunWith(RunRequest run) {
  if (!run.stdin_bytes) run.stdin_bytes = "";
  const Outcome outcome = RunProgram(run);
  EXPECT_EQ(outcome.terminal, "") << "nothing goes to the terminal";
  return outcome;
}

// A directory planted for the questions, its line numbers as an editor shows them:
//   1 *Before Any Area        a city before any area-code line
//   2   555
//   3 #201 New Jersey
//   4 *Jersey City, NJ
//   5   200 216 217 LF        a line feed inside a line: an editor sees lines 5 and 6
//   6   218
//   7 *Fort Lee, NJ
//   8   224 242 216 200       216 and 200 are answered by line 5 (Jersey City)
//   9 *Montr\x82al \x01"Q\C"  glyphs, a quote and a backslash
//  10   300
//  11 #212 Area 212 201       an area-code line whose text holds an exchange
//  12 *Manhattan, NY
//  13   555 600 201
//  14 *201 Keyed City         a city line keyed 201: it starts matching for 201 again
//  15   777
const std::string kPlanted =
    "*Before Any Area\r\n  555\r\n#201 New Jersey\r\n*Jersey City, NJ\r\n  200 216 217\n  218\r\n"
    "*Fort Lee, NJ\r\n  224 242 216 200\r\n*Montr\x82"
    "al \x01\"Q\\C\"\r\n  300\r\n#212 Area 212 201\r\n"
    "*Manhattan, NY\r\n  555 600 201\r\n*201 Keyed City\r\n  777\r\n";

// Googletest builds a new fixture object for each test, so each one gets a fresh folder with the
// planted file. A test may therefore add files or overwrite voradial.dat without disturbing the
// others.
class PlantedDirectory : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Write("voradial.dat", kPlanted); }
  // The program runs inside the planted folder, which is why the tests can name log files such as
  // a.log without a path.
  Outcome Ask(std::vector<std::string> arguments, std::string stdin_bytes = "") {
    return RunWith(RunRequest{std::move(arguments), folder_.Path(), std::move(stdin_bytes)});
  }
  ScratchDirectory folder_;
};

const std::string kLog =
    "(201) 200-1234\n"     // found on line 5
    "+1 201 242 0000\n"    // found on line 8
    "\n"                   // skipped
    "201.999.1234\n"       // not found
    "12123001234\n"        // 212-300: not found (300 is under 201)
    "201-218-0000 x9\r\n"  // found on line 5, inside the line with the line feed
    "2017771234\n"         // 201-777: found on line 15 after the keyed city line
    "call\tme\n"           // invalid, its tab written as \t
    "201-100-1234\n";      // invalid

TEST_F(PlantedDirectory, NumbersAnswerEachLineTabSeparated) {
  const Outcome outcome = Ask({"--numbers"}, kLog);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out,
            "(201) 200-1234\t201\t200\tfound\tJersey City, NJ\t201 New Jersey\t5\t\n"
            "+1 201 242 0000\t201\t242\tfound\tFort Lee, NJ\t201 New Jersey\t8\t\n"
            "201.999.1234\t201\t999\tnot found\t\t\t\t\n"
            "12123001234\t212\t300\tnot found\t\t\t\t\n"
            "201-218-0000 x9\t201\t218\tfound\tJersey City, NJ\t201 New Jersey\t5\t\n"
            "2017771234\t201\t777\tfound\t201 Keyed City\t201 Keyed City\t15\t\n"
            "call\\tme\t\t\tinvalid\t\t\t\tunexpected character 'c'\n"
            "201-100-1234\t\t\tinvalid\t\t\t\tthe exchange starts with 1\n");
}

TEST_F(PlantedDirectory, NumbersInJsonGiveTheLineThatMatchedAndASummary) {
  const Outcome outcome = Ask({"--numbers", "--json"}, kLog);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  const std::vector<Json> lines = JsonLines(outcome.out);
  ASSERT_EQ(lines.size(), 9u) << outcome.out;
  EXPECT_EQ(lines[0], Json::parse(R"({"type":"number","input":"(201) 200-1234","area_code":"201",
      "exchange":"200","status":"found","found":true,"city":"Jersey City, NJ",
      "area_entry":"201 New Jersey","line":5,"reason":null,"error":null})"));
  EXPECT_EQ(lines[1]["line"], 8);
  EXPECT_EQ(lines[2], Json::parse(R"({"type":"number","input":"201.999.1234","area_code":"201",
      "exchange":"999","status":"not found","found":false,"city":null,"area_entry":null,
      "line":null,"reason":null,"error":null})"));
  EXPECT_EQ(lines[4]["input"], "201-218-0000 x9");
  EXPECT_EQ(lines[4]["line"], 5);
  EXPECT_EQ(lines[5]["line"], 15);
  EXPECT_EQ(lines[6], Json::parse(R"({"type":"number","input":"call\tme","area_code":null,
      "exchange":null,"status":"invalid","found":false,"city":null,"area_entry":null,
      "line":null,"reason":"unexpected character 'c'","error":"unexpected character 'c'"})"));
  EXPECT_EQ(lines[8],
            Json::parse(R"({"type":"summary","numbers":8,"found":4,"not_found":2,"invalid":2})"));
}

TEST_F(PlantedDirectory, NumbersReadTheFilesInOrderAndNameTheOnesThatCannotBeRead) {
  folder_.Write("a.log", "2012001234\n");
  folder_.Write("b.log", "2012421234");  // no line feed after the last line
  const Outcome outcome = Ask({"--numbers", "a.log", "missing.log", "-", "b.log"}, "2019991234\n");
  EXPECT_EQ(outcome.status, 255);  // a file unreadable, as for every option
  EXPECT_EQ(outcome.err, "voradial: missing.log: No such file or directory\n");
  EXPECT_EQ(outcome.out,
            "2012001234\t201\t200\tfound\tJersey City, NJ\t201 New Jersey\t5\t\n"
            "2019991234\t201\t999\tnot found\t\t\t\t\n"
            "2012421234\t201\t242\tfound\tFort Lee, NJ\t201 New Jersey\t8\t\n");
  const Outcome folder = Ask({"--numbers", "--json", "."});
  EXPECT_EQ(folder.status, 255);
  EXPECT_EQ(folder.err, "voradial: .: Is a directory\n");
  EXPECT_EQ(JsonLines(folder.out).back()["numbers"], 0);
}

// Numbers pasted from documents and spreadsheets: a byte-order mark before the first line
// of each input, tel: URIs, Unicode blanks and dashes; a line far too long to be a number
// is answered by its first bytes.
TEST_F(PlantedDirectory, NumbersReadPastedTextSpreadsheetsAndTelUris) {
  const std::string mark = "\xEF\xBB\xBF";
  folder_.Write("a.csv", mark + "tel:+1-201-200-1234;ext=5\n" + mark + "2012421234\n");
  folder_.Write("b.csv", mark + "+ 1 201\u2013242\u00A01234\n" + std::string(100000, '2') + "\n");
  const Outcome outcome = Ask({"--numbers", "--json", "a.csv", "b.csv"});
  EXPECT_EQ(outcome.status, 0);
  const std::vector<Json> lines = JsonLines(outcome.out);
  ASSERT_EQ(lines.size(), 5u) << outcome.out;
  EXPECT_EQ(lines[0]["input"], "tel:+1-201-200-1234;ext=5");
  EXPECT_EQ(lines[0]["city"], "Jersey City, NJ");
  EXPECT_EQ(lines[1]["error"], "unexpected byte-order mark");
  EXPECT_EQ(lines[2]["input"], "+ 1 201\u2013242\u00A01234");
  EXPECT_EQ(lines[2]["city"], "Fort Lee, NJ");
  EXPECT_EQ(lines[3]["input"], std::string(1024, '2'));
  EXPECT_EQ(lines[3]["error"], "more than 10 digits");
  EXPECT_EQ(lines[4]["found"], 2);
}

// A missing directory file ends the run with 255, while a missing log file gives 1. No summary is
// printed even with --json, since no question could be answered.
TEST(NumbersOption, WithoutADirectorySayThatItIsMissing) {
  ScratchDirectory empty;
  for (const bool json : {false, true}) {
    std::vector<std::string> arguments = {"--numbers"};
    if (json) arguments.push_back("--json");
    const Outcome outcome = RunWith(RunRequest{arguments, empty.Path(), "2012001234\n"});
    EXPECT_EQ(outcome.status, 255);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "voradial: voradial.dat: No such file or directory\n");
  }
}

// The first answer comes out while the input is still open: a pipe from a growing log.
TEST_F(PlantedDirectory, NumbersAnswerAGrowingInputAsItComes) {
  for (const bool json : {false, true}) {
    // The session is set up by hand because RunWith closes the input and waits for the end, and
    // this test has to look at the output in between.
    SessionOptions options = ProgramIn(folder_.Path());
    options.argv.push_back("--numbers");
    if (json) options.argv.push_back("--json");
    options.stdin_kind = StreamKind::kPipe;
    options.close_stdin_pipe = false;
    options.stdout_kind = StreamKind::kFile;
    options.stderr_kind = StreamKind::kFile;
    TerminalSession session(options);
    session.FeedStdin("2012001234\n");
    // Standard output is a file, which the C and C++ libraries usually buffer in large blocks, so
    // a short answer shows up here only if the program flushes it without waiting for more input.
    EXPECT_TRUE(session.WaitFor(
        [&] { return session.StdoutContents().find("Jersey City") != std::string::npos; },
        30000ms));
    // Shows that the answer was not merely written out by the program's end.
    EXPECT_TRUE(session.Running());
    session.FeedStdin("2012421234\n");
    EXPECT_TRUE(session.WaitFor(
        [&] { return session.StdoutContents().find("Fort Lee") != std::string::npos; }, 30000ms));
    // The end of the input is what lets the program finish; the pipe was kept open until now.
    session.CloseStdin();
    EXPECT_TRUE(session.WaitForExit(30000ms));
    EXPECT_EQ(session.ExitStatus(), 0);
  }
}

TEST_F(PlantedDirectory, CityGivesTheExchangesAndThoseAnsweredElsewhere) {
  const Outcome plain = Ask({"--city", "LEE"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(
      plain.out,
      "Fort Lee, NJ (201 New Jersey): 224 242 216 200\n"
      "  answered elsewhere: 216 by line 5 (Jersey City, NJ), 200 by line 5 (Jersey City, NJ)\n");
  const Outcome json = Ask({"--city", "lee", "--json"});
  EXPECT_EQ(json.status, 0);
  const std::vector<Json> lines = JsonLines(json.out);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], Json::parse(R"({"type":"city","name":"Fort Lee, NJ","area_code":"201",
      "area_entry":"201 New Jersey","line":7,"exchanges":["224","242","216","200"],
      "answered_elsewhere":[{"exchange":"216","city":"Jersey City, NJ","line":5},
                            {"exchange":"200","city":"Jersey City, NJ","line":5}]})"));
}

TEST_F(PlantedDirectory, CityMatchesAnyCaseInFileOrderAndShowsTheGlyphs) {
  const Outcome json = Ask({"--json", "--city", "C"});
  EXPECT_EQ(json.status, 0);
  const std::vector<Json> lines = JsonLines(json.out);
  std::vector<std::string> names;
  for (const Json& line : lines) names.push_back(line["name"]);
  // Fort Lee and Manhattan have no c in their names. The bytes \x82 and \x01 of the planted line
  // come out as the characters U+00E9 and U+263A, and the quote and backslash survive the JSON
  // escaping.
  EXPECT_EQ(names, (std::vector<std::string>{"Jersey City, NJ", "Montr\u00e9al \u263a\"Q\\C\"",
                                             "201 Keyed City"}));
  // Stops the test before lines[2] is read from a list that is too short; the comparison of the
  // names above would let it go on.
  ASSERT_EQ(lines.size(), 3u);
  // The keyed city line is filed under the area-code line before it, 212.
  EXPECT_EQ(lines[2]["area_code"], "212");
  EXPECT_EQ(lines[2]["area_entry"], "212 Area 212 201");
  EXPECT_EQ(lines[2]["exchanges"], Json::parse(R"(["777"])"));
  // Matching for 212 goes on after the city line keyed 201: 212-777 is answered by it.
  EXPECT_EQ(lines[2]["answered_elsewhere"], Json::parse("[]"));
  const Outcome before = Ask({"--json", "--city", "before"});
  const std::vector<Json> first = JsonLines(before.out);
  ASSERT_EQ(first.size(), 1u);
  // A city above the first area-code line has null here, not an empty string.
  EXPECT_EQ(first[0]["area_code"], nullptr);
  EXPECT_EQ(first[0]["area_entry"], nullptr);
  EXPECT_EQ(first[0]["line"], 1);
}

// A name typed as the answers show it is found: in a UTF-8 locale each character is the
// code its glyph shows, in either case; a character without a code matches nothing;
// elsewhere each byte typed is its own code.
TEST(CityTyped, AsItsGlyphsIsFound) {
  struct Case {
    std::string typed;
    std::string locale;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {"Gasp\xc3\xa9", "C.UTF-8", 0, "Gasp\xc3\xa9, QC"},
      {"GASP\xc3\x89", "C.UTF-8", 0, "Gasp\xc3\xa9, QC"},
      {"\xe2\x82\xac", "C.UTF-8", 1, ""},
      {"Gasp\x82", "C.UTF-8", 1, ""},
      {"Gasp\x82", "C", 0, "Gaspe, QC"},
  };
  for (const Case& c : cases) {
    RunRequest run({"--city", c.typed}, EXAMPLES_DIR, "");
    run.locale = c.locale;
    const Outcome outcome = RunWith(run);
    EXPECT_EQ(outcome.status, c.status) << c.typed << " in " << c.locale;
    EXPECT_EQ(outcome.out.substr(0, c.out.size()), c.out) << c.typed << " in " << c.locale;
    EXPECT_EQ(outcome.err, "");
  }
}

// A city under an area-code line of fewer than three characters has its exchanges
// answered as --search answers them.
TEST(CityUnderAShortAreaCode, IsAnsweredAsTheSearchAnswers) {
  ScratchDirectory folder;
  folder.Write("voradial.dat", "#20\r\n*Twenty\r\n  294\r\n");
  const Outcome search = RunWith(RunRequest({"--search", "20", "294"}, folder.Path(), ""));
  EXPECT_EQ(search.status, 0);
  const Outcome city = RunWith(RunRequest({"--city", "twenty"}, folder.Path(), ""));
  EXPECT_EQ(city.status, 0);
  EXPECT_EQ(city.out, "Twenty (20): 294\n");
  EXPECT_EQ(city.err, "");
}

// A line of 32,767 characters or more cannot be read: the options without a screen say
// which line and why, and --numbers answers what the search answers before it.
TEST(LineTooLong, TheOptionsNameTheLineAndNumbersAnswerWhatComesBefore) {
  const std::string reason =
      "line longer than 32,766 characters (saved with line-feed ends? 'voradial --check' says "
      "more)";
  // A file saved with line-feed ends: one line to the program.
  std::string lf_only = "#201 New Jersey\n*Jersey City, NJ\n  200 216\n";
  while (lf_only.size() <= 32767) lf_only += "  200 216\n";
  ScratchDirectory lf_folder;
  lf_folder.Write("voradial.dat", lf_only);
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--city", "jersey"},
                                                    {"--area", "201"},
                                                    {"--search", "201", "200"},
                                                    {"--list"},
                                                    {"--json", "--city", "jersey"}}) {
    const Outcome outcome = RunWith(RunRequest(arguments, lf_folder.Path(), ""));
    EXPECT_EQ(outcome.status, 255) << arguments[0];
    EXPECT_EQ(outcome.out, "") << arguments[0];
    EXPECT_EQ(outcome.err, "voradial: voradial.dat:1: " + reason + "\n") << arguments[0];
  }
  const Outcome lf_numbers = RunWith(RunRequest({"--numbers"}, lf_folder.Path(), "2012001234\n"));
  EXPECT_EQ(lf_numbers.status, 255);
  EXPECT_EQ(lf_numbers.out,
            "2012001234\t201\t200\tunanswered\t\t\t\tvoradial.dat:1: " + reason + "\n");
  EXPECT_EQ(lf_numbers.err, "voradial: voradial.dat:1: " + reason + "\n");

  // A long line after two lines: what the search finds before it is answered.
  ScratchDirectory folder;
  folder.Write("voradial.dat", "#201 New Jersey\r\n*Jersey City, NJ\r\n  200\r\n" +
                                   std::string(40000, 'x') + "\r\n#212 NY\r\n*Manhattan\r\n");
  const Outcome numbers =
      RunWith(RunRequest({"--numbers"}, folder.Path(), "2012001234\n2122001234\nnumber\n"));
  EXPECT_EQ(numbers.status, 255);
  EXPECT_EQ(numbers.out,
            "2012001234\t201\t200\tfound\tJersey City, NJ\t201 New Jersey\t3\t\n"
            "2122001234\t212\t200\tunanswered\t\t\t\tvoradial.dat:4: " +
                reason +
                "\n"
                "number\t\t\tinvalid\t\t\t\tunexpected character 'n'\n");
  EXPECT_EQ(numbers.err, "voradial: voradial.dat:4: " + reason + "\n");
  const Outcome json = RunWith(RunRequest({"--json", "--numbers"}, folder.Path(), "2122001234\n"));
  const std::vector<Json> lines = JsonLines(json.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Json::parse(R"({"type":"number","input":"2122001234","area_code":"212",
      "exchange":"200","status":"unanswered","found":null,"city":null,"area_entry":null,
      "line":null,"reason":"voradial.dat:4: )" +
                                  reason + R"(","error":"voradial.dat:4: )" + reason + R"("})"));
  EXPECT_EQ(lines[1], Json::parse(R"({"type":"summary","numbers":1,"found":0,"not_found":0,
      "invalid":0,"unanswered":1})"));
  const Outcome search = RunWith(RunRequest({"--search", "201", "200"}, folder.Path(), ""));
  EXPECT_EQ(search.status, 0);
  const Outcome beyond = RunWith(RunRequest({"--search", "212", "300"}, folder.Path(), ""));
  EXPECT_EQ(beyond.status, 255);
  EXPECT_EQ(beyond.err, "voradial: voradial.dat:4: " + reason + "\n");
}

TEST_F(PlantedDirectory, CityOrAreaWithoutAMatchGivesStatusOne) {
  // The first list is spelled out as a vector so that the compiler can deduce the element type;
  // the braces after it then convert to the same type.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--city", "Paris"},
                                                    {"--city", "Paris", "--json"},
                                                    {"--area", "999"},
                                                    {"--area", "999", "--json"}}) {
    const Outcome outcome = Ask(arguments);
    EXPECT_EQ(outcome.status, 1) << arguments[0] << " " << arguments[1];
    // With --json too, no match means no output at all, where --search gives an object with found
    // set to false.
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
  }
}

TEST_F(PlantedDirectory, AreaGivesEveryCityFiledUnderIt) {
  const Outcome plain = Ask({"--area", "212"});
  EXPECT_EQ(plain.status, 0);
  // The keyed city belongs here by its place in the file, although its text starts with 201.
  // Manhattan's 201 is not marked as answered elsewhere: the 201 in the text of the area-code line
  // above it does not count as a listing.
  EXPECT_EQ(plain.out,
            "Manhattan, NY (212 Area 212 201): 555 600 201\n"
            "201 Keyed City (212 Area 212 201): 777\n");
  const std::vector<Json> lines = JsonLines(Ask({"--area", "201", "--json"}).out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["line"], 4);
  // The exchanges on both sides of the lone line feed are joined into one list.
  EXPECT_EQ(lines[0]["exchanges"], Json::parse(R"(["200","216","217","218"])"));
  EXPECT_EQ(lines[2]["name"], "Montr\u00e9al \u263a\"Q\\C\"");
  EXPECT_EQ(lines[2]["answered_elsewhere"], Json::parse("[]"));
}

TEST_F(PlantedDirectory, SearchInJsonGivesOneAnswerObject) {
  const Outcome found = Ask({"--search", "201", "218", "--json"});
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(found.err, "");
  // Comparing whole vectors also checks that exactly one object came out.
  EXPECT_EQ(JsonLines(found.out),
            std::vector<Json>{Json::parse(R"({"type":"answer","area_code":"201",
      "exchange":"218","found":true,"city":"Jersey City, NJ","area_entry":"201 New Jersey","line":5})")});
  const Outcome missing = Ask({"--json", "--search", "212", "300"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(JsonLines(missing.out),
            std::vector<Json>{Json::parse(R"({"type":"answer","area_code":"212",
      "exchange":"300","found":false,"city":null,"area_entry":null,"line":null})")});
  // A match before any city line: the city is "".
  folder_.Write("voradial.dat", "#201 New Jersey\r\n  200\r\n");
  // Found without a city gives an empty string, which keeps it apart from the null of a pair that
  // was not found.
  EXPECT_EQ(JsonLines(Ask({"--search", "201", "200", "--json"}).out)[0]["city"], "");
}

TEST_F(PlantedDirectory, ListInJsonGivesEveryCityAndTheTotal) {
  const Outcome outcome = Ask({"--list", "--json"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  const std::vector<Json> lines = JsonLines(outcome.out);
  // Six cities and the total. Here the line is that of the city itself, so Fort Lee has 7 and not
  // the 8 of its exchanges.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0],
            Json::parse(R"({"type":"city","name":"Before Any Area","area_code":null,"line":1})"));
  EXPECT_EQ(lines[2],
            Json::parse(R"({"type":"city","name":"Fort Lee, NJ","area_code":"201","line":7})"));
  EXPECT_EQ(lines[5],
            Json::parse(R"({"type":"city","name":"201 Keyed City","area_code":"212","line":14})"));
  EXPECT_EQ(lines[6], Json::parse(R"({"type":"total","cities":6})"));
}

// The JSON option does not move errors into the output: they stay plain text on standard error.
// The last case, without --json, must behave the same.
TEST(JsonOption, KeepsTheStatusesAndTheMessagesOnStandardError) {
  ScratchDirectory empty;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--search", "201", "200", "--json"},
        {"--list", "--json"},
        {"--city", "x", "--json"},
        {"--area", "201"}}) {
    const Outcome outcome = RunWith(RunRequest{arguments, empty.Path(), ""});
    EXPECT_EQ(outcome.status, 255) << arguments[0];
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "voradial: voradial.dat: No such file or directory\n");
  }
}

TEST(QuestionOptions, WrongCommandLinesGiveStatusTwo) {
  // In turn: no question to give as JSON, a code with a letter, a code of four digits, a missing
  // text, two questions at once (twice), and an argument too many. Only the start of the message
  // is checked, so its wording may change.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--json"},
                                                    {"--area", "20x"},
                                                    {"--area", "2011"},
                                                    {"--city"},
                                                    {"--numbers", "--list"},
                                                    {"--city", "a", "--area", "201"},
                                                    {"--list", "extra"}}) {
    const Outcome outcome = RunWith(RunRequest{arguments, "", ""});
    EXPECT_EQ(outcome.status, 2) << arguments[0];
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("voradial: ", 0), 0u) << outcome.err;
  }
}

// The sample's answers (tests/data/nanp-answers.tsv: every listed pair and 3,000 others,
// held equal to the search by the sample's own tests) from one run of --numbers, each
// pair written in another notation.
TEST(NumbersOption, AnswerTheSampleAsTheSearchDoes) {
  std::ifstream table(TEST_DATA_DIR "/nanp-answers.tsv");
  ASSERT_TRUE(table) << "no answer table";
  struct Row {
    std::string area, exchange, answer;
  };
  std::vector<Row> rows;
  std::string log;
  const char* notations[] = {"(%s) %s-0100", "+1 %s %s 0199", "1%s%s4321", "%s.%s.5555 x12",
                             "%s-%s-9999"};
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    Row row;
    std::getline(fields, row.area, '\t');
    std::getline(fields, row.exchange, '\t');
    std::getline(fields, row.answer);
    row.answer.erase(row.answer.find_last_not_of('\t') + 1);  // a not-found row ends in tabs
    const auto is_number_code = [](const std::string& code) {
      return code.size() == 3 && code.find_first_not_of("0123456789") == std::string::npos &&
             code[0] >= '2';
    };
    if (!is_number_code(row.area) || !is_number_code(row.exchange)) continue;
    char number[64];
    std::snprintf(number, sizeof number, notations[rows.size() % 5], row.area.c_str(),
                  row.exchange.c_str());
    log += std::string(number) + "\n";
    rows.push_back(row);
  }
  ASSERT_GT(rows.size(), 30000u);
  ScratchDirectory folder;
  folder.Write("calls.log", log);
  const Outcome outcome =
      RunWith(RunRequest{{"-C", EXAMPLES_DIR, "--numbers", folder.Path() + "/calls.log"}, "", ""});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  std::istringstream answers(outcome.out);
  std::size_t index = 0, differing = 0;
  for (std::string answer; std::getline(answers, answer); ++index) {
    ASSERT_LT(index, rows.size());
    // The input, then the codes and the answer as the table has them (the status, and
    // the city and the area entry of one found), then the line and the reason.
    std::vector<std::string> fields;
    std::istringstream row(answer);
    for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
    fields.resize(8);
    std::string given = fields[1] + "\t" + fields[2] + "\t" + fields[3];
    if (fields[3] == "found") given += "\t" + fields[4] + "\t" + fields[5];
    const std::string expected =
        rows[index].area + "\t" + rows[index].exchange + "\t" + rows[index].answer;
    if (given != expected && ++differing <= 10) {
      ADD_FAILURE() << "answered:  " << answer << "\nsearch:    " << expected;
    }
  }
  EXPECT_EQ(index, rows.size());
  EXPECT_EQ(differing, 0u);
}

// The lines that --numbers --json gives are those that --search --json gives, on the
// sample: pairs spread over the whole file, found and not.
TEST(NumbersOption, GiveTheLinesThatTheSearchGives) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"201", "200"}, {"310", "310"}, {"212", "555"}, {"907", "235"}, {"989", "249"},
      {"856", "856"}, {"418", "243"}, {"514", "250"}, {"201", "999"}, {"303", "202"}};
  std::string log;
  for (const auto& [area, exchange] : pairs) log += area + exchange + "0000\n";
  const std::vector<Json> numbers =
      JsonLines(RunWith(RunRequest{{"-C", EXAMPLES_DIR, "--numbers", "--json"}, "", log}).out);
  ASSERT_EQ(numbers.size(), pairs.size() + 1);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const Outcome search = RunWith(RunRequest{
        {"-C", EXAMPLES_DIR, "--search", pairs[i].first, pairs[i].second, "--json"}, "", ""});
    const std::vector<Json> answer = JsonLines(search.out);
    ASSERT_EQ(answer.size(), 1u);
    Json expected = answer[0];
    expected["type"] = "number";
    expected["input"] = pairs[i].first + pairs[i].second + "0000";
    expected["status"] = expected["found"] ? "found" : "not found";
    expected["reason"] = nullptr;
    expected["error"] = nullptr;
    EXPECT_EQ(numbers[i], expected) << pairs[i].first << "-" << pairs[i].second;
  }
}

}  // namespace
}  // namespace voradial::e2e
