// The table of options and what is made from it: the parser takes every option of it in
// any order, and the manual page, the bash completion and --help name every option and
// every exit status of the tables.
#include "app/option_table.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "app/exit_status.hpp"

namespace voradial {
namespace {

// Gives the whole file as one string, read in binary so that its line ends reach the searches
// unchanged. The check is an EXPECT because the ASSERT macros can only stand in functions that
// return void: a file that can't be opened is reported with its path, and the caller then searches
// an empty text.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// EXAMPLES_DIR is a macro that has to expand to a string; the manual page and the completion are
// looked up from the directory above it.
const std::string kTop = std::string(EXAMPLES_DIR) + "/..";

// A name as the manual's roff source writes it: every "-" as "\-".
std::string InRoff(std::string_view name) {
  std::string roff;
  // Both branches build a std::string because the conditional operator needs one common type.
  // "--max-findings" becomes "\-\-max\-findings".
  for (const char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

// Whether text names the option as a word of its own: not followed by more of a name.
bool NamesAlone(const std::string& text, const std::string& name) {
  // A hit inside a longer name doesn't settle the matter: the search goes on one character
  // further, so "--max" is passed over in "--max-findings" and still found where it stands alone
  // later.
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    // A name that ends the text has nothing after it; the blank put in its place lets it count as
    // alone.
    const char after = at + name.size() < text.size() ? text[at + name.size()] : ' ';
    // The backslash is for roff, where a longer name goes on with "\-", and the dash is for plain
    // text. The cast is needed because std::isalnum is undefined for a negative char, which a byte
    // above ASCII can be.
    if (!std::isalnum(static_cast<unsigned char>(after)) && after != '\\' && after != '-') {
      return true;
    }
  }
  return false;
}

// Names are sought in their escaped form, so an option that the page wrote with bare dashes would
// count as missing. EXPECT lets one run report all the absent names.
TEST(OptionTable, TheManualPageNamesEveryOption) {
  const std::string manual = FileText(kTop + "/docs/voradial.1.in");
  for (const OptionRow& row : kOptionTable) {
    EXPECT_TRUE(NamesAlone(manual, InRoff("--" + std::string(row.name)))) << "--" << row.name;
    // A short_name of 0 marks an option that has only its long name.
    if (row.short_name != 0) {
      EXPECT_TRUE(NamesAlone(manual, InRoff("-" + std::string(1, row.short_name))))
          << row.short_name;
    }
  }
}

// The completion is searched for the names with plain dashes, without InRoff.
TEST(OptionTable, TheBashCompletionOffersEveryOption) {
  const std::string completion = FileText(kTop + "/completion/voradial");
  for (const OptionRow& row : kOptionTable) {
    const std::string name = "--" + std::string(row.name);
    EXPECT_TRUE(NamesAlone(completion, name)) << name;
    if (row.short_name != 0) {
      EXPECT_TRUE(NamesAlone(completion, std::string("-") + row.short_name)) << row.short_name;
    }
  }
}

TEST(ExitStatusTable, TheManualAndTheHelpGiveEveryStatus) {
  const std::string manual = FileText(kTop + "/docs/voradial.1.in");
  // The searches below start at this heading, so a bold number in an earlier section can't pass
  // for a status.
  const std::size_t section = manual.find(".SH EXIT STATUS");
  // Ends the test at once: a search that starts at npos finds nothing, and each status would be
  // reported for the one missing heading.
  ASSERT_NE(section, std::string::npos);
  const std::string usage = UsageText();
  for (const ExitStatusRow& row : kExitStatuses) {
    // The line break belongs to the match: without it ".B 2" would be found in ".B 255".
    EXPECT_NE(manual.find(".B " + std::to_string(row.status) + "\n", section), std::string::npos)
        << row.status;
    // The blanks on both sides keep "  2 " from matching the start of "  255 ".
    EXPECT_NE(usage.find("  " + std::to_string(row.status) + " "), std::string::npos) << row.status;
  }
}

TEST(OptionTable, TheHelpAndTheUsageErrorsNameEveryOption) {
  const std::string usage = UsageText();
  for (const OptionRow& row : kOptionTable) {
    EXPECT_NE(usage.find("--" + std::string(row.name)), std::string::npos) << row.name;
    // Only the options that ask a question have a usage line of their own and a place in the
    // message about giving more than one.
    if (AsksAQuestion(row)) {
      EXPECT_NE(usage.find(UsageLineOf(row)), std::string::npos) << row.name;
      EXPECT_NE(OnlyOneQuestionMessage().find("--" + std::string(row.name)), std::string::npos);
    }
  }
  // Pins the wording and the order, so a new question option has to be added here too.
  EXPECT_EQ(OnlyOneQuestionMessage(),
            "only one of --search, --list, --check, --diff, --numbers, --city, --area, --answers "
            "and --serve may be given");
  // Index 3 has to be the row of --check; a row inserted before it makes this fail.
  EXPECT_EQ(UsageLineOf(kOptionTable[3]),
            "voradial [-C DIR] --check [--max-findings N] [--json] [FILE...]");
}

// One command line and what the parser has to make of it. For a usage error only action and
// message are compared, so the other fields stay empty or false, even where --json was given.
struct OrderCase {
  const char* name;
  std::vector<std::string> arguments;  // after the program's name
  Action action;
  std::string first;   // the area code or the old file
  std::string second;  // the exchange or the new file
  bool json;
  std::string message;  // of a usage error
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of the
// struct's raw bytes.
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class OperandOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OperandOrder, TakesTheOperandsOfTheOptionWhereverTheyStand) {
  const OrderCase& c = GetParam();
  std::vector<std::string> arguments = {"voradial"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const CommandLine command = ParseCommandLine(arguments);
  // The message is printed on a mismatch, since it tells why a line that should parse was refused.
  EXPECT_EQ(command.action, c.action) << command.message;
  // Compared for valid lines too, where it has to be empty.
  EXPECT_EQ(command.message, c.message);
  if (c.action == Action::kSearch) {
    EXPECT_EQ(command.area_code, c.first);
    EXPECT_EQ(command.exchange, c.second);
  } else if (c.action == Action::kDiff) {
    EXPECT_EQ(command.diff_old, c.first);
    EXPECT_EQ(command.diff_new, c.second);
  }
  if (c.action != Action::kUsageError) {
    EXPECT_EQ(command.form == OutputForm::kJsonLines, c.json);
  }
}

// The cases fix which arguments count as operands. "-1" after --search is an area code, while
// "--json" there is still an option; "--" makes "-a" and "-b" file names, and a lone "-" is an
// operand. In "--diff=a -C x b" the "x" belongs to -C, so the new file is "b".
INSTANTIATE_TEST_SUITE_P(
    CommandLines, OperandOrder,
    ::testing::Values(
        OrderCase{
            "DiffJsonBetween", {"--diff", "a", "--json", "b"}, Action::kDiff, "a", "b", true, ""},
        OrderCase{
            "DiffJsonFirst", {"--diff", "--json", "a", "b"}, Action::kDiff, "a", "b", true, ""},
        OrderCase{
            "DiffJsonAfter", {"--diff", "a", "b", "--json"}, Action::kDiff, "a", "b", true, ""},
        OrderCase{"DiffOfStandardInput", {"--diff", "-", "b"}, Action::kDiff, "-", "b", false, ""},
        OrderCase{
            "DiffAfterDashes", {"--diff", "--", "-a", "-b"}, Action::kDiff, "-a", "-b", false, ""},
        OrderCase{
            "DiffWithEquals", {"--diff=a", "-C", "x", "b"}, Action::kDiff, "a", "b", false, ""},
        OrderCase{"SearchJsonBetween",
                  {"--search", "201", "--json", "200"},
                  Action::kSearch,
                  "201",
                  "200",
                  true,
                  ""},
        OrderCase{"SearchJsonFirst",
                  {"--search", "--json", "201", "200"},
                  Action::kSearch,
                  "201",
                  "200",
                  true,
                  ""},
        OrderCase{"SearchOfMinusCodesBetween",
                  {"--search", "-1", "--json", "-2"},
                  Action::kSearch,
                  "-1",
                  "-2",
                  true,
                  ""},
        OrderCase{"SearchDirectoryBetween",
                  {"--search", "201", "-C", "x", "200"},
                  Action::kSearch,
                  "201",
                  "200",
                  false,
                  ""},
        OrderCase{"DiffWithoutNew",
                  {"--diff", "a", "--json"},
                  Action::kUsageError,
                  "",
                  "",
                  false,
                  "missing NEW operand after 'a'"},
        OrderCase{"DiffWithoutAny",
                  {"--diff", "--json"},
                  Action::kUsageError,
                  "",
                  "",
                  false,
                  "option '--diff' requires an argument"},
        OrderCase{"DiffWithAThird",
                  {"--diff", "a", "b", "c"},
                  Action::kUsageError,
                  "",
                  "",
                  false,
                  "extra operand 'c'"},
        OrderCase{"OperandBeforeTheDiff",
                  {"x", "--diff", "a", "b"},
                  Action::kUsageError,
                  "",
                  "",
                  false,
                  "extra operand 'x'"},
        OrderCase{"SearchWithoutExchange",
                  {"--search", "201", "--json"},
                  Action::kUsageError,
                  "",
                  "",
                  false,
                  "missing exchange operand after '201'"},
        OrderCase{"ExchangeCheckedWhereverItStands",
                  {"--search", "201", "--json", "2x"},
                  Action::kUsageError,
                  "",
                  "",
                  false,
                  "invalid exchange '2x': up to 3 of the characters 0123456789.-,"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace voradial
