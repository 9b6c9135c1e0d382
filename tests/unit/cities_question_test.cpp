#include "app/cities_question.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "directory/directory_index.hpp"
#include "directory/directory_line.hpp"
#include "platform/glyphs.hpp"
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

TEST(CityNames, ContainTheTextInAnyCase) {
  EXPECT_TRUE(NameContains("Jersey City, NJ", "jersey c"));
  EXPECT_TRUE(NameContains("Jersey City, NJ", "CITY, NJ"));
  EXPECT_TRUE(NameContains("Jersey City, NJ", ""));
  EXPECT_TRUE(NameContains("", ""));
  EXPECT_FALSE(NameContains("Jersey City, NJ", "jersey  city"));
  EXPECT_FALSE(NameContains("NJ", "NJ, "));
  // The accented letters that code page 437 has in both cases: é and É.
  EXPECT_TRUE(
      NameContains("Montr\x82"
                   "al",
                   "MONTR\x90"));
  EXPECT_TRUE(
      NameContains("MONTR\x90"
                   "AL",
                   "montr\x82"));
  // â has no capital there: it is only itself.
  EXPECT_FALSE(NameContains("\x83", "A"));
}

// Every letter folded, each pair by its codes: A to Z and a to z, then the letters code
// page 437 has in both cases.
struct CasePair {
  int upper;
  int lower;
};
std::vector<CasePair> EveryCasePair() {
  std::vector<CasePair> pairs;
  for (int letter = 0; letter < 26; ++letter) pairs.push_back({'A' + letter, 'a' + letter});
  const CasePair accented[] = {
      {0x80, 0x87},  // Ç ç
      {0x9A, 0x81},  // Ü ü
      {0x90, 0x82},  // É é
      {0x8E, 0x84},  // Ä ä
      {0x8F, 0x86},  // Å å
      {0x92, 0x91},  // Æ æ
      {0x99, 0x94},  // Ö ö
      {0xA5, 0xA4},  // Ñ ñ
      {0xE4, 0xE5},  // Σ σ
      {0xE8, 0xED},  // Φ φ
  };
  pairs.insert(pairs.end(), std::begin(accented), std::end(accented));
  return pairs;
}

// Whether two codes are the same letter in either case, by the pairs above.
bool SameLetter(unsigned char a, unsigned char b) {
  static const std::vector<CasePair> pairs = EveryCasePair();
  if (a == b) return true;
  for (const CasePair& pair : pairs) {
    if ((a == pair.upper && b == pair.lower) || (a == pair.lower && b == pair.upper)) return true;
  }
  return false;
}

// Each pair is a capital and its small letter as Unicode has them, and no other two
// glyphs of the code page are (Latin-1 and Greek capitals lie 32 below their small ones).
TEST(CityNames, TheLettersFoldedAreThoseOfBothCasesInTheCodePage) {
  const std::vector<CasePair> pairs = EveryCasePair();
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const char32_t upper = GlyphCodePoint(static_cast<std::uint8_t>(a));
      const char32_t lower = GlyphCodePoint(static_cast<std::uint8_t>(b));
      const bool latin =
          (upper >= U'A' && upper <= U'Z') || (upper >= 0xC0 && upper <= 0xDE && upper != 0xD7);
      const bool greek = upper >= 0x391 && upper <= 0x3A9;
      const bool cases = (latin || greek) && lower == upper + 0x20;
      bool listed = false;
      for (const CasePair& pair : pairs) listed |= pair.upper == a && pair.lower == b;
      EXPECT_EQ(listed, cases) << a << " " << b;
    }
  }
}

// Every code against every code, alone, as the second byte of a part, and in a long text
// where sixteen bytes are looked at together: only the same code or its other case.
TEST(CityNames, EveryLetterIsFoldedAndNoOtherCode) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const char x = static_cast<char>(a);
      const char y = static_cast<char>(b);
      const bool same = SameLetter(static_cast<unsigned char>(a), static_cast<unsigned char>(b));
      ASSERT_EQ(NameContains(std::string(1, x), std::string(1, y)), same) << a << " " << b;
      ASSERT_EQ(NameContains(std::string("#") + x, std::string("#") + y), same) << a << " " << b;
      const char filler = a != '~' && b != '~' ? '~' : a != '!' && b != '!' ? '!' : '?';
      const std::string long_text = std::string(20, filler) + x + std::string(20, filler);
      ASSERT_EQ(FindCaseBlind(long_text, std::string(1, y) + filler),
                same ? std::size_t{20} : std::string::npos)
          << a << " " << b;
    }
  }
}

// The first place of the part, by the plain rule: every place, each byte the same letter.
std::size_t FirstPlaceOf(std::string_view text, std::string_view part, std::size_t from) {
  for (std::size_t start = from; start + part.size() <= text.size(); ++start) {
    std::size_t i = 0;
    while (i < part.size() && SameLetter(static_cast<unsigned char>(text[start + i]),
                                         static_cast<unsigned char>(part[i]))) {
      ++i;
    }
    if (i == part.size()) return start;
  }
  return std::string_view::npos;
}

// Texts of every length around the sixteen bytes looked at together, with parts that
// stand at every place, or almost do.
TEST(CityNames, FindCaseBlindEqualsThePlainRule) {
  std::mt19937 random(15);
  const std::string_view letters = "aAbBsS \x81\x9a\x82\x83[@`{";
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
      // Now and then an area-code line of fewer than three characters.
      const int code = pick(45);
      file += code >= 43 ? std::string(code == 43 ? "#20" : "#")
                         : "#" + std::to_string(200 + code) + " Area";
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

// The records of the cities picked.
std::vector<std::string> CitiesPicked(const std::string& file, const CitySelection& selection) {
  testing::MemoryFiles files;
  files.Add("voradial.dat", file);
  RecordTexts records;
  AnswerCities(files, selection, records);
  EXPECT_EQ(files.OpenNow(), 0);
  return records.texts;
}

// The same records by the plain rule: every line read first, the cities picked with the
// exchanges listed after each, and their answers from the finished index of every answer.
std::vector<std::string> CitiesOfTheWholeIndex(const std::string& file,
                                               const CitySelection& selection) {
  SilentConsole console;
  testing::MemoryFiles files;
  files.Add("voradial.dat", file);
  Runtime runtime(console, files);
  struct Line {
    std::string text;
    std::uint32_t number;
  };
  std::vector<Line> lines;
  DirectoryIndex::Builder builder;
  runtime.OpenInput(1, "voradial.dat", CallSite{1});
  while (!runtime.AtEndOfFile(1, CallSite{1})) {
    const std::string_view line = runtime.ReadLine(1, CallSite{1});
    lines.push_back({std::string(line), runtime.LineNumber(1, CallSite{1})});
    builder.TakeLine(line, lines.back().number);
  }
  runtime.CloseAll(CallSite{1});
  const DirectoryIndex index = std::move(builder).Finish();
  RecordTexts records;
  std::optional<std::string> area_code;
  std::string area_entry;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const std::string& text = lines[at].text;
    if (KindOf(text) == LineKind::kAreaCode) {
      area_code = std::string(KeyOf(text));
      area_entry = std::string(EntryTextView(text));
    }
    if (KindOf(text) != LineKind::kCity) continue;
    const std::string name(EntryTextView(text));
    const bool wanted = selection.by == CitySelection::By::kName
                            ? NameContains(name, selection.text)
                            : area_code == selection.text;
    if (!wanted) continue;
    std::size_t end = at + 1;
    while (end < lines.size() && KindOf(lines[end].text) == LineKind::kOther) ++end;
    const std::uint32_t end_line = end < lines.size() ? lines[end].number : UINT32_MAX;
    std::vector<std::string> listed;
    for (std::size_t other = at + 1; other < end; ++other) {
      for (const std::string& exchange : ListedExchanges(lines[other].text)) {
        listed.push_back(exchange);
      }
    }
    std::vector<std::string_view> exchanges(listed.begin(), listed.end());
    std::vector<PairAnswer> elsewhere;
    for (const std::string_view exchange : exchanges) {
      const PairAnswer answer =
          area_code ? index.Find(*area_code, exchange) : NotFound({}, exchange);
      if (answer.found && answer.line >= lines[at].number && answer.line < end_line) continue;
      elsewhere.push_back(answer);
    }
    CityRecord record;
    record.name = name;
    if (area_code) record.area_code = *area_code;
    record.area_entry = area_entry;
    record.line = lines[at].number;
    record.exchanges = exchanges;
    record.answered_elsewhere = elsewhere;
    records.City(record);
  }
  return records.texts;
}

// The cities picked and their answers, written as each city's listing ends, are those
// of the whole index, in files of every kind of line end, area-code lines of fewer than
// three characters among them; by area code they are those of every name filed there.
TEST(CitiesQuestion, AnswersAreThoseOfTheWholeIndex) {
  std::mt19937 random(17);
  for (int round = 0; round < 12; ++round) {
    const bool plain = round % 2 == 0;
    const std::string file = ManyCities(random, round < 10 ? 3000 : 200 * 1024, plain);
    for (const char* part : {"falls", "FA", "x", "s c", ""}) {
      const CitySelection selection{CitySelection::By::kName, part};
      ASSERT_EQ(CitiesPicked(file, selection), CitiesOfTheWholeIndex(file, selection))
          << part << " round " << round;
    }
    // By area code: the cities of every name filed under that code.
    const std::vector<std::string> every_city = CitiesPicked(file, {CitySelection::By::kName, ""});
    for (const std::string area : {"201", "239", "20"}) {
      std::vector<std::string> filed_there;
      for (const std::string& city : every_city) {
        const std::size_t code = city.find('|') + 1;
        if (city.compare(code, area.size() + 1, area + "|") == 0) filed_there.push_back(city);
      }
      ASSERT_EQ(CitiesPicked(file, {CitySelection::By::kAreaCode, area}), filed_there)
          << area << " round " << round;
    }
  }
}

// The exchanges of a city filed under an area-code line of fewer than three characters
// are answered as the search answers them (--search 20 294 finds Twenty).
TEST(CitiesQuestion, ShortAreaCodesAreAnsweredAsTheSearchAnswers) {
  const std::string file = "#20\r\n*Twenty\r\n  294\r\n#\r\n*None\r\n  295\r\n";
  EXPECT_EQ(CitiesPicked(file, {CitySelection::By::kName, "twenty"}),
            std::vector<std::string>{"Twenty|20|20|2|294 "});
  EXPECT_EQ(CitiesPicked(file, {CitySelection::By::kName, "none"}),
            std::vector<std::string>{"None|||5|295 "});
}

// A directory file that cannot be read fails as the search fails, after the cities
// before the failure.
TEST(CitiesQuestion, AFileThatCannotBeReadFails) {
  std::mt19937 random(19);
  const std::string file = ManyCities(random, 300 * 1024, true);
  testing::MemoryFiles none;
  RecordTexts records;
  EXPECT_THROW(AnswerCities(none, {CitySelection::By::kName, "falls"}, records), RunTimeFailure);
  testing::MemoryFiles failing;
  testing::MemoryFiles::Entry entry{file};
  entry.read_failure = error::kDeviceIoError;
  entry.fail_read_after = 100 * 1024;
  failing.Add("voradial.dat", entry);
  try {
    AnswerCities(failing, {CitySelection::By::kName, "falls"}, records);
    ADD_FAILURE() << "no failure";
  } catch (const RunTimeFailure& failure) {
    EXPECT_EQ(failure.Number(), error::kDeviceIoError);
  }
  EXPECT_GT(records.texts.size(), 0u);
  EXPECT_EQ(failing.OpenNow(), 0);
}

// Every city name of the sample directory, copied from the answers as a UTF-8 terminal
// shows it and typed back, finds its own city line.
TEST(CitiesQuestion, EverySampleNameShownFindsItsCity) {
  std::ifstream in(EXAMPLES_DIR "/voradial.dat", std::ios::binary);
  const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Glyphs glyphs(true);
  const std::vector<std::string> every_city = CitiesPicked(file, {CitySelection::By::kName, ""});
  ASSERT_GT(every_city.size(), 100u);
  std::size_t accented = 0;
  for (const std::string& city : every_city) {
    const std::string name = city.substr(0, city.find('|'));
    std::string shown;
    for (const char byte : name) shown += glyphs.Of(static_cast<std::uint8_t>(byte));
    const CitySelection selection = CitiesNamed(CodesOfTypedText(shown, true));
    EXPECT_TRUE(!selection.matches_none && NameContains(name, selection.text)) << shown;
    if (shown == name) continue;
    // The names that are not ASCII, asked of the whole file.
    ++accented;
    const std::vector<std::string> found = CitiesPicked(file, selection);
    EXPECT_NE(std::find(found.begin(), found.end(), city), found.end()) << shown;
  }
  EXPECT_GE(accented, 30u);
}

}  // namespace
}  // namespace voradial
