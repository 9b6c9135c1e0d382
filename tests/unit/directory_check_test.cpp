// The check of a directory file: one small file per finding code, with the places an
// editor shows; the same findings whatever pieces the file is read in; the limit of
// findings per code; and the answers quoted agreeing with the search's own.
#include "app/directory_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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
  void CheckFinding(std::string_view, const Finding& finding) override {
    places.push_back(std::to_string(finding.start.line) + ":" +
                     std::to_string(finding.start.column) + " " +
                     std::string(KindOfFinding(finding.code).name));
    findings.push_back(finding);
  }
  void FindingsNotShown(std::string_view, FindingCode code, std::uint64_t count) override {
    more.push_back(std::string(KindOfFinding(code).name) + " " + std::to_string(count));
  }
  void FileSummary(const CheckSummary& written) override { summary = written; }

  std::vector<std::string> places;
  std::vector<Finding> findings;
  std::vector<std::string> more;
  CheckSummary summary;
};

KeptReport Check(const std::string& bytes, std::size_t piece = 1 << 20,
                 std::size_t limit = kDefaultMaxFindings) {
  testing::BytesFile file(bytes, piece);
  KeptReport report;
  CheckDirectoryFile(file, "voradial.dat", limit, report);
  return report;
}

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

void PrintTo(const CheckCase& given, std::ostream* out) { *out << given.name; }

class FindingCodes : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FindingCodes, AreFoundWhereAnEditorShowsThem) {
  const CheckCase& given = GetParam();
  EXPECT_EQ(Check(given.bytes).places, given.expected);
}

// Lines, pieces and places do not depend on where the reads cut the file.
TEST_P(FindingCodes, DoNotDependOnThePiecesTheFileIsReadIn) {
  const CheckCase& given = GetParam();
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
        CheckCase{"TrailingTab", Lines({"#201 NJ", "*City\t", "  200"}), {"2:6 trailing-tab"}}),
    [](const ::testing::TestParamInfo<CheckCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST(CheckSummary, CountsTheLinesOfTheWholeFile) {
  const std::string lines = Repeated("  200 216\n", 4000);
  EXPECT_EQ(Check("#201 NJ\n" + lines + "\r\n*City\r\n  300\r\n").summary.counts.lines, 4004u);
  EXPECT_EQ(Check("#201 NJ\r\n\x1a" + lines + "tail").summary.counts.lines, 4002u);
  EXPECT_EQ(Check("#201 NJ\r\r\n\r").summary.counts.lines, 3u);
}

TEST(CheckSummary, CountsWhatTheProgramReads) {
  const KeptReport report = Check(Lines({"#201 NJ", "*City", "  200 216 2x", "*Town", "  300"}));
  EXPECT_EQ(report.summary.errors, 0u);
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

TEST(CheckDuplicateCities, AreTheSameNamesUnderOneAreaCodeAmongMany) {
  // Enough cities under one area code for the table of its names to grow more than once;
  // names of every length, some alike but for their last byte; the same names again
  // under the next area code are no duplicates.
  std::vector<std::string> lines = {"#201 NJ"};
  std::vector<std::string> names;
  for (int city = 0; city < 300; ++city) {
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
  EXPECT_EQ(report.summary.warnings, 8u);
  EXPECT_TRUE(Check(bytes, 1 << 20, 0).places.empty());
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
  struct Kept : AnswerSink {
    void Answer(const PairAnswer& answer) override {
      if (answer.found) city = std::string(answer.city);
    }
    std::optional<std::string> city;
  } kept;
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
  const auto pick = [&random](int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
  };
  const auto code = [&pick] { return std::to_string(200 + pick(6)); };
  std::string bytes;
  for (int area = 0; area < 6; ++area) {
    bytes += "#" + code() + " Area " + std::to_string(area) + "\r\n";
    if (pick(4) == 0) bytes += "  " + code() + "\r\n";
    for (int city = 0; city < 1 + pick(4); ++city) {
      const int shape = pick(6);
      bytes += shape == 0   ? "*" + code() + " Main St\r\n"
               : shape == 1 ? "*Route " + code() + "\r\n"
                            : "*City " + std::string(1, char('A' + pick(4))) + "\r\n";
      for (int line = 0; line < pick(3); ++line) {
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
    const KeptReport report = Check(bytes, 1 << 20, 1 << 20);
    // The listings of the file: area code, exchange, the city they are listed for.
    std::uint32_t line_number = 0;
    std::string area;
    std::optional<std::string> city;
    std::size_t from = 0;
    while (from < bytes.size()) {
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
      for (std::size_t at = 2; at < line.size(); at += 4) {
        const std::string exchange = line.substr(at, 3);
        const std::string place = std::to_string(line_number) + ":" + std::to_string(at + 1);
        const auto finding =
            std::find_if(report.findings.begin(), report.findings.end(), [&](const Finding& f) {
              return std::to_string(f.start.line) + ":" + std::to_string(f.start.column) == place &&
                     (f.code == FindingCode::kAnsweredElsewhere || f.code == FindingCode::kNoCity);
            });
        const std::optional<std::string> searched = SearchedCity(bytes, area, exchange);
        ASSERT_TRUE(searched.has_value()) << bytes << area << "-" << exchange;
        if (finding == report.findings.end()) {
          ASSERT_TRUE(city.has_value()) << bytes << place;
          EXPECT_EQ(*searched, *city) << bytes << place;
        } else {
          const std::string quoted =
              searched->empty() ? ", with no city" : ", city \"" + *searched + "\"";
          EXPECT_TRUE(FindingMessage(*finding).ends_with(quoted))
              << bytes << FindingMessage(*finding) << " / " << quoted;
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
