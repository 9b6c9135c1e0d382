/*
 * Runs one search or one listing over a directory held in memory and compares the exact lines
 * handed to a callback. The rig stores the directory text under the file name the lookup opens,
 * builds a runtime on a silent console and the memory files, and gathers the lines in order. One
 * rig can serve several calls, so some tests repeat a call to see that nothing carries over.
 */
#include "app/one_shot_lookup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "runtime/run_time_failure.hpp"
#include "runtime/silent_console.hpp"

namespace voradial {
namespace {

// Directory files in memory.
class MemoryFiles : public FileOpener {
 public:
  void Add(const Text& name, Text content) { contents_[name] = std::move(content); }

  std::unique_ptr<BlockFile> OpenForReading(const Text& name, CallSite site) override {
    const auto found = contents_.find(name);
    // Fail must not return, since the next line reads through found. The failure reaches the
    // caller as a RunTimeFailure, which the missing-file test catches.
    if (found == contents_.end()) Fail(error::kFileNotFound, site);
    return std::make_unique<File>(found->second);
  }

 private:
  class File : public BlockFile {
   public:
    explicit File(const Text& content) : content_(content) {}
    std::size_t ReadBlock(char* buffer, std::size_t size, CallSite) override {
      // position_ never exceeds the size, so the subtraction cannot wrap. With 10 bytes, position
      // 8 and size 4, this copies 2; the next read gives 0.
      const std::size_t count = std::min(size, content_.size() - position_);
      std::copy_n(content_.data() + position_, count, buffer);
      position_ += count;
      return count;
    }
    void MoveTo(std::uint64_t offset, CallSite) override {
      // Stopping at the end keeps the subtraction in ReadBlock valid for an offset past the text.
      position_ = std::min<std::size_t>(offset, content_.size());
    }
    void Close(CallSite) override {}

   private:
    // Refers to the text in the map, so an open file needs its MemoryFiles alive.
    const Text& content_;
    std::size_t position_ = 0;
  };
  std::map<Text, Text> contents_;
};

Text Directory(std::initializer_list<Text> lines) {
  Text bytes;
  for (const Text& line : lines) bytes += line + "\r\n";
  return bytes;
}

struct Rig {
  explicit Rig(const Text& directory) { files.Add("voradial.dat", directory); }
  std::vector<Text> Search(const Text& area, const Text& exchange, SearchAnswer& found) {
    std::vector<Text> lines;
    found = SearchOnce(runtime, area, exchange,
                       [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
  }
  std::vector<Text> List() {
    std::vector<Text> lines;
    ListOnce(runtime, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
  }
  SilentConsole console;
  MemoryFiles files;
  // Declared last because it is built from the two members above, and members are initialised in
  // order of declaration.
  Runtime runtime{console, files};
};

// 555 stands only under area 212, so a search for it in 201 must fail although the file holds it.
const Text kDirectory =
    Directory({"#201 New Jersey", "*Jersey City, NJ", "  200 216", "*Fort Lee, NJ", "  224 242",
               "#212 New York", "*Manhattan, NY", "  555"});

TEST(SearchOnceTest, FoundGivesTheFourLinesOfTheFoundScreen) {
  Rig rig(kDirectory);
  SearchAnswer found{};
  EXPECT_EQ(rig.Search("201", "242", found),
            (std::vector<Text>{"Exchange Found", "Exchange city: Fort Lee, NJ",
                               "Area Code: 201 New Jersey",
                               "You may reach this exchange through Telvora!"}));
  EXPECT_EQ(found, SearchAnswer::kFound);
}

TEST(SearchOnceTest, NotFoundGivesTheTwoLinesOfTheNotFoundScreen) {
  Rig rig(kDirectory);
  SearchAnswer found{};
  EXPECT_EQ(rig.Search("201", "555", found),
            (std::vector<Text>{"Exchange not found",
                               "We're sorry! That exchange is not currently supported!"}));
  EXPECT_EQ(found, SearchAnswer::kNotFound);
}

TEST(SearchOnceTest, EachSearchStartsWithNothingLeftFromAnother) {
  Rig rig(Directory({"#201 Area", "  242", "*Town"}));
  SearchAnswer found{};
  // The exchange is met before any city line: the city name is empty.
  EXPECT_EQ(rig.Search("201", "242", found)[1], "Exchange city: ");
  EXPECT_EQ(rig.Search("201", "242", found)[1], "Exchange city: ");
}

TEST(SearchOnceTest, MissingFileFailsAsTheScreenDoes) {
  SilentConsole console;
  MemoryFiles files;
  Runtime runtime(console, files);
  try {
    SearchOnce(runtime, "201", "242", [](std::string_view) {});
    FAIL() << "no failure";
  } catch (const RunTimeFailure& failure) {
    EXPECT_EQ(failure.Number(), error::kFileNotFound);
  }
}

TEST(ListOnceTest, GivesEveryNameWithoutPausesAndTheTotalLine) {
  Text bytes;
  std::vector<Text> expected;
  for (int i = 1; i <= 50; ++i) {
    // The trailing blanks must be gone from the listed name, and the #x line adds neither a name
    // nor a count: 100 file lines give 50 names.
    bytes += "*City " + std::to_string(i) + "  \r\n#x\r\n";
    expected.push_back("City " + std::to_string(i));
  }
  expected.push_back(" 50  Cities Currently Reachable");
  Rig rig(bytes);
  EXPECT_EQ(rig.List(), expected);
  // A second listing counts afresh.
  EXPECT_EQ(rig.List().back(), " 50  Cities Currently Reachable");
}

TEST(ListOnceTest, EmptyDirectoryGivesTheTotalOfZero) {
  Rig rig("");
  EXPECT_EQ(rig.List(), std::vector<Text>{" 0  Cities Currently Reachable"});
}

}  // namespace
}  // namespace voradial
