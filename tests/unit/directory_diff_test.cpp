// The comparison of two directories, member by member: each case changes one thing the
// search answers (or one it does not) and shows the records written, in pair order.
#include "app/directory_diff.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voradial {
namespace {

// Keeps each record as "+ 201-200 CITY|ENTRY", "- ...", "~ ... -> CITY|ENTRY".
class KeptDifferences : public AnswerSink {
 public:
  // Turns the record into one string that owns its text, because the answers only view their index
  // and the test reads the records after both indexes are gone.
  void Difference(const DiffRecord& record) override {
    const auto shown = [](const PairAnswer& answer) {
      return std::string(answer.city) + "|" + std::string(answer.area_entry);
    };
    std::string line = record.kind == DiffKind::kAdded     ? "+ "
                       : record.kind == DiffKind::kRemoved ? "- "
                                                           : "~ ";
    line += std::string(record.area_code) + "-" + std::string(record.exchange) + " ";
    // An added pair has no old answer to show; a removed or changed one starts with its old
    // answer, and a change then gets the new one after the arrow.
    line += record.kind == DiffKind::kAdded ? shown(record.new_answer) : shown(record.old_answer);
    if (record.kind == DiffKind::kChanged) line += " -> " + shown(record.new_answer);
    records.push_back(line);
  }
  std::vector<std::string> records;
};

// The lines must go in file order, since a heading or city line governs the exchanges after it.
// The builder counts the line numbers itself, and Finish uses it up.
DirectoryIndex IndexOf(const std::vector<std::string>& lines) {
  DirectoryIndex::Builder builder;
  for (const std::string& line : lines) builder.TakeLine(line);
  return std::move(builder).Finish();
}

struct DiffCase {
  const char* name;
  std::vector<std::string> old_lines;
  std::vector<std::string> new_lines;
  // In order of area code, then exchange; empty where both directories answer alike.
  std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DiffCase.
void PrintTo(const DiffCase& given, std::ostream* out) { *out << given.name; }

class DiffMembers : public ::testing::TestWithParam<DiffCase> {};

TEST_P(DiffMembers, AreComparedOneByOne) {
  const DiffCase& given = GetParam();
  KeptDifferences written;
  // Both indexes are temporaries that live until this statement ends, so they outlast every call
  // to the sink.
  const DiffCounts counts =
      DiffDirectories(IndexOf(given.old_lines), IndexOf(given.new_lines), written);
  EXPECT_EQ(written.records, given.expected);
  // Only the sum is compared here; the sign that starts each record shows its kind.
  EXPECT_EQ(counts.added + counts.removed + counts.changed, given.expected.size());
}

// Answers three pairs: 201-200 and 201-216 in Jersey City, 201-555 in Hoboken.
const std::vector<std::string> kBase = {"#201 New Jersey", "*Jersey City", "  200 216", "*Hoboken",
                                        "  555"};

// Works on a copy, so kBase stays whole for the other cases; the index is unchecked and must be
// below 5.
std::vector<std::string> Changed(std::size_t at, const std::string& line) {
  std::vector<std::string> lines = kBase;
  lines[at] = line;
  return lines;
}

INSTANTIATE_TEST_SUITE_P(
    Diff, DiffMembers,
    ::testing::Values(
        DiffCase{"Same", kBase, kBase, {}},
        DiffCase{"AnotherLineAlone",
                 kBase,
                 {"", "#201 New Jersey", "*Jersey City", "  200", "  216", "*Hoboken", "  555"},
                 {}},
        DiffCase{"AreaEntryRenamedAlone",
                 kBase,
                 Changed(0, "#201 NJ"),
                 {"~ 201-200 Jersey City|201 New Jersey -> Jersey City|201 NJ",
                  "~ 201-216 Jersey City|201 New Jersey -> Jersey City|201 NJ",
                  "~ 201-555 Hoboken|201 New Jersey -> Hoboken|201 NJ"}},
        DiffCase{"CityRenamed",
                 kBase,
                 Changed(3, "*Hoboken, NJ"),
                 {"~ 201-555 Hoboken|201 New Jersey -> Hoboken, NJ|201 New Jersey"}},
        DiffCase{"NonDigitsWhereAnExchangeStands",
                 kBase,
                 Changed(2, "  200 2a6"),
                 {"- 201-216 Jersey City|201 New Jersey"}},
        DiffCase{
            "ExchangeAdded", kBase, Changed(4, "  555 217"), {"+ 201-217 Hoboken|201 New Jersey"}},
        DiffCase{"ExchangeMovedToAnotherCity",
                 kBase,
                 {"#201 New Jersey", "*Jersey City", "  200", "*Hoboken", "  555 216"},
                 {"~ 201-216 Jersey City|201 New Jersey -> Hoboken|201 New Jersey"}},
        DiffCase{"AreaCodeChanged",
                 Changed(4, "  999"),
                 {"#202 New Jersey", "*Jersey City", "  200 216", "*Hoboken", "  999"},
                 {"- 201-200 Jersey City|201 New Jersey", "- 201-216 Jersey City|201 New Jersey",
                  "- 201-999 Hoboken|201 New Jersey", "+ 202-200 Jersey City|202 New Jersey",
                  "+ 202-216 Jersey City|202 New Jersey", "+ 202-999 Hoboken|202 New Jersey"}},
        DiffCase{"CodesOfOtherCharactersAreNotCompared",
                 kBase,
                 {"#201 New Jersey", "*Jersey City", "  200 216", "*Hoboken", "  555", "#2.1 Dots",
                  "*Dotville", "  2,0"},
                 {}}),
    [](const ::testing::TestParamInfo<DiffCase>& param_info) {
      // GoogleTest takes only letters, digits and underscores here, and each name must be unique
      // in the suite.
      return std::string(param_info.param.name);
    });

}  // namespace
}  // namespace voradial
