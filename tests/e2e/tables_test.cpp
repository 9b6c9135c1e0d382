// The table forms as processes: --numbers, --answers, --list, --city in tab-separated
// text, CSV and JSON Lines, over a hostile directory and a hostile call log. Every CSV
// output is read by Python's csv module (and by the tests' strict reader, held to it),
// every tab-separated one by the reader of PostgreSQL's text format, every JSON line by
// a real JSON parser.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "program_run.hpp"
#include "program_session.hpp"
#include "table_readers.hpp"

namespace voradial::e2e {
namespace {

using Json = nlohmann::json;
using testing::ReadCsvStrictly;
using testing::ReadTabSeparated;
using testing::TableRows;

// A run on a pipe of standard input, nothing on the terminal.
Outcome RunWith(std::vector<std::string> arguments, const std::string& directory,
                std::string stdin_bytes = "") {
  const Outcome outcome = RunProgram(RunRequest{std::move(arguments), directory, stdin_bytes});
  EXPECT_EQ(outcome.terminal, "") << "nothing goes to the terminal";
  return outcome;
}

// The rows of a CSV text as Python's csv module reads them.
TableRows PythonCsvRows(const std::string& text) {
  const ScratchDirectory scratch;
  scratch.Write("table.csv", text);
  scratch.Write("read.py",
                "import csv, json, sys\n"
                "with open(sys.argv[1], newline='', encoding='utf-8', errors='strict') as f:\n"
                "    print(json.dumps(list(csv.reader(f, strict=True))))\n");
  const std::string command =
      "python3 '" + scratch.Path() + "/read.py' '" + scratch.Path() + "/table.csv'";
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  std::string json;
  char block[65536];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, pipe)) > 0;) {
    json.append(block, got);
  }
  EXPECT_EQ(pclose(pipe), 0) << "python3's csv refused it";
  return Json::parse(json).get<TableRows>();
}

// The rows of a CSV output, read by Python and by the strict reader alike.
TableRows CsvRows(const std::string& text) {
  const TableRows python = PythonCsvRows(text);
  const std::optional<TableRows> strict = ReadCsvStrictly(text);
  EXPECT_TRUE(strict) << "the strict reader refused it";
  if (strict) {
    EXPECT_EQ(*strict, python) << "the strict reader reads it otherwise";
  }
  return python;
}

TableRows TabSeparatedRows(const std::string& text) {
  const std::optional<TableRows> rows = ReadTabSeparated(text);
  EXPECT_TRUE(rows) << "not PostgreSQL's text format:\n" << text;
  return rows.value_or(TableRows{});
}

std::vector<Json> JsonLines(const std::string& text) {
  std::vector<Json> lines;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    lines.push_back(Json::parse(rest.substr(0, end)));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return lines;
}

// A JSON member as the table's field: a string as it is, a number in decimal, null
// empty.
std::string FieldOf(const Json& member) {
  if (member.is_null()) return "";
  if (member.is_string()) return member.get<std::string>();
  return member.dump();
}

// Whether the text holds a byte that acts on a terminal: a control byte other than the
// tab and the line feed, or a C1 control in UTF-8.
bool HoldsControlBytes(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto code = static_cast<unsigned char>(text[at]);
    if ((code < 0x20 && code != '\t' && code != '\n') || code == 0x7F) return true;
    if (code == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
      return true;
    }
  }
  return false;
}

// A directory planted with what the columns must survive, line numbers as an editor
// counts them:
//   1   555                       an exchange before any area-code line: never found
//   2 #201 New Jersey
//   3   200 217                   exchanges before any city line: found, city ""
//   4 *Jersey City, NJ
//   5   216
//   6 *Montr\x82al \e[31m"Q\C",\tx   control bytes, a quote, a backslash, a comma, a tab
//   7   300
//   8 *201 Keyed City             a keyed city line: the area entry from here on
//   9   777
const std::string kHostile =
    DirectoryLines({"  555", "#201 New Jersey", "  200 217", "*Jersey City, NJ", "  216",
                    "*Montr\x82"
                    "al \x1b[31m\"Q\\C\",\tx",
                    "  300", "*201 Keyed City", "  777"});
// The name of line 6 as the screen shows it.
const std::string kShownName = "Montr\u00e9al \u2190[31m\"Q\\C\",\u25cbx";

const std::string kHostileLog =
    "2012001234\n"        // found on line 3, before any city line
    "201-216-1234\n"      // Jersey City
    "(201) 300-1234\n"    // the name with control bytes
    "2017771234\n"        // under the keyed city line
    "2019991234\n"        // not found
    "\x1b]0;title\x07\n"  // invalid, a terminal's title sequence
    "call\tme\r\n"        // invalid, a tab
    "\"201,200\",x\n"     // invalid, a quote and a comma
    "\xe9t\xe9\n"         // invalid, not UTF-8
    "\xc2\x9b"
    "2J\n";  // invalid, a C1 control in UTF-8

class HostileDirectory : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Write("voradial.dat", kHostile); }
  Outcome Ask(std::vector<std::string> arguments, std::string stdin_bytes = "") {
    const Outcome outcome = RunWith(std::move(arguments), folder_.Path(), std::move(stdin_bytes));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    return outcome;
  }
  ScratchDirectory folder_;
};

const std::vector<std::string> kNumberColumns = {"input", "area_code",  "exchange", "status",
                                                 "city",  "area_entry", "line",     "reason"};

// Every form of --numbers has the same eight columns on every row, and the same fields:
// the tab-separated form and the JSON exactly, CSV but for the control bytes and the
// bytes that are not UTF-8 of an input, which it shows as glyphs. Nothing in the tables
// acts on a terminal.
TEST_F(HostileDirectory, NumbersHaveTheSameColumnsInEveryForm) {
  const Outcome tsv = Ask({"--numbers", "--header"}, kHostileLog);
  const Outcome csv = Ask({"--numbers", "--csv", "--header"}, kHostileLog);
  const Outcome json = Ask({"--numbers", "--json"}, kHostileLog);
  for (const Outcome* outcome : {&tsv, &csv}) {
    EXPECT_FALSE(HoldsControlBytes(outcome->out)) << outcome->out;
  }
  const TableRows tsv_rows = TabSeparatedRows(tsv.out);
  const TableRows csv_rows = CsvRows(csv.out);
  const std::vector<Json> objects = JsonLines(json.out);
  ASSERT_EQ(tsv_rows.size(), 11u);
  ASSERT_EQ(csv_rows.size(), 11u);
  ASSERT_EQ(objects.size(), 11u);  // ten numbers and the summary
  EXPECT_EQ(tsv_rows[0], kNumberColumns);
  EXPECT_EQ(csv_rows[0], kNumberColumns);

  const std::vector<std::vector<std::string>> expected = {
      {"2012001234", "201", "200", "found", "", "201 New Jersey", "3", ""},
      {"201-216-1234", "201", "216", "found", "Jersey City, NJ", "201 New Jersey", "5", ""},
      {"(201) 300-1234", "201", "300", "found", kShownName, "201 New Jersey", "7", ""},
      {"2017771234", "201", "777", "found", "201 Keyed City", "201 Keyed City", "9", ""},
      {"2019991234", "201", "999", "not found", "", "", "", ""},
      {"\x1b]0;title\x07", "", "", "invalid", "", "", "", "unexpected character '\\x1b'"},
      {"call\tme", "", "", "invalid", "", "", "", "unexpected character 'c'"},
      {"\"201,200\",x", "", "", "invalid", "", "", "", "unexpected character '\"'"},
      {"\xe9t\xe9", "", "", "invalid", "", "", "", "unexpected character '\\xe9'"},
      {"\xc2\x9b"
       "2J",
       "", "", "invalid", "", "", "", "unexpected character '\\xc2'"}};
  const std::vector<std::string> csv_inputs = {
      "2012001234",           "201-216-1234", "(201) 300-1234", "2017771234",    "2019991234",
      "\u2190]0;title\u2022", "call\tme",     "\"201,200\",x",  "\u0398t\u0398", "\u252c\u00a22J"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::vector<std::string>& row = expected[i];
    EXPECT_EQ(tsv_rows[i + 1], row) << i;
    std::vector<std::string> csv_row = row;
    csv_row[0] = csv_inputs[i];
    EXPECT_EQ(csv_rows[i + 1], csv_row) << i;
    const Json& object = objects[i];
    EXPECT_EQ(object["type"], "number");
    std::vector<std::string> members;
    for (const std::string& column : kNumberColumns) {
      ASSERT_TRUE(object.contains(column)) << column;
      members.push_back(FieldOf(object[column]));
    }
    if (object["input"].is_object()) members[0] = row[0];  // bytes that are not UTF-8
    EXPECT_EQ(members, row) << i;
    EXPECT_EQ(object["found"], row[3] == "found") << i;
    EXPECT_EQ(object["error"], object["reason"]) << i;
    EXPECT_EQ(object.size(), 11u) << "the same members on every line: " << object.dump();
  }
  EXPECT_EQ(objects.back(),
            Json::parse(R"({"type":"summary","numbers":10,"found":4,"not_found":1,"invalid":5})"));
}

// --answers, --list and --city over the same file: the same rows in every form.
TEST_F(HostileDirectory, TablesOfTheDirectoryReadBackInEveryForm) {
  const std::vector<std::vector<std::string>> answers = {
      {"area_code", "exchange", "city", "area_entry", "line"},
      {"201", "200", "", "201 New Jersey", "3"},
      {"201", "201", "201 Keyed City", "201 Keyed City", "8"},  // the keyed line itself
      {"201", "216", "Jersey City, NJ", "201 New Jersey", "5"},
      {"201", "217", "", "201 New Jersey", "3"},
      {"201", "300", kShownName, "201 New Jersey", "7"},
      {"201", "777", "201 Keyed City", "201 Keyed City", "9"}};
  EXPECT_EQ(TabSeparatedRows(Ask({"--answers", "--header"}).out), answers);
  EXPECT_EQ(CsvRows(Ask({"--answers", "--csv", "--header"}).out), answers);
  const std::vector<Json> objects = JsonLines(Ask({"--answers", "--json"}).out);
  ASSERT_EQ(objects.size(), answers.size() - 1);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    std::vector<std::string> members;
    for (const std::string& column : answers[0]) members.push_back(FieldOf(objects[i][column]));
    EXPECT_EQ(members, answers[i + 1]);
    EXPECT_EQ(objects[i]["type"], "answer");
  }

  const TableRows cities = {{"name", "area_code", "line"},
                            {"Jersey City, NJ", "201", "4"},
                            {kShownName, "201", "6"},
                            {"201 Keyed City", "201", "8"}};
  EXPECT_EQ(CsvRows(Ask({"--list", "--csv", "--header"}).out), cities);
  EXPECT_EQ(TabSeparatedRows(Ask({"--list", "--tsv", "--header"}).out), cities);

  const TableRows picked = {{"name", "area_code", "area_entry", "line", "exchanges",
                             "answered_elsewhere", "answered_elsewhere_lines", "not_found"},
                            {kShownName, "201", "201 New Jersey", "6", "300", "", "", ""}};
  EXPECT_EQ(CsvRows(Ask({"--city", "montr", "--csv", "--header"}).out), picked);
  EXPECT_EQ(TabSeparatedRows(Ask({"--city", "montr", "--tsv", "--header"}).out), picked);
}

// The table of --answers joined with a call log on the two codes gives exactly the
// answers of --numbers: every number found has its row, with the same answer, and no
// number not found has one. Over the sample, with every pair of the table that a number
// can ask and as many that the table lacks.
TEST(AnswersOption, JoinedWithACallLogGiveTheAnswersOfNumbers) {
  const Outcome table = RunWith({"-C", EXAMPLES_DIR, "--answers", "--csv", "--header"}, "");
  ASSERT_EQ(table.status, 0) << table.err;
  const TableRows rows = CsvRows(table.out);
  ASSERT_GT(rows.size(), 30000u);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"area_code", "exchange", "city", "area_entry", "line"}));
  std::map<std::pair<std::string, std::string>, std::vector<std::string>> joined;
  std::set<std::string> area_codes;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ASSERT_EQ(rows[i].size(), 5u);
    const auto pair = std::make_pair(rows[i][0], rows[i][1]);
    if (i > 1) {
      EXPECT_LT(std::make_pair(rows[i - 1][0], rows[i - 1][1]), pair) << "in order";
    }
    joined[pair] = rows[i];
    area_codes.insert(rows[i][0]);
  }
  // Every pair of ten-digit numbers under the table's area codes, every seventh exchange.
  std::string log;
  std::size_t numbers = 0;
  for (const std::string& area : area_codes) {
    if (area.find_first_not_of("0123456789") != std::string::npos || area[0] < '2') continue;
    for (int exchange = 200; exchange <= 999; exchange += 7, ++numbers) {
      log += area + std::to_string(exchange) + "1234\n";
    }
  }
  for (const auto& [pair, row] : joined) {
    const auto& [area, exchange] = pair;
    const bool a_number = (area + exchange).find_first_not_of("0123456789") == std::string::npos;
    if (!a_number || area[0] < '2' || exchange[0] < '2') continue;
    log += "(" + area + ") " + exchange + "-0000\n";
    ++numbers;
  }
  ScratchDirectory folder;
  folder.Write("calls.log", log);
  const Outcome answered =
      RunWith({"-C", EXAMPLES_DIR, "--numbers", "--csv", folder.Path() + "/calls.log"}, "");
  ASSERT_EQ(answered.status, 0) << answered.err;
  const TableRows answers = CsvRows(answered.out);
  ASSERT_EQ(answers.size(), numbers);
  std::size_t found = 0, differing = 0;
  for (const std::vector<std::string>& answer : answers) {
    ASSERT_EQ(answer.size(), 8u);
    const auto row = joined.find({answer[1], answer[2]});
    if (answer[3] == "found") {
      ++found;
      const bool same = row != joined.end() && row->second[2] == answer[4] &&
                        row->second[3] == answer[5] && row->second[4] == answer[6];
      if (!same && ++differing <= 10) ADD_FAILURE() << "joined otherwise: " << answer[0];
    } else {
      EXPECT_EQ(answer[3], "not found") << answer[0];
      if (row != joined.end() && ++differing <= 10) ADD_FAILURE() << "a row for " << answer[0];
    }
  }
  EXPECT_EQ(differing, 0u);
  EXPECT_GT(found, 30000u);
  EXPECT_LT(found, numbers);
}

// A line too long to be read ends the table there: the pairs the search finds before it,
// then the message that names the line, and the status of a file that cannot be read.
TEST(AnswersOption, EndAtALineTooLongToBeRead) {
  ScratchDirectory folder;
  folder.Write("voradial.dat", "#201 New Jersey\r\n*Jersey City, NJ\r\n  200\r\n" +
                                   std::string(40000, 'x') +
                                   "\r\n#212 NY\r\n*Manhattan\r\n  300\r\n");
  const Outcome outcome = RunWith({"--answers", "--csv"}, folder.Path());
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(outcome.out, "201,200,\"Jersey City, NJ\",201 New Jersey,3\n");
  EXPECT_EQ(outcome.err,
            "voradial: voradial.dat:4: line longer than 32,766 characters (saved with line-feed "
            "ends? 'voradial --check' says more)\n");
}

}  // namespace
}  // namespace voradial::e2e
