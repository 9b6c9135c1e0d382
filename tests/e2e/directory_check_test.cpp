// --check and --diff run as processes: their output, standard error and exit statuses,
// the JSON Lines read back by a JSON parser, the sample's findings.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "app/option_table.hpp"
#include "program_run.hpp"
#include "program_session.hpp"

namespace voradial::e2e {
namespace {

// Hands the program its arguments and the directory it works in. An empty `input` counts as none
// given: stdin_bytes is then left as RunRequest sets it, so this helper cannot ask for a standard
// input of zero bytes.
Outcome RunIn(const std::string& directory, const std::vector<std::string>& arguments,
              const std::string& input = "") {
  RunRequest run{arguments, directory};
  if (!input.empty()) run.stdin_bytes = input;
  return RunProgram(run);
}

const std::string kClean =
    DirectoryLines({"#201 New Jersey", "*Jersey City, NJ", "  200 216", "*Hoboken, NJ", "  555"});
const std::string kFaulty = DirectoryLines(
    {"#201 New Jersey", "*Jersey City, NJ", "  200 216", "*Hoboken, NJ", "  555 216", "*Empty"});
// Lines and columns count from 1. In "  555 216" the two blanks are columns 1 and 2, 555 fills 3
// to 5, and 216 begins at column 7. The second finding concerns a whole line and so points to
// column 1.
const std::string kFaultyFindings =
    "faulty.dat:5:7: error: exchange 216 of area 201 is listed for \"Hoboken, NJ\" but answered by "
    "line 3, city "
    "\"Jersey City, NJ\" [answered-elsewhere]\n"
    "faulty.dat:6:1: warning: city \"Empty\" has no exchanges after it [empty-city]\n";

TEST(CheckOption, CleanFileGivesStatus0AndNoFindings) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", kClean);
  const Outcome outcome = RunIn(directory.Path(), {"--check"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "voradial.dat: 0 errors, 0 warnings in 5 lines (1 area code, 2 cities, 3 exchanges)\n");
}

// The repeated 216 is counted again, so the summary has 4 exchanges, and the city without
// exchanges is counted among the 3 cities. Findings go to standard output and the summary to
// standard error; a change to kFaulty must be carried into both expectations.
TEST(CheckOption, FindingsGiveStatus1InFileOrder) {
  ScratchDirectory directory;
  directory.Write("faulty.dat", kFaulty);
  const Outcome outcome = RunIn(directory.Path(), {"--check", "faulty.dat"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out, kFaultyFindings);
  EXPECT_EQ(outcome.err,
            "faulty.dat: 1 error, 1 warning in 6 lines (1 area code, 3 cities, 4 exchanges)\n");
}

// The readable file stands between two that fail, which shows that a failure stops neither the
// files after it nor the findings. Status 255 wins over the 1 that faulty.dat alone would give,
// and standard error follows the order of the operands.
TEST(CheckOption, AFileThatCannotBeReadGivesStatus255AndTheOthersAreChecked) {
  ScratchDirectory directory;
  directory.Write("faulty.dat", kFaulty);
  const Outcome outcome = RunIn(directory.Path(), {"--check", "missing.dat", "faulty.dat", "."});
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(outcome.out, kFaultyFindings);
  EXPECT_EQ(outcome.err,
            "voradial: missing.dat: No such file or directory\n"
            "faulty.dat: 1 error, 1 warning in 6 lines (1 area code, 3 cities, 4 exchanges)\n"
            "voradial: .: Is a directory\n");
}

TEST(CheckOption, FindsTheDirectoryFileAsTheProgramDoes) {
  ScratchDirectory directory;
  // The subdirectory has to exist before the file is written into it.
  std::filesystem::create_directory(std::filesystem::path(directory.Path()) / "sub");
  directory.Write("sub/VORADIAL.DAT", kFaulty);
  const Outcome outcome = RunIn(directory.Path(), {"-C", "sub", "--check"});
  EXPECT_EQ(outcome.status, 1);
  // Named as it is on disk, so that an editor finds it.
  EXPECT_EQ(outcome.err,
            "VORADIAL.DAT: 1 error, 1 warning in 6 lines (1 area code, 3 cities, 4 exchanges)\n");
}

// The name is printed with ESC as \e, the line feed as \n and byte 1 as \x01, so a file name can
// neither break a finding over two lines nor send a control sequence to the terminal.
TEST(CheckOption, WritesTheControlBytesOfAFileNameAsEscapes) {
  ScratchDirectory directory;
  const std::string name = "a\x1b[31mb\nc\x01.dat";
  directory.Write(name, kFaulty);
  const Outcome outcome = RunIn(directory.Path(), {"--check", name, "faulty.dat"});
  EXPECT_EQ(outcome.status, 255);  // faulty.dat is not there
  // rfind with position 0 can match only at the start, so comparing its result with 0 is a prefix
  // test. The rest of the output is left open.
  EXPECT_EQ(outcome.out.rfind("a\\e[31mb\\nc\\x01.dat:5:7: error: exchange 216", 0), 0u)
      << outcome.out;
  EXPECT_EQ(outcome.err.rfind("a\\e[31mb\\nc\\x01.dat: 1 error, 1 warning in 6 lines", 0), 0u)
      << outcome.err;
}

TEST(CheckOption, ReadsStandardInputForAMinus) {
  ScratchDirectory directory;
  const Outcome outcome = RunIn(directory.Path(), {"--check", "-"}, kFaulty);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out.rfind("-:5:7: error: exchange 216", 0), 0u) << outcome.out;
}

// Three exchanges are bad: 2a, at column 7 behind the valid 200, is shown, and 2b and 2c become
// the "2 more". The note names the code it counts and has no line or column.
TEST(CheckOption, MaxFindingsShowsTheFirstAndCountsTheRest) {
  ScratchDirectory directory;
  directory.Write("voradial.dat", DirectoryLines({"#201 NJ", "*City", "  200 2a 2b 2c"}));
  const Outcome outcome = RunIn(directory.Path(), {"--check", "--max-findings=1"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out,
            "voradial.dat:3:7: warning: \"2a\" is not an exchange of three digits [bad-exchange]\n"
            "voradial.dat: note: and 2 more [bad-exchange]\n");
}

TEST(CheckOption, OneLineOfLineFeedsPrintsAtMostTheLimit) {
  ScratchDirectory directory;
  std::string bytes;
  // 700 areas with two bad exchanges each give 1,400 possible findings, and bare line feeds stand
  // where the other directories have line ends. Without a limit the output would run far past the
  // 80 lines allowed below.
  for (int area = 200; area < 900; ++area)
    bytes += "#" + std::to_string(area) + " Area\n*City\n  200 2x 2y\n";
  directory.Write("voradial.dat", bytes);
  const Outcome outcome = RunIn(directory.Path(), {"--check", "--max-findings", "5"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_LE(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 5 * 16);
  EXPECT_NE(outcome.out.find("[lf-line-end]"), std::string::npos) << outcome.out;
}

// With --json the summary is the last object on standard output, after the two findings, and
// standard error stays empty.
TEST(CheckOption, JsonGivesOneObjectPerFindingAndASummary) {
  ScratchDirectory directory;
  directory.Write("faulty.dat", kFaulty);
  const Outcome outcome = RunIn(directory.Path(), {"--check", "--json", "faulty.dat"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "");
  const std::vector<nlohmann::json> objects = JsonLines(outcome.out);
  ASSERT_EQ(objects.size(), 3u) << outcome.out;
  // A copy, because the message is checked by itself and then erased, so that the remaining
  // members can be compared as one whole object. An extra or missing member fails that comparison;
  // the order of members does not matter.
  nlohmann::json first = objects[0];
  EXPECT_EQ(first["message"],
            "exchange 216 of area 201 is listed for \"Hoboken, NJ\" but answered by line 3, city "
            "\"Jersey City, NJ\"");
  first.erase("message");
  // end_column is one past the last character: 216 fills columns 7 to 9, so the end is 10.
  EXPECT_EQ(first, nlohmann::json::parse(R"({"type":"finding","file":"faulty.dat","line":5,
      "column":7,"end_line":5,"end_column":10,"severity":"error","code":"answered-elsewhere"})"));
  EXPECT_EQ(objects[1]["code"], "empty-city");
  EXPECT_EQ(objects[1]["severity"], "warning");
  EXPECT_EQ(objects[2],
            nlohmann::json::parse(R"({"type":"summary","file":"faulty.dat","errors":1,"warnings":1,
      "lines":6,"area_codes":1,"cities":3,"exchanges":4})"));
}

// Byte 0x82 of the directory must arrive as U+00E9 and the control byte 0x07 as U+2022, both in
// valid UTF-8, since JSON text could not carry the raw bytes.
TEST(CheckOption, JsonShowsTheDirectoryBytesAsTheScreenDoes) {
  ScratchDirectory directory;
  directory.Write("voradial.dat",
                  DirectoryLines({"#201 NJ", "*Caf\x82\x07", "*Caf\x82\x07", "  200"}));
  const Outcome outcome = RunIn(directory.Path(), {"--check", "--json"});
  const std::vector<nlohmann::json> objects = JsonLines(outcome.out);
  ASSERT_GE(objects.size(), 2u) << outcome.out;
  // Other findings may stand beside the duplicate, so the loop looks for its code. The flag makes
  // the test fail if no such finding comes, when the message check would never have run.
  bool quoted = false;
  for (const nlohmann::json& object : objects) {
    if (object["type"] == "finding" && object["code"] == "duplicate-city") {
      EXPECT_EQ(object["message"],
                "city \"Caf\u00e9\u2022\" again under area code \"201\" (first on line 2)");
      quoted = true;
    }
  }
  EXPECT_TRUE(quoted) << outcome.out;
}

struct UsageCase {
  // Becomes the suffix of the test name, for which GoogleTest accepts only letters, digits and
  // underscores, each name once in the suite.
  const char* name;
  std::vector<std::string> arguments;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name.
void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.name; }

class CheckUsage : public ::testing::TestWithParam<UsageCase> {};

// The scratch directory is empty, so the files named in the cases do not exist. Status 2 instead
// of 255 shows that the command line is judged before a file is opened. The newline in the
// expected prefix makes the message end there, while further lines may follow.
TEST_P(CheckUsage, IsAWrongCommandLine) {
  ScratchDirectory directory;
  const Outcome outcome = RunIn(directory.Path(), GetParam().arguments);
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err.rfind(std::string("voradial: ") + GetParam().message + "\n", 0), 0u)
      << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(
    Check, CheckUsage,
    ::testing::Values(
        UsageCase{"MaxFindingsNotANumber",
                  {"--check", "--max-findings", "x"},
                  "invalid number of findings 'x': a whole number from 1 to 999,999,999"},
        UsageCase{"MaxFindingsNone",
                  {"--check", "--max-findings", "0"},
                  "invalid number of findings '0': a whole number from 1 to 999,999,999"},
        UsageCase{"MaxFindingsTooMany",
                  {"--check", "--max-findings", "1000000000"},
                  "invalid number of findings '1000000000': a whole number from 1 to 999,999,999"},
        UsageCase{"MaxFindingsWithoutCheck",
                  {"--max-findings=3"},
                  "option '--max-findings' goes with --check"},
        UsageCase{"DiffWithOneFile", {"--diff", "a.dat"}, "missing NEW operand after 'a.dat'"},
        UsageCase{"DiffOfStandardInputTwice",
                  {"--diff", "-", "-"},
                  "standard input cannot be both OLD and NEW of --diff"},
        UsageCase{"DiffAndCheck", {"--diff", "a", "b", "--check"}, OnlyOneQuestionMessage()},
        UsageCase{"OperandOfDiff", {"--diff", "a", "b", "c"}, "extra operand 'c'"}),
    [](const ::testing::TestParamInfo<UsageCase>& param_info) {
      return std::string(param_info.param.name);
    });

// Runs on the real sample instead of a scratch directory, so an edit to that data changes the
// counts expected here. Counts above 999 are grouped with commas.
TEST(CheckOption, TheSampleGivesExactlyTheFindingsOfItsData) {
  const Outcome outcome = RunIn(EXAMPLES_DIR, {"--check"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err,
            "voradial.dat: 0 errors, 0 warnings in 21,769 lines (289 area codes, 10,457 cities, "
            "31,257 exchanges)\n");
}

const std::string kOld =
    DirectoryLines({"#201 New Jersey", "*Jersey City, NJ", "  200 216", "*Hoboken, NJ", "  555",
                    "#212 New York", "*Manhattan, NY", "  300"});
// Against kOld, 216 moves from Jersey City to Hoboken, 555 from Hoboken to Newark, 217 is new, and
// 300 leaves area 212 and appears in 213. Only 200 keeps its answer. 555 stands before 216 here,
// so output in file order would differ from output sorted by code.
const std::string kNew =
    DirectoryLines({"#201 New Jersey", "*Jersey City, NJ", "  200", "*Newark, NJ", "  555",
                    "*Hoboken, NJ", "  216 217", "#213 Los Angeles", "*Los Angeles, CA", "  300"});

// Pairs come sorted by area code, then exchange, whatever their order in the files. 201-200 is
// answered alike in both and is not printed. A difference gives status 1, as a finding does for
// --check.
TEST(DiffOption, PrintsWhatTheSearchAnswersDifferently) {
  ScratchDirectory directory;
  directory.Write("old.dat", kOld);
  directory.Write("new.dat", kNew);
  const Outcome outcome = RunIn(directory.Path(), {"--diff", "old.dat", "new.dat"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.out,
            "~ 201-216 Jersey City, NJ (201 New Jersey) -> Hoboken, NJ (201 New Jersey)\n"
            "+ 201-217 Hoboken, NJ (201 New Jersey)\n"
            "~ 201-555 Hoboken, NJ (201 New Jersey) -> Newark, NJ (201 New Jersey)\n"
            "- 212-300 Manhattan, NY (212 New York)\n"
            "+ 213-300 Los Angeles, CA (213 Los Angeles)\n");
  EXPECT_EQ(outcome.err, "2 added, 1 removed, 2 changed\n");
}

TEST(DiffOption, OfAFileAgainstItselfIsEmpty) {
  ScratchDirectory directory;
  directory.Write("old.dat", kOld);
  directory.Write("moved.dat", DirectoryLines({"", "#201 New Jersey", "*Jersey City, NJ", "  200",
                                               "  216", "*Hoboken, NJ", "  555", "#212 New York",
                                               "*Manhattan, NY", "  300"}));
  for (const char* other : {"old.dat", "moved.dat"}) {
    const Outcome outcome = RunIn(directory.Path(), {"--diff", "old.dat", other});
    EXPECT_EQ(outcome.status, 0) << other;
    EXPECT_EQ(outcome.out, "") << other;
    EXPECT_EQ(outcome.err, "0 added, 0 removed, 0 changed\n") << other;
  }
}

// Both operands name standard input under different spellings. If a pipe were read to its end for
// OLD and then again for NEW, NEW would be empty and all 4 pairs would be reported as removed.
TEST(DiffOption, ReadsAStreamNamedTwiceOnce) {
  ScratchDirectory directory;
  const Outcome outcome = RunIn(directory.Path(), {"--diff", "-", "/dev/stdin"}, kOld);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "0 added, 0 removed, 0 changed\n");
}

TEST(DiffOption, JsonGivesOneObjectPerPairAndASummary) {
  ScratchDirectory directory;
  directory.Write("old.dat", kOld);
  directory.Write("new.dat", kNew);
  const Outcome outcome = RunIn(directory.Path(), {"--diff", "old.dat", "new.dat", "--json"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "");
  const std::vector<nlohmann::json> objects = JsonLines(outcome.out);
  // Five pairs and the summary. An assertion that stops the test, because the indexes up to 5
  // below need all six objects.
  ASSERT_EQ(objects.size(), 6u) << outcome.out;
  EXPECT_EQ(objects[0],
            nlohmann::json::parse(R"({"type":"changed","area_code":"201","exchange":"216",
      "old":{"city":"Jersey City, NJ","area_entry":"201 New Jersey","line":3},
      "new":{"city":"Hoboken, NJ","area_entry":"201 New Jersey","line":7}})"));
  EXPECT_EQ(objects[1]["type"], "added");
  // The side without an answer is present as null, not left out: `objects` is const, and the const
  // operator[] of nlohmann::json requires the key to exist.
  EXPECT_TRUE(objects[1]["old"].is_null());
  EXPECT_EQ(objects[3]["type"], "removed");
  EXPECT_TRUE(objects[3]["new"].is_null());
  EXPECT_EQ(objects[5],
            nlohmann::json::parse(R"({"type":"summary","added":2,"removed":1,"changed":2})"));
}

// Unlike --check, which goes on with its other files, a comparison needs both: with one unreadable
// there are neither pairs nor a line of counts, only the report.
TEST(DiffOption, AFileThatCannotBeReadGivesStatus255) {
  ScratchDirectory directory;
  directory.Write("old.dat", kOld);
  const Outcome outcome = RunIn(directory.Path(), {"--diff", "old.dat", "missing.dat"});
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "voradial: missing.dat: No such file or directory\n");
}

}  // namespace
}  // namespace voradial::e2e
