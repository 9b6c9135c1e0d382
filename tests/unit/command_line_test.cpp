/*
 * Checks how ParseCommandLine turns an argument list into a CommandLine, and what UsageText and
 * VersionText return. Three tables each feed a parameterized test that puts the program's name
 * before the row's arguments, parses them once and compares some of the result's fields. The first
 * table covers the action, directories, search codes and error message, the second the files, the
 * question's text and JSON, the third the output form and header. The plain tests after the tables
 * check the wording of the two texts, and one between them checks that calls do not affect each
 * other. The test code keeps no state between cases.
 */
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include "app/option_table.hpp"
#include "version.hpp"

namespace voradial {
namespace {

// One argument list and what must come of it. A row for a usage error expects the directories and
// both codes empty, whatever was parsed before the error.
struct ParseCase {
  // Becomes the last part of the test's name, so it must be unique in its table, not empty, and
  // made of letters and digits without spaces or dashes; googletest refuses other names.
  const char* name;
  std::vector<std::string> arguments;  // after the program's name
  Action action;
  std::vector<std::string> directories;
  // The two codes of --search, empty for other actions. They are also empty after an error:
  // "--search 1" without an exchange expects "" here, though the message quotes the '1'.
  Text area_code;
  Text exchange;
  std::string message;  // for a usage error
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class ParseCommandLineTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, TellsWhatIsAskedFor) {
  const ParseCase& c = GetParam();
  // The parser expects the program's name first, as in argv, and the rows leave it out. A row with
  // no arguments therefore still parses a list of one.
  std::vector<std::string> arguments = {"voradial"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const CommandLine command = ParseCommandLine(arguments);
  // These are EXPECT and not ASSERT, so one run shows each field that differs.
  EXPECT_EQ(command.action, c.action);
  EXPECT_EQ(command.directories, c.directories);
  EXPECT_EQ(command.area_code, c.area_code);
  EXPECT_EQ(command.exchange, c.exchange);
  // Compared for successful rows too, so a command line that is accepted must leave the message
  // empty.
  EXPECT_EQ(command.message, c.message);
}

// Rows worth knowing before changing the parser: the first of an error and --help decides, so
// "--help --bogus" is help and "--bogus --help" an error. Long options may be shortened, yet
// messages give the full name: "--dir" is reported as '--directory'. An argument may be joined to
// its option, as in "-Cc". --search takes its second code from the next operand, even one that
// begins with a minus, such as "-,.". Control bytes are quoted in messages: 0x1B as \e, 0x07 as
// \a, 0x01 as \x01.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ParseCommandLineTest,
    ::testing::Values(
        ParseCase{"Nothing", {}, Action::kScreen, {}, "", "", ""},
        ParseCase{"Help", {"--help"}, Action::kHelp, {}, "", "", ""},
        ParseCase{"ShortHelp", {"-h"}, Action::kHelp, {}, "", "", ""},
        ParseCase{"HelpWinsOverWhatFollows", {"--help", "--bogus"}, Action::kHelp, {}, "", "", ""},
        ParseCase{"ErrorBeforeHelpWins",
                  {"--bogus", "--help"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "unrecognized option '--bogus'"},
        ParseCase{"Version", {"--version"}, Action::kVersion, {}, "", "", ""},
        ParseCase{"ShortenedVersion", {"--vers"}, Action::kVersion, {}, "", "", ""},
        ParseCase{"Directories",
                  {"-C", "a", "--directory=b", "-Cc", "--directory", "d"},
                  Action::kScreen,
                  {"a", "b", "c", "d"},
                  "",
                  "",
                  ""},
        ParseCase{"List", {"--list"}, Action::kList, {}, "", "", ""},
        ParseCase{"ListInADirectory", {"--list", "-C", "x"}, Action::kList, {"x"}, "", "", ""},
        ParseCase{"Search", {"--search", "201", "242"}, Action::kSearch, {}, "201", "242", ""},
        ParseCase{
            "SearchWithEquals", {"--search=201", "242"}, Action::kSearch, {}, "201", "242", ""},
        ParseCase{"SearchOfEmptyCodes", {"--search", "", ""}, Action::kSearch, {}, "", "", ""},
        ParseCase{
            "SearchOfMinusCodes", {"--search", "-1", "-,."}, Action::kSearch, {}, "-1", "-,.", ""},
        ParseCase{"SearchWithDashesBeforeTheExchange",
                  {"--search", "1", "--", "-2"},
                  Action::kSearch,
                  {},
                  "1",
                  "-2",
                  ""},
        ParseCase{"SearchThenDirectory",
                  {"--search", "201", "242", "-C", "x"},
                  Action::kSearch,
                  {"x"},
                  "201",
                  "242",
                  ""},
        ParseCase{"OperandBeforeTheSearch",
                  {"x", "--search", "201", "242"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "extra operand 'x'"},
        ParseCase{"UnknownShort", {"-q"}, Action::kUsageError, {}, "", "", "invalid option -- 'q'"},
        ParseCase{"MissingDirectory",
                  {"-C"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "option requires an argument -- 'C'"},
        ParseCase{"MissingCodes",
                  {"--search"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "option '--search' requires an argument"},
        ParseCase{"MissingExchange",
                  {"--search", "1"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "missing exchange operand after '1'"},
        ParseCase{"LongDirectoryWithoutItsArgument",
                  {"--dir"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "option '--directory' requires an argument"},
        ParseCase{"ArgumentToAnOptionThatTakesNone",
                  {"--li=x"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "option '--list' doesn't allow an argument"},
        ParseCase{"UnknownWithAnArgument",
                  {"--bogus=1"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "unrecognized option '--bogus=1'"},
        ParseCase{"ControlBytesComeBackQuoted",
                  {"--\x1b]0;x\x07"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "unrecognized option '--\\e]0;x\\a'"},
        ParseCase{"ControlByteAsAShortOption",
                  {"-\x01"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "invalid option -- '\\x01'"},
        ParseCase{"AreaCodeOfFourCharacters",
                  {"--search", "2011", "1"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "invalid area code '2011': up to 3 of the characters 0123456789.-,"},
        ParseCase{"ExchangeWithAPlus",
                  {"--search", "1", "+1"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "invalid exchange '+1': up to 3 of the characters 0123456789.-,"},
        ParseCase{"ExchangeWithAnEscape",
                  {"--search", "1", "\x1b["},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "invalid exchange '\\e[': up to 3 of the characters 0123456789.-,"},
        ParseCase{"ListAndSearch",
                  {"--list", "--search", "1", "2"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  OnlyOneQuestionMessage()},
        ParseCase{"ListTwice",
                  {"--list", "--list"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  OnlyOneQuestionMessage()},
        // Each option that goes with one question is checked, not only the last given.
        ParseCase{"MaxFindingsBeforeAnOptionOfServe",
                  {"--serve", "--max-findings", "5", "--quiet"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "option '--max-findings' goes with --check"},
        ParseCase{"ThreadsBeforeMaxFindings",
                  {"--check", "--threads", "4", "--max-findings", "5"},
                  Action::kUsageError,
                  {},
                  "",
                  "",
                  "option '--threads' goes with --serve"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The order of the calls matters: an error, then a good command line, then an empty one. A parser
// that kept its place in the arguments, its error or its action from one call to the next would
// fail the second or third. The table's suite is named with the prefix CommandLines/, so this
// plain TEST forms a suite of its own despite the shared name.
TEST(ParseCommandLineTest, ParsesAfreshEachTime) {
  EXPECT_EQ(ParseCommandLine({"voradial", "--bogus"}).action, Action::kUsageError);
  EXPECT_EQ(ParseCommandLine({"voradial", "--list"}).action, Action::kList);
  EXPECT_EQ(ParseCommandLine({"voradial"}).action, Action::kScreen);
}

// A row for the options that ask a question. The test does not compare directories, search codes
// or the message's wording; those belong to ParseCase.
struct QuestionCase {
  const char* name;
  std::vector<std::string> arguments;  // after the program's name
  Action action;
  // File operands in the order given, on either side of --numbers. "-" is kept as it stands, and
  // after "--" a name such as "-b" counts as a file. With no operand the list is empty.
  std::vector<std::string> number_files;
  // The argument of --city or --area. It stays empty for --search, whose codes have fields of
  // their own, and also for "--city=", so only the action tells an empty text from none.
  std::string question_text;
  // False says just that the form is not JSON lines; which other form it is, FormCase checks.
  bool json;
};

class QuestionOptionsTest : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(QuestionOptionsTest, TellWhatIsAskedFor) {
  const QuestionCase& c = GetParam();
  std::vector<std::string> arguments = {"voradial"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const CommandLine command = ParseCommandLine(arguments);
  // The message is printed on a mismatch, so a row refused by surprise shows the parser's reason.
  EXPECT_EQ(command.action, c.action) << command.message;
  EXPECT_EQ(command.number_files, c.number_files);
  EXPECT_EQ(command.question_text, c.question_text);
  EXPECT_EQ(command.form == OutputForm::kJsonLines, c.json);
}

// --area is stricter than --search: "20" and "2a1" are refused here, while --search accepts fewer
// than three characters, even none. --json needs a question beside it, two questions cannot be
// combined, and --list takes no file operand.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, QuestionOptionsTest,
    ::testing::Values(
        QuestionCase{"NumbersFromStandardInput", {"--numbers"}, Action::kNumbers, {}, "", false},
        QuestionCase{"NumbersFromFilesInOrder",
                     {"--numbers", "a", "-", "b"},
                     Action::kNumbers,
                     {"a", "-", "b"},
                     "",
                     false},
        QuestionCase{"NumbersFilesBeforeTheOption",
                     {"a", "--json", "--numbers", "--", "-b"},
                     Action::kNumbers,
                     {"a", "-b"},
                     "",
                     true},
        QuestionCase{"City", {"--city", "jersey"}, Action::kCity, {}, "jersey", false},
        QuestionCase{"CityOfNothing", {"--city="}, Action::kCity, {}, "", false},
        QuestionCase{"Area", {"--area", "201", "--json"}, Action::kArea, {}, "201", true},
        QuestionCase{
            "SearchInJson", {"--json", "--search", "201", "200"}, Action::kSearch, {}, "", true},
        QuestionCase{"ListInJson", {"--list", "--js"}, Action::kList, {}, "", true},
        // A usage error tells nothing but the message.
        QuestionCase{"JsonAlone", {"--json"}, Action::kUsageError, {}, "", false},
        QuestionCase{"AreaOfTwoDigits", {"--area", "20"}, Action::kUsageError, {}, "", false},
        QuestionCase{"AreaWithALetter", {"--area", "2a1"}, Action::kUsageError, {}, "", false},
        QuestionCase{
            "CityAndArea", {"--city", "a", "--area", "201"}, Action::kUsageError, {}, "", false},
        QuestionCase{"ListWithAFile", {"--list", "calls.log"}, Action::kUsageError, {}, "", false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

void PrintTo(const QuestionCase& c, std::ostream* out) { *out << c.name; }

// A row for a command line that is accepted, with the form and header it must end up with.
struct FormCase {
  const char* name;
  std::vector<std::string> arguments;  // after the program's name
  OutputForm form;
  // Whether --header was given. It may stand before or after the question, and is off by default
  // even for tables.
  bool header;
};

void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class OutputForms : public ::testing::TestWithParam<FormCase> {};

// A question answers in the first of its forms unless asked for another: the tables of
// --numbers and --answers are tab-separated, the rest plain text.
TEST_P(OutputForms, AreTheFirstOfTheQuestionsUnlessAskedFor) {
  const FormCase& c = GetParam();
  std::vector<std::string> arguments = {"voradial"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const CommandLine command = ParseCommandLine(arguments);
  // An ASSERT, because after a usage error the form and header say nothing about the question; the
  // test stops there and shows the message.
  ASSERT_NE(command.action, Action::kUsageError) << command.message;
  EXPECT_EQ(command.form, c.form);
  EXPECT_EQ(command.header, c.header);
}

// The rows cover the default form of each question listed and then an explicit choice. The choice
// may come before the question, as in "--csv --area 201", and asking for the same form twice is no
// error.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, OutputForms,
    ::testing::Values(
        FormCase{"Numbers", {"--numbers"}, OutputForm::kTabSeparated, false},
        FormCase{"NumbersWithHeader", {"--header", "--numbers"}, OutputForm::kTabSeparated, true},
        FormCase{"NumbersInCsv", {"--numbers", "--csv", "--header"}, OutputForm::kCsv, true},
        FormCase{"NumbersInTabsAsked", {"--numbers", "--tsv"}, OutputForm::kTabSeparated, false},
        FormCase{"Answers", {"--answers"}, OutputForm::kTabSeparated, false},
        FormCase{"AnswersInJson", {"--answers", "--json"}, OutputForm::kJsonLines, false},
        FormCase{"List", {"--list"}, OutputForm::kPlainText, false},
        FormCase{"ListInTabs", {"--list", "--tsv", "--header"}, OutputForm::kTabSeparated, true},
        FormCase{"AreaInCsv", {"--csv", "--area", "201"}, OutputForm::kCsv, false},
        FormCase{"Search", {"--search", "201", "200"}, OutputForm::kPlainText, false},
        FormCase{"SameFormTwice", {"--csv", "--list", "--csv"}, OutputForm::kCsv, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(UsageTextTest, NamesEveryOption) {
  const std::string usage = UsageText();
  // With 0 as its position, rfind can match only at the very start, so this tests a prefix and
  // does not search the whole text.
  EXPECT_EQ(usage.rfind("Usage: voradial ", 0), 0u);
  for (const char* option :
       {"-C, --directory=DIR", "--search AREA EXCHANGE", "--list", "--numbers [FILE...]",
        "--city=TEXT", "--area=AREA", "--json", "-h, --help", "--version"}) {
    // Looks for each piece anywhere in the text, so the order and layout of the options may change
    // freely, but the spelling of these pieces, with their spaces and commas, may not.
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(usage.back(), '\n');
}

TEST(VersionTextTest, GivesTheVersionTheCopyrightAndTheLicence) {
  const std::string version = VersionText();
  // Compares the whole first line, so nothing may follow the version number on it. The number
  // comes from kProgramVersion, and a new version needs no change here.
  EXPECT_EQ(version.substr(0, version.find('\n')), std::string("voradial ") + kProgramVersion);
  // The line feeds on both sides make each piece match a whole line, and never the first one. Each
  // is searched for from the start, so neighbouring lines can share the line feed between them.
  for (const char* line : {"\nCopyright (C) 2026 The voradial developers.\n",
                           "\nLicense MIT: <https://opensource.org/licenses/MIT>.\n",
                           "\nThere is NO WARRANTY, to the extent permitted by law.\n"}) {
    EXPECT_NE(version.find(line), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace voradial
