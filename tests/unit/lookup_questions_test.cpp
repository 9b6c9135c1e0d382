// --search and --list asked in-process: their records, as the plain text printer
// writes them (the screens' lines) and as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "app/directory_index_load.hpp"
#include "app/exchange_search.hpp"
#include "app/list_question.hpp"
#include "app/plain_text_printer.hpp"
#include "app/search_question.hpp"
#include "gathered_output.hpp"
#include "platform/glyphs.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/silent_console.hpp"

namespace voradial {
namespace {

// Directory files in memory.
class MemoryFiles : public FileOpener {
 public:
  // Adding a name again replaces its content, which a file still open under that name would then
  // read.
  void Add(const Text& name, Text content) { contents_[name] = std::move(content); }

  // Fail must not return, since the line after it reads through found, which is the end iterator
  // for an unknown name.
  std::unique_ptr<BlockFile> OpenForReading(const Text& name, CallSite site) override {
    const auto found = contents_.find(name);
    if (found == contents_.end()) Fail(error::kFileNotFound, site);
    return std::make_unique<File>(found->second);
  }

 private:
  // Refers to the string held in the map instead of copying it. A std::map leaves its elements in
  // place when others are added, but the file must not outlive the MemoryFiles that opened it.
  class File : public BlockFile {
   public:
    explicit File(const Text& content) : content_(content) {}
    // Gives fewer bytes than asked near the end and 0 at the end. position_ never passes the
    // content's size, so the unsigned subtraction cannot wrap.
    std::size_t ReadBlock(char* buffer, std::size_t size, CallSite) override {
      const std::size_t count = std::min(size, content_.size() - position_);
      std::copy_n(content_.data() + position_, count, buffer);
      position_ += count;
      return count;
    }
    void MoveTo(std::uint64_t offset, CallSite) override {
      // An offset past the end is cut to the size, which keeps the subtraction in ReadBlock from
      // wrapping.
      position_ = std::min<std::size_t>(offset, content_.size());
    }
    void Close(CallSite) override {}

   private:
    const Text& content_;
    std::size_t position_ = 0;
  };
  std::map<Text, Text> contents_;
};

// The last line gets its CR LF too, so no directory built here ends in the middle of a line.
Text Directory(std::initializer_list<Text> lines) {
  Text bytes;
  for (const Text& line : lines) bytes += line + "\r\n";
  return bytes;
}

// A run-time over one in-memory directory, with helpers that return the printed lines. Members are
// built in the order declared: screen before the glyph table made from it, console and files
// before the runtime that takes them.
struct Rig {
  explicit Rig(const Text& directory) { files.Add("voradial.dat", directory); }
  std::vector<Text> Search(const Text& area, const Text& exchange, SearchAnswer& found) {
    testing::Gathered gathered;
    // The same stream is passed twice, so whatever the printer writes to either ends up in one
    // text in the order written.
    PlainTextPrinter printer(gathered.out, gathered.out, glyphs);
    found = AskSearch(runtime, area, exchange, printer) ? SearchAnswer::kFound
                                                        : SearchAnswer::kNotFound;
    return testing::LinesOf(gathered.Text());
  }
  std::vector<Text> List() {
    testing::Gathered gathered;
    PlainTextPrinter printer(gathered.out, gathered.out, glyphs);
    AskList(runtime, printer);
    return testing::LinesOf(gathered.Text());
  }
  Glyphs screen{true};
  GlyphTable glyphs = testing::GlyphTableOf(screen);
  SilentConsole console;
  MemoryFiles files;
  Runtime runtime{console, files};
};

const Text kDirectory =
    Directory({"#201 New Jersey", "*Jersey City, NJ", "  200 216", "*Fort Lee, NJ", "  224 242",
               "#212 New York", "*Manhattan, NY", "  555"});

TEST(SearchQuestionTest, FoundGivesTheFourLinesOfTheFoundScreen) {
  Rig rig(kDirectory);
  SearchAnswer found{};
  EXPECT_EQ(rig.Search("201", "242", found),
            (std::vector<Text>{"Exchange Found", "Exchange city: Fort Lee, NJ",
                               "Area Code: 201 New Jersey",
                               "You may reach this exchange through Telvora!"}));
  EXPECT_EQ(found, SearchAnswer::kFound);
}

// 555 is in the file, but under 212, so finding it for 201 would mean the area was ignored.
TEST(SearchQuestionTest, NotFoundGivesTheTwoLinesOfTheNotFoundScreen) {
  Rig rig(kDirectory);
  SearchAnswer found{};
  EXPECT_EQ(rig.Search("201", "555", found),
            (std::vector<Text>{"Exchange not found",
                               "We're sorry! That exchange is not currently supported!"}));
  EXPECT_EQ(found, SearchAnswer::kNotFound);
}

TEST(SearchQuestionTest, EachSearchStartsWithNothingLeftFromAnother) {
  Rig rig(Directory({"#201 Area", "  242", "*Town"}));
  SearchAnswer found{};
  // The exchange is met before any city line: the city name is empty.
  EXPECT_EQ(rig.Search("201", "242", found)[1], "Exchange city: ");
  EXPECT_EQ(rig.Search("201", "242", found)[1], "Exchange city: ");
}

// Builds its own run-time because Rig always adds the directory file.
TEST(SearchQuestionTest, MissingFileFailsAsTheScreenDoes) {
  SilentConsole console;
  MemoryFiles files;
  Runtime runtime(console, files);
  try {
    AnswerSink nothing;
    AskSearch(runtime, "201", "242", nothing);
    FAIL() << "no failure";
  } catch (const RunTimeFailure& failure) {
    EXPECT_EQ(failure.Number(), error::kFileNotFound);
  }
}

TEST(ListQuestionTest, GivesEveryNameWithoutPausesAndTheTotalLine) {
  Text bytes;
  std::vector<Text> expected;
  for (int i = 1; i <= 50; ++i) {
    // The two blanks after each name must be gone from the output, and the area line between
    // cities must add nothing to the list or the count.
    bytes += "*City " + std::to_string(i) + "  \r\n#x\r\n";
    expected.push_back("City " + std::to_string(i));
  }
  expected.push_back(" 50  Cities Currently Reachable");
  Rig rig(bytes);
  EXPECT_EQ(rig.List(), expected);
  // A second listing counts afresh.
  EXPECT_EQ(rig.List().back(), " 50  Cities Currently Reachable");
}

// The file exists here but has no bytes, which is a total of 0 and not the failure of a missing
// file.
TEST(ListQuestionTest, EmptyDirectoryGivesTheTotalOfZero) {
  Rig rig("");
  EXPECT_EQ(rig.List(), std::vector<Text>{" 0  Cities Currently Reachable"});
}

// The records themselves: the search's answer with the pair asked, and the city lines
// with where they are filed.
struct KeptRecords : AnswerSink {
  // Writes a hit as pair, city, area entry and line number, as in "201-242 Fort Lee, NJ/201 New
  // Jersey/5"; the city, entry and line are read only when the answer is found.
  void Answer(const PairAnswer& answer) override {
    answers.push_back(Text(answer.area_code) + "-" + Text(answer.exchange) + " " +
                      (answer.found ? Text(answer.city) + "/" + Text(answer.area_entry) + "/" +
                                          std::to_string(answer.line)
                                    : "not found"));
  }
  void CityLine(const ListedCityRecord& record) override {
    // A city line that comes before any area line has no area code and is kept as "none".
    answers.push_back(Text(record.name) + "/" + Text(record.area_code.value_or("none")) + "/" +
                      std::to_string(record.line));
  }
  void CityTotal(std::uint64_t cities) override { answers.push_back(std::to_string(cities)); }
  std::vector<Text> answers;
};

TEST(SearchQuestionTest, HandsTheAnswerWithThePairAsked) {
  Rig rig(kDirectory);
  KeptRecords kept;
  EXPECT_TRUE(AskSearch(rig.runtime, "201", "242", kept));
  EXPECT_FALSE(AskSearch(rig.runtime, "201", "555", kept));
  EXPECT_EQ(kept.answers,
            (std::vector<Text>{"201-242 Fort Lee, NJ/201 New Jersey/5", "201-555 not found"}));
}

// Asked of an index already built, the search hands the same answer as its pass, for
// every pair of three code characters; shorter codes are left to the pass.
TEST(SearchQuestionTest, AnIndexAnswersAsThePassDoes) {
  // The added lines are the awkward ones: a city name starting with an area's digits, a second 555
  // after the one under Manhattan, and codes with punctuation in them.
  Rig rig(kDirectory + Directory({"*201 Keyed", "  555", "#2,1 Odd", "*Comma", "  -,."}));
  const DirectoryIndex index = LoadDirectoryIndex(rig.files);
  for (const char* area : {"201", "212", "2,1", "999"}) {
    for (const char* exchange : {"200", "216", "242", "555", "-,.", "999"}) {
      KeptRecords by_pass;
      KeptRecords by_index;
      const bool found = AskSearch(rig.runtime, area, exchange, by_pass);
      // The index gives an optional, and an empty one equals neither true nor false, so it has to
      // answer each of these 24 pairs itself.
      EXPECT_EQ(AskSearch(index, area, exchange, by_index), found) << area << "-" << exchange;
      EXPECT_EQ(by_index.answers, by_pass.answers);
    }
  }
  KeptRecords nothing;
  // A code shorter than three characters gives no verdict, which is different from false, and the
  // sink must receive nothing.
  EXPECT_EQ(AskSearch(index, "201", "", nothing), std::nullopt);
  EXPECT_EQ(AskSearch(index, "20", "200", nothing), std::nullopt);
  EXPECT_TRUE(nothing.answers.empty());
}

TEST(ListQuestionTest, HandsEveryCityLineWithItsFilingAndTheCount) {
  Rig rig(Directory({"*Before", "#201 New Jersey", "*Jersey City, NJ"}));
  KeptRecords kept;
  // The returned count must match the total handed to the sink, kept as the final "2".
  EXPECT_EQ(AskList(rig.runtime, kept), 2u);
  EXPECT_EQ(kept.answers, (std::vector<Text>{"Before/none/1", "Jersey City, NJ/201/3", "2"}));
}

}  // namespace
}  // namespace voradial
