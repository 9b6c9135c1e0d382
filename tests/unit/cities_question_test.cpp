#include "app/cities_question.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "directory/directory_line.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/runtime.hpp"
#include "runtime/silent_console.hpp"
#include "scripted/memory_files.hpp"

namespace voradial {
namespace {

std::vector<std::string> ListedExchanges(std::string_view line) {
  std::vector<std::string> exchanges;
  ForEachListedExchange(line, [&](std::string_view exchange) { exchanges.emplace_back(exchange); });
  return exchanges;
}

TEST(ListedExchanges, AreTheWordsOfThreeDigits) {
  EXPECT_EQ(ListedExchanges("  200 216 217"), (std::vector<std::string>{"200", "216", "217"}));
  EXPECT_EQ(ListedExchanges("200,216\t217"), (std::vector<std::string>{"200", "216", "217"}));
  EXPECT_EQ(ListedExchanges("  200 216\n  218\r"), (std::vector<std::string>{"200", "216", "218"}));
  EXPECT_EQ(ListedExchanges("2000 20 2a0 -200 200."), std::vector<std::string>{});
  EXPECT_EQ(ListedExchanges(""), std::vector<std::string>{});
  EXPECT_EQ(ListedExchanges("   "), std::vector<std::string>{});
}

TEST(CityNames, ContainTheTextInAnyCaseOfAsciiLetters) {
  EXPECT_TRUE(NameContains("Jersey City, NJ", "jersey c"));
  EXPECT_TRUE(NameContains("Jersey City, NJ", "CITY, NJ"));
  EXPECT_TRUE(NameContains("Jersey City, NJ", ""));
  EXPECT_TRUE(NameContains("", ""));
  EXPECT_FALSE(NameContains("Jersey City, NJ", "jersey  city"));
  EXPECT_FALSE(NameContains("NJ", "NJ, "));
  // Only A to Z have a case: the bytes of code page 437 letters compare as they are.
  EXPECT_TRUE(
      NameContains("Montr\x82"
                   "al",
                   "MONTR\x82"));
  EXPECT_FALSE(
      NameContains("Montr\x82"
                   "al",
                   "MONTR\x90"));
}

// The first place of the part, by the plain rule: every place, each byte lowered.
std::size_t FirstPlaceOf(std::string_view text, std::string_view part, std::size_t from) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (std::size_t start = from; start + part.size() <= text.size(); ++start) {
    std::size_t i = 0;
    while (i < part.size() && lower(text[start + i]) == lower(part[i])) ++i;
    if (i == part.size()) return start;
  }
  return std::string_view::npos;
}

// Texts of every length around the sixteen bytes looked at together, with parts that
// stand at every place, or almost do.
TEST(CityNames, FindCaseBlindEqualsThePlainRule) {
  std::mt19937 random(15);
  const std::string_view letters = "aAbBsS \x81[@`{";
  const auto pick = [&](int n) { return static_cast<std::size_t>(random() % n); };
  const auto text_of = [&](std::size_t length) {
    std::string text;
    for (std::size_t at = 0; at < length; ++at) {
      text += letters[pick(static_cast<int>(letters.size()))];
    }
    return text;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string text = text_of(pick(70));
    const std::string part = text_of(pick(4));
    const std::size_t from = pick(static_cast<int>(text.size()) + 2);
    ASSERT_EQ(FindCaseBlind(text, part, from), FirstPlaceOf(text, part, from))
        << ::testing::PrintToString(text) << " " << ::testing::PrintToString(part) << " from "
        << from;
  }
}

// A directory of many blocks: area codes that come back, city names that hold the
// parts looked for in either case, and, where `plain` is false, lone carriage returns
// and line feeds, NUL bytes and Ctrl-Z.
std::string ManyCities(std::mt19937& random, std::size_t bytes, bool plain) {
  const auto pick = [&](int n) { return static_cast<int>(random() % n); };
  static const char* const kNames[] = {"Twin Falls", "FALLS CITY", "Fa",         "lls",
                                       "Springs",    "Salem",      "Fall River", "Idaho falls"};
  static const char* const kOdd[] = {"\n", "\r", "\r\r\n", "\n\r", "\x1a"};
  std::string file;
  while (file.size() < bytes) {
    const int kind = pick(12);
    if (kind == 0) {
      file += "#" + std::to_string(200 + pick(40)) + " Area";
    } else if (kind < 4) {
      file += std::string("*") + kNames[pick(8)];
    } else {
      file += "  " + std::to_string(200 + pick(800)) + " " + std::to_string(200 + pick(800));
    }
    if (!plain && pick(40) == 0) {
      const int odd = pick(6);
      file += odd == 5 ? std::string(1, '\0') : std::string(kOdd[odd]);
    }
    file += "\r\n";
  }
  return file;
}

// A writer that keeps each city's record as one line of text.
class RecordTexts : public AnswerSink {
 public:
  void City(const CityRecord& record) override {
    std::string text = std::string(record.name) + "|" +
                       std::string(record.area_code.value_or("-")) + "|" +
                       std::string(record.area_entry) + "|" + std::to_string(record.line) + "|";
    for (const std::string_view exchange : record.exchanges) text += std::string(exchange) + " ";
    for (const PairAnswer& elsewhere : record.answered_elsewhere) {
      text += "/" + std::string(elsewhere.exchange) + (elsewhere.found ? "=" : "?") +
              std::string(elsewhere.city) + "@" + std::to_string(elsewhere.line);
    }
    texts.push_back(text);
  }
  std::vector<std::string> texts;
};

// The records of the cities picked, in the way the plan says.
std::vector<std::string> CitiesPicked(const std::string& file, const CitySelection& selection,
                                      CityPassPlan plan) {
  testing::MemoryFiles files;
  files.Add("voradial.dat", file);
  RecordTexts records;
  AnswerCities(files, selection, records, plan);
  EXPECT_EQ(files.OpenNow(), 0);
  return records.texts;
}

// The cities picked and their answers are the same whether the index is built in the
// one pass or on a thread beside it, in files of every kind of line end; by area code,
// when only that code's answers are indexed, they are those of every name filed there.
TEST(CitiesQuestion, AnswersAreTheSameInEveryPlan) {
  const CityPassPlan kOnePass{false};
  const CityPassPlan kPlans[] = {{false}, {true}};
  std::mt19937 random(17);
  for (int round = 0; round < 12; ++round) {
    const bool plain = round % 2 == 0;
    const std::string file = ManyCities(random, round < 10 ? 3000 : 200 * 1024, plain);
    for (const char* part : {"falls", "FA", "x", "s c", ""}) {
      const CitySelection selection{CitySelection::By::kName, part};
      ASSERT_EQ(CitiesPicked(file, selection, {true}), CitiesPicked(file, selection, kOnePass))
          << part << " round " << round;
    }
    // By area code: the cities of every name filed under that code.
    const std::vector<std::string> every_city =
        CitiesPicked(file, {CitySelection::By::kName, ""}, kOnePass);
    for (const std::string area : {"201", "239", "20"}) {
      std::vector<std::string> filed_there;
      for (const std::string& city : every_city) {
        const std::size_t code = city.find('|') + 1;
        if (city.compare(code, area.size() + 1, area + "|") == 0) filed_there.push_back(city);
      }
      for (const CityPassPlan plan : kPlans) {
        ASSERT_EQ(CitiesPicked(file, {CitySelection::By::kAreaCode, area}, plan), filed_there)
            << area << " round " << round;
      }
    }
  }
}

// A directory file that cannot be read fails as the search fails, in every plan, and
// leaves no thread waiting.
TEST(CitiesQuestion, AFileThatCannotBeReadFails) {
  std::mt19937 random(19);
  const std::string file = ManyCities(random, 300 * 1024, true);
  for (const CityPassPlan plan : {CityPassPlan{false}, CityPassPlan{true}}) {
    testing::MemoryFiles none;
    RecordTexts records;
    EXPECT_THROW(AnswerCities(none, {CitySelection::By::kName, "falls"}, records, plan),
                 RunTimeFailure);
    testing::MemoryFiles failing;
    testing::MemoryFiles::Entry entry{file};
    entry.read_failure = error::kDeviceIoError;
    entry.fail_read_after = 100 * 1024;
    failing.Add("voradial.dat", entry);
    try {
      AnswerCities(failing, {CitySelection::By::kName, "falls"}, records, plan);
      ADD_FAILURE() << "no failure";
    } catch (const RunTimeFailure& failure) {
      EXPECT_EQ(failure.Number(), error::kDeviceIoError);
    }
  }
}

}  // namespace
}  // namespace voradial
