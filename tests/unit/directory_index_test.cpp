#include "directory/directory_index.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/directory_index_load.hpp"
#include "directory/directory_line.hpp"
#include "directory/exchange_search_pass.hpp"
#include "failure_number.hpp"
#include "files_test_scratch.hpp"
#include "platform/files.hpp"
#include "runtime/runtime.hpp"
#include "runtime/silent_console.hpp"
#include "scripted/memory_files.hpp"

namespace voradial {
namespace {

constexpr CallSite kTestPlace{0x0001};

struct Lines {
  std::vector<Text> lines;
  std::vector<std::uint32_t> numbers;
};

// A directory file in memory, read through the run-time's channel as the search reads it.
struct Rig {
  explicit Rig(const Text& content) { files.Add("voradial.dat", content); }

  DirectoryIndex Index() { return LoadDirectoryIndex(files); }
  // The lines the channel delivers, and their numbers as the channel counts them.
  Lines Read() {
    Lines read;
    runtime.OpenInput(1, "voradial.dat", kTestPlace);
    while (!runtime.AtEndOfFile(1, kTestPlace)) {
      read.lines.emplace_back(runtime.ReadLine(1, kTestPlace));
      read.numbers.push_back(runtime.LineNumber(1, kTestPlace));
    }
    runtime.CloseAll(kTestPlace);
    return read;
  }

  SilentConsole console;
  testing::MemoryFiles files;
  Runtime runtime{console, files};
};

// What the search answers, as comparable values.
struct Answer {
  Text city;
  Text area_entry;
  std::uint32_t line = 0;
  bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const std::optional<Answer>& answer) {
  if (!answer) return out << "not found";
  return out << "found: \"" << answer->city << "\", \"" << answer->area_entry << "\", line "
             << answer->line;
}

std::optional<Answer> Found(const DirectoryIndex& index, std::string_view area,
                            std::string_view exchange) {
  const PairAnswer found = index.Find(area, exchange);
  if (!found.found) return std::nullopt;
  EXPECT_EQ(found.area_code, area);
  EXPECT_EQ(found.exchange, exchange);
  return Answer{Text(found.city), Text(found.area_entry), found.line};
}

// The search pass over the lines from lines[first] on, with a fresh empty city and area
// entry, as a search from the first line of a file starts; the matching line's number is
// the channel's. It ends at the first match, or once the area code can no longer be met:
// matching is not on and no later line is keyed with it (last_keyed, the index of the
// last such line).
std::optional<Answer> Searched(const Lines& read, std::string_view area, std::string_view exchange,
                               std::size_t first = 0, std::size_t last_keyed = ~std::size_t{0}) {
  Text city;
  Text area_entry;
  ExchangeSearchPass pass(area, exchange, city, area_entry);
  for (std::size_t at = first; at < read.lines.size(); ++at) {
    if (at > last_keyed && !pass.AreaCodeMet()) break;
    if (pass.TakeLine(read.lines[at])) {
      pass.Finish();
      return Answer{city, area_entry, read.numbers[at]};
    }
  }
  return std::nullopt;
}

// The index built from the lines alone, the builder counting their numbers.
DirectoryIndex IndexCountingLines(const Lines& read) {
  DirectoryIndex::Builder builder;
  for (const Text& line : read.lines) builder.TakeLine(line);
  return std::move(builder).Finish();
}

// Two indexes hold the same answers.
void ExpectSameAnswers(const DirectoryIndex& a, const DirectoryIndex& b) {
  std::vector<std::pair<std::string, Answer>> answers_of_a;
  a.ForEachAnswer([&](std::string_view area, std::string_view exchange, const PairAnswer& at) {
    answers_of_a.push_back({std::string(area) + std::string(exchange),
                            Answer{Text(at.city), Text(at.area_entry), at.line}});
  });
  std::size_t next = 0;
  b.ForEachAnswer([&](std::string_view area, std::string_view exchange, const PairAnswer& at) {
    ASSERT_LT(next, answers_of_a.size());
    EXPECT_EQ(answers_of_a[next].first, std::string(area) + std::string(exchange));
    EXPECT_EQ(answers_of_a[next].second, (Answer{Text(at.city), Text(at.area_entry), at.line}))
        << answers_of_a[next].first;
    ++next;
  });
  EXPECT_EQ(next, answers_of_a.size());
}

// The index built from the lines, of the answers under the area codes of the set alone.
DirectoryIndex IndexOfCodes(const Lines& read, const AreaCodeSet& indexed) {
  DirectoryIndex::Builder builder(indexed);
  for (std::size_t at = 0; at < read.lines.size(); ++at) {
    builder.TakeLine(read.lines[at], read.numbers[at]);
  }
  return std::move(builder).Finish();
}

// An index of some area codes holds the answers of the full index under those codes,
// and no other.
void ExpectAnswersUnderCodes(const DirectoryIndex& full, const DirectoryIndex& part,
                             const AreaCodeSet& indexed) {
  std::size_t under = 0;
  full.ForEachAnswer(
      [&](std::string_view area, std::string_view exchange, const PairAnswer& answer) {
        const PairAnswer kept = part.Find(area, exchange);
        if (!indexed[static_cast<std::size_t>(AreaCodeNumberOf(area))]) {
          EXPECT_FALSE(kept.found) << area << "-" << exchange;
          return;
        }
        ++under;
        ASSERT_TRUE(kept.found) << area << "-" << exchange;
        EXPECT_EQ((Answer{Text(kept.city), Text(kept.area_entry), kept.line}),
                  (Answer{Text(answer.city), Text(answer.area_entry), answer.line}))
            << area << "-" << exchange;
      });
  EXPECT_EQ(part.AnswerCount(), under);
}

// Every code of three characters drawn from `characters`.
std::vector<Text> CodesOf(std::string_view characters) {
  std::vector<Text> codes;
  for (const char a : characters) {
    for (const char b : characters) {
      for (const char c : characters) codes.push_back({a, b, c});
    }
  }
  return codes;
}

// The index visits its answers in ascending order of area code number, then exchange,
// each as Find gives it; the count is theirs.
void ExpectVisitsAgreeWithFind(const DirectoryIndex& index) {
  std::size_t visited = 0;
  std::pair<int, std::string> last{-1, ""};
  index.ForEachAnswer(
      [&](std::string_view area, std::string_view exchange, const PairAnswer& answer) {
        const std::string pair = std::string(area) + "-" + std::string(exchange);
        const std::pair<int, std::string> place{AreaCodeNumberOf(area), std::string(exchange)};
        EXPECT_LT(last, place) << pair;
        last = place;
        const PairAnswer found = index.Find(area, exchange);
        ASSERT_TRUE(found.found) << pair;
        EXPECT_TRUE(SameAnswer(found, answer)) << pair;
        EXPECT_EQ(answer.area_code, area);
        EXPECT_EQ(answer.exchange, exchange);
        ++visited;
      });
  EXPECT_EQ(visited, index.AnswerCount());
}

// ---- Answers worked out by hand ----

struct HandCase {
  const char* area;
  const char* exchange;
  std::optional<Answer> answer;
};

// Heading lines "#" are never searched; a city line keyed with the code is; matching
// stops at a heading of another code and starts again at a repeated one.
const Text kPlanted = testing::DirectoryLines({
    "  200 201",            // 1: before any key: nothing is searched yet
    "#201 North 209",       // 2: heading of 201: its own text is not searched
    "  202 203",            // 3: before any city line: the city is empty
    "*201 Keyed City 204",  // 4: a city line keyed 201, searched whole
    "  205 209",            // 5
    "#300 Other 206",       // 6: another code's heading stops 201
    "*Town",                // 7
    "  206 202",            // 8: 300's, not 201's
    "#201 South",           // 9: 201 again
    "  206 202 999",        // 10
    "1-2.,3 x",             // 11: other characters a code can hold
});

TEST(DirectoryIndexTest, PlantedAnswersWorkedOutByHand) {
  const std::vector<HandCase> cases = {
      {"201", "200", std::nullopt},  // only before the area code
      {"201", "209", Answer{"201 Keyed City 204", "201 Keyed City 204", 5}},  // not on line 2
      {"201", "202", Answer{"", "201 North 209", 3}},
      {"201", "203", Answer{"", "201 North 209", 3}},
      {"201", "201", Answer{"201 Keyed City 204", "201 Keyed City 204", 4}},
      {"201", "204", Answer{"201 Keyed City 204", "201 Keyed City 204", 4}},
      {"201", "Key", std::nullopt},  // letters are no exchange a field can give
      {"201", "206", Answer{"Town", "201 South", 10}},
      {"201", "999", Answer{"Town", "201 South", 10}},
      {"201", "1-2", Answer{"Town", "201 South", 11}},
      {"201", ".,3", Answer{"Town", "201 South", 11}},
      {"300", "206", Answer{"Town", "300 Other 206", 8}},  // not on its heading, line 6
      {"300", "202", Answer{"Town", "300 Other 206", 8}},
      {"300", "999", std::nullopt},  // after 201's heading
      {"300", "300", std::nullopt},
      {"999", "206", std::nullopt},  // never met as a key
      {"20", "20", std::nullopt},    // never met as a key
      {"201", "", std::nullopt},
      {"2011", "206", std::nullopt},
      // Line 11 is keyed "-2.", and searched itself.
      {"-2.", "1-2", Answer{"Town", "-2.,3 x", 11}},
      {"-2.", ".,3", Answer{"Town", "-2.,3 x", 11}},
  };
  Rig rig(kPlanted);
  const DirectoryIndex index = rig.Index();
  for (const HandCase& c : cases) {
    EXPECT_EQ(Found(index, c.area, c.exchange), c.answer) << c.area << "-" << c.exchange;
    // The hand's answers are the search's own.
    if (AreaCodeNumberOf(c.area) >= 0 && CodeNumberOf(c.exchange) >= 0) {
      EXPECT_EQ(Searched(rig.Read(), c.area, c.exchange), c.answer) << c.area << "-" << c.exchange;
    }
  }
  EXPECT_EQ(index.AreaCodeCount(), 3u);
  ExpectVisitsAgreeWithFind(index);
}

// Line numbers are those a text editor shows: a line feed, a carriage return and line
// feed, or a lone carriage return each end a line, though the line reader ends a line
// at a carriage return only.
TEST(DirectoryIndexTest, LineNumbersAreAnEditorsLineNumbers) {
  const struct {
    const char* what;
    Text content;
    const char* exchange;
    std::uint32_t line;
  } cases[] = {
      {"CR LF", "#201 A\r\n*B\r\n  200\r\n  300\r\n", "300", 4},
      {"lone CR", "#201 A\r*B\r  200\r  300", "300", 4},
      {"LF inside a line", "#201 A\r\n*B\r\n  200\n  210\r  300\r\n", "300", 5},
      {"LF inside the matching line", "#201 A\r\n*B\r\n  200\n  300\r\n", "300", 3},
      {"CR right after LF is data, and a lone CR to an editor", "#201 A\r\n*B\n\r  200\r  300",
       "300", 5},
      {"LF CR LF inside a line", "#201 A\r\n*B\n\r\n  200\r\n  300\r\n", "300", 5},
      {"LF only: one keyed line", "x201 A\n*B\n  200\n  300\n", "300", 1},
      {"NUL dropped",
       std::string("#201 A\r\n  3\0"
                   "00\r\n",
                   16),
       "300", 2},
      {"CR CR LF: an empty line", "#201 A\r\r\n  300\r\n", "300", 3},
  };
  for (const auto& c : cases) {
    Rig rig(c.content);
    const std::optional<Answer> found = Found(rig.Index(), "201", c.exchange);
    ASSERT_TRUE(found) << c.what;
    EXPECT_EQ(found->line, c.line) << c.what;
    // The builder counts them so too, given the lines alone.
    EXPECT_EQ(Found(IndexCountingLines(rig.Read()), "201", c.exchange)->line, c.line) << c.what;
  }
}

TEST(DirectoryIndexTest, TheFileEndsAtCtrlZAndLfOnlyContentIsOneLine) {
  Rig rig("#201 A\r\n  200\r\n\x1a  300\r\n");
  const DirectoryIndex index = rig.Index();
  EXPECT_TRUE(index.Find("201", "200").found);
  EXPECT_FALSE(index.Find("201", "300").found);
  // One line, a heading: never searched.
  Rig lf_only("#201 A\n*B\n  200\n");
  EXPECT_EQ(lf_only.Index().AnswerCount(), 0u);
}

// A line shorter than four characters keys an area code of fewer than three, which the
// search takes for an area code typed as short: the index answers it too.
TEST(DirectoryIndexTest, ShortAreaCodesAreAnsweredAsTheSearchAnswers) {
  Rig rig("#20\r\n*Twenty\r\n  294\r\n#\r\n*None\r\n  295\r\n");
  const DirectoryIndex index = rig.Index();
  const struct {
    const char* area;
    const char* exchange;
    std::optional<Answer> answer;
  } cases[] = {
      {"20", "294", Answer{"Twenty", "20", 3}},
      {"", "295", Answer{"None", "", 6}},
      {"", "294", std::nullopt},  // before the empty code's heading
      {"2", "294", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Found(index, c.area, c.exchange), c.answer) << c.area << "-" << c.exchange;
    EXPECT_EQ(Searched(rig.Read(), c.area, c.exchange), c.answer) << c.area << "-" << c.exchange;
  }
  EXPECT_EQ(index.AreaCodeCount(), 0u);  // of three characters
  ExpectVisitsAgreeWithFind(index);
}

TEST(DirectoryIndexTest, AnEmptyIndexFindsNothing) {
  const DirectoryIndex index = DirectoryIndex::Builder().Finish();
  EXPECT_FALSE(index.Find("201", "200").found);
  EXPECT_EQ(index.AnswerCount(), 0u);
  EXPECT_EQ(index.AreaCodeCount(), 0u);
}

// The views stay valid while the index lives, wherever it is moved, and the builder's
// lines need not outlive TakeLine.
TEST(DirectoryIndexTest, AnswersOutliveTheLinesAndMoves) {
  DirectoryIndex::Builder builder;
  for (const char* line : {"#201 Area", "*A City", "  200", "*Other", "  300"}) {
    Text copy = line;
    builder.TakeLine(copy);
    copy.assign(copy.size(), 'x');
  }
  DirectoryIndex index = std::move(builder).Finish();
  const PairAnswer before = index.Find("201", "200");
  ASSERT_TRUE(before.found);
  const DirectoryIndex moved = std::move(index);
  EXPECT_EQ(before.city, "A City");
  EXPECT_EQ(before.area_entry, "201 Area");
  EXPECT_EQ(moved.Find("201", "300").city, "Other");
}

TEST(DirectoryIndexTest, AFileThatCannotBeReadFailsAsTheSearchFails) {
  SilentConsole console;
  testing::MemoryFiles files;
  EXPECT_EQ(FailureNumber([&] { LoadDirectoryIndex(files); }), error::kFileNotFound);
  files.Add("broken.dat", testing::MemoryFiles::Entry{"#201 A\r\n  200\r\n", 57, 4, 0});
  EXPECT_EQ(FailureNumber([&] { LoadDirectoryIndex(files, "broken.dat"); }), 57);
}

// A line too long to be read fails the index as it fails the search, or, asked so, ends
// it there: the answers of the lines before it are kept, and every other failure fails.
TEST(DirectoryIndexTest, ALineTooLongEndsTheIndexWhereAskedSo) {
  testing::MemoryFiles files;
  files.Add("voradial.dat", "#201 A\r\n*B\r\n  200\r\n" + Text(40000, 'x') + "\r\n  300\r\n");
  EXPECT_EQ(FailureNumber([&] { LoadDirectoryIndex(files); }), error::kIllegalFunctionCall);
  std::optional<RunTimeFailure> cut;
  const DirectoryIndex index = LoadDirectoryIndexUpToLongLine(files, cut);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->Line(), 4u);
  EXPECT_EQ(Found(index, "201", "200"), (Answer{"B", "201 A", 3}));
  EXPECT_EQ(Found(index, "201", "300"), std::nullopt);
  EXPECT_EQ(files.OpenNow(), 0);
  files.Add("broken.dat", testing::MemoryFiles::Entry{"#201 A\r\n  200\r\n", 57, 4, 0});
  std::optional<RunTimeFailure> not_cut;
  EXPECT_EQ(FailureNumber([&] { LoadDirectoryIndexUpToLongLine(files, not_cut, "broken.dat"); }),
            57);
  EXPECT_FALSE(not_cut);
}

// The host's files: the directory file by its plain name, found without regard to case,
// and any other file by the path given, as it is.
TEST(DirectoryIndexTest, LoadsTheHostsFilesByNameAndByPath) {
  ScratchDirectory scratch;
  std::filesystem::create_directory("old");
  scratch.Write("VORADIAL.DAT", "#201 Here\r\n  200\r\n");
  scratch.Write("old/Dir.dat", "#201 There\r\n*Old\r\n  300\r\n");
  SilentConsole console;
  HostFiles files;
  EXPECT_EQ(LoadDirectoryIndex(files).Find("201", "200").area_entry, "201 Here");
  EXPECT_EQ(LoadDirectoryIndex(files, "old/Dir.dat").Find("201", "300").city, "Old");
  const Text absolute = (scratch.Path() / "old/Dir.dat").string();
  EXPECT_EQ(LoadDirectoryIndex(files, absolute).Find("201", "300").line, 3u);
  EXPECT_EQ(FailureNumber([&] { LoadDirectoryIndex(files, "old/dir.dat"); }), error::kFileNotFound);
  EXPECT_EQ(FailureNumber([&] { LoadDirectoryIndex(files, "new/Dir.dat"); }), error::kPathNotFound);
  EXPECT_EQ(FailureNumber([&] { LoadDirectoryIndex(files, "old"); }), error::kPathFileAccessError);
}

// ---- The index against the search pass ----

// A hostile directory: lines of every kind from few characters, so that keys repeat and
// collide, with keyed city and other lines, exchanges before any city line, every line
// end the reader knows, line feeds and carriage returns inside lines, NUL bytes, and now
// and then a Ctrl-Z.
// A directory of up to 40 lines of every kind; fill_scale lengthens the lines' fill (at
// 1, up to 16 characters; larger, lines longer than the builder's blocks of bytes).
Text HostileDirectory(std::mt19937& random, int fill_scale = 1) {
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const std::string_view key_characters = "01-.";
  const std::string_view fill_characters = "01-.,01 #*ab";
  auto piece = [&](std::string_view from, int longest) {
    Text text;
    for (int n = pick(longest + 1); n > 0; --n) text += from[pick(static_cast<int>(from.size()))];
    return text;
  };
  Text file;
  for (int lines = 1 + pick(40); lines > 0; --lines) {
    const int kind = pick(10);
    if (kind < 3) {
      file += "#" + piece(key_characters, 4) + piece(fill_characters, 12 * fill_scale);
    } else if (kind < 5) {
      file += "*" + (pick(2) == 0 ? piece(key_characters, 3) : Text("City")) +
              piece(fill_characters, 10 * fill_scale);
    } else if (kind < 6) {
      file += piece(fill_characters, 3);
    } else {
      file += piece(key_characters, 4) + piece(fill_characters, 16 * fill_scale);
    }
    if (pick(8) == 0) file.insert(file.begin() + pick(static_cast<int>(file.size()) + 1), '\0');
    static const char* const kEnds[] = {"\r\n", "\r\n", "\r\n", "\r", "\n", "\n\r", "\r\r\n"};
    file += kEnds[pick(7)];
    if (pick(60) == 0) file += '\x1a';
  }
  return file;
}

// The index equals the search pass for every pair of the code characters the files hold,
// on hostile directories of short lines, and of lines up to a few hundred bytes long (runs
// of code characters across every place where the builder's reading of a line is cut).
struct HostileCase {
  const char* name;
  int fill_scale;
  int files;
};
void PrintTo(const HostileCase& hostile, std::ostream* out) { *out << hostile.name; }
class DirectoryIndexHostileTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(DirectoryIndexHostileTest, EqualsTheSearchPass) {
  const std::vector<Text> codes = CodesOf("01-.,");
  // The area codes: of three characters, and shorter ones, which short lines key.
  std::vector<Text> areas = {""};
  for (const char a : std::string_view("01-.,")) {
    areas.push_back({a});
    for (const char b : std::string_view("01-.,")) areas.push_back({a, b});
  }
  areas.insert(areas.end(), codes.begin(), codes.end());
  std::mt19937 random(14);
  for (int file = 0; file < GetParam().files; ++file) {
    const Text content = HostileDirectory(random, GetParam().fill_scale);
    Rig rig(content);
    const Lines lines = rig.Read();
    const DirectoryIndex index = rig.Index();
    std::size_t found = 0;
    for (const Text& area : areas) {
      for (const Text& exchange : codes) {
        const std::optional<Answer> searched = Searched(lines, area, exchange);
        found += searched ? 1 : 0;
        ASSERT_EQ(Found(index, area, exchange), searched)
            << area << "-" << exchange << " in file " << file << ": "
            << ::testing::PrintToString(content);
      }
    }
    // No answer lies outside the pairs compared.
    EXPECT_EQ(index.AnswerCount(), found) << "file " << file;
    ExpectVisitsAgreeWithFind(index);
    ExpectSameAnswers(index, IndexCountingLines(lines));
    // Indexing some of the codes: every other one, and a single one.
    AreaCodeSet every_other;
    for (std::size_t code = 0; code < every_other.size(); code += 2) every_other.set(code);
    AreaCodeSet one;
    one.set(static_cast<std::size_t>(AreaCodeNumberOf(areas[random() % areas.size()])));
    for (const AreaCodeSet& indexed : {every_other, one}) {
      ExpectAnswersUnderCodes(index, IndexOfCodes(lines, indexed), indexed);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, DirectoryIndexHostileTest,
                         ::testing::Values(HostileCase{"Short", 1, 100},
                                           HostileCase{"Long", 16, 60}),
                         [](const ::testing::TestParamInfo<HostileCase>& case_info) {
                           return std::string(case_info.param.name);
                         });

Text SampleDirectory() {
  std::ifstream file(EXAMPLES_DIR "/voradial.dat", std::ios::binary);
  return Text(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Every area code of the sample, with every exchange of three digits. A pass that has
// not met its area code before a line keyed with it only notes city lines, so each pass
// starts at the last city line before the first line keyed with its code, and ends once
// its code can no longer be met; a few pairs per code are searched from the first line
// to the last as well.
TEST(DirectoryIndexTest, EqualsTheSearchPassOnTheSample) {
  Rig rig(SampleDirectory());
  const Lines read = rig.Read();
  const std::vector<Text>& lines = read.lines;
  ASSERT_GT(lines.size(), 20000u);
  const DirectoryIndex index = rig.Index();

  struct Span {
    std::size_t first_keyed = 0;
    std::size_t last_keyed = 0;
  };
  std::map<Text, Span> spans;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const Text key(KeyOf(lines[at]));
    if (CodeNumberOf(key) < 0) continue;
    if (!spans.contains(key)) spans[key].first_keyed = at;
    spans[key].last_keyed = at;
  }
  EXPECT_EQ(spans.size(), index.AreaCodeCount());
  EXPECT_GE(spans.size(), 289u);

  std::vector<Text> exchanges;
  for (int number = 0; number < 1000; ++number) {
    exchanges.push_back(Text{static_cast<char>('0' + number / 100),
                             static_cast<char>('0' + number / 10 % 10),
                             static_cast<char>('0' + number % 10)});
  }
  std::size_t found = 0;
  for (const auto& [area, span] : spans) {
    std::size_t start = span.first_keyed;
    while (start > 0 && KindOf(lines[start]) != LineKind::kCity) --start;
    for (const Text& exchange : exchanges) {
      const std::optional<Answer> searched = Searched(read, area, exchange, start, span.last_keyed);
      if (searched) ++found;
      ASSERT_EQ(Found(index, area, exchange), searched) << area << "-" << exchange;
    }
    for (const Text& exchange : {area, Text("200"), exchanges[area.back() * 7 % 1000]}) {
      EXPECT_EQ(Found(index, area, exchange), Searched(read, area, exchange))
          << area << "-" << exchange << " from the first line";
    }
  }
  EXPECT_GT(found, 10000u);
  // The rest: exchanges of other code characters, each searched from the first line.
  index.ForEachAnswer([&](std::string_view area, std::string_view exchange, const PairAnswer&) {
    if (exchange.find_first_not_of("0123456789") == std::string_view::npos) return;
    EXPECT_EQ(Found(index, area, exchange), Searched(read, area, exchange))
        << area << "-" << exchange;
    ++found;
  });
  EXPECT_EQ(index.AnswerCount(), found);
  ExpectSameAnswers(index, IndexCountingLines(read));
}

}  // namespace
}  // namespace voradial
