#include "directory/exchange_search_pass.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/line_reader.hpp"

namespace voradial {
namespace {

struct PassCase {
  const char* rule;
  Text area_code;
  Text exchange;
  std::vector<Text> lines;
  int stop_line;  // the line (from 1) that ends the search with success; 0 for none
  Text city_name;
  Text area_entry;
  bool area_code_met;
};

const Text kOldCity = "city of the last search";
const Text kOldEntry = "entry of the last search";

std::vector<PassCase> PassCases() {
  const std::vector<Text> directory = {"#212 New York", "*Manhattan, NY", "  555 556",
                                       "*Bronx, NY",    "  557 558",      "#213 Los Angeles",
                                       "*Hollywood, CA", "  559 212"};
  return {
      {"exchange under its area code", "212", "557", directory, 5, "Bronx, NY", "212 New York", true},
      {"first city of the area", "212", "556", directory, 3, "Manhattan, NY", "212 New York", true},
      {"an area-code line is not searched for the exchange", "212", "New", directory, 0, "Hollywood, CA",
       "212 New York", false},
      {"the area code listed as its own exchange", "310", "310", {"#310 Area 310", "*California", "  310"}, 3,
       "California", "310 Area 310", true},
      {"exchange only under a later area code", "212", "559", directory, 0, "Hollywood, CA", "212 New York",
       false},
      {"exchange only before its area code", "213", "555", directory, 0, "Hollywood, CA", "213 Los Angeles", true},
      {"an exchange found under the area code that holds it", "213", "212", directory, 8, "Hollywood, CA",
       "213 Los Angeles", true},
      {"area code absent", "999", "555", directory, 0, "Hollywood, CA", kOldEntry, false},
      {"empty exchange stops at the first line after the heading", "213", "", directory, 7, "Hollywood, CA",
       "213 Los Angeles", true},
      {"a keyed line of another kind is searched itself", "213", "", {"#212 A", "*213 Main"}, 2, "213 Main",
       "213 Main", true},
      {"empty area code: a line of one character is keyed", "", "", {"#1 One", "*City", "", "  200"}, 4, "City",
       "", true},
      {"key on a line of any kind", "555", "556", {"*Somewhere", " 555 556"}, 2, "Somewhere", "555 556", true},
      {"short area code equals only a short key", "21", "2", {"#212 A", "#21", " 2"}, 3, kOldCity, "21", true},
      {"case matters", "abc", "x", {"#ABC x"}, 0, kOldCity, kOldEntry, false},
      {"city name cut after character 80 and trimmed", "201", "300",
       {"#201 Area", "*" + Text(70, 'c') + "         XYZ", "  300"}, 3, Text(70, 'c'), "201 Area", true},
      {"city line of a star alone: an empty name", "201", "300", {"#201 Area", "*", "  300"}, 3, "", "201 Area",
       true},
      {"no lines", "201", "300", {}, 0, kOldCity, kOldEntry, false},
  };
}

TEST(ExchangeSearchPassTest, RulesLineByLine) {
  for (const PassCase& pass_case : PassCases()) {
    Text city_name = kOldCity;
    Text area_entry = kOldEntry;
    ExchangeSearchPass pass(pass_case.area_code, pass_case.exchange, city_name, area_entry);
    int stop_line = 0;
    for (std::size_t line = 0; line < pass_case.lines.size() && stop_line == 0; ++line) {
      if (pass.TakeLine(pass_case.lines[line])) stop_line = static_cast<int>(line) + 1;
    }
    pass.Finish();
    EXPECT_EQ(stop_line, pass_case.stop_line) << pass_case.rule;
    EXPECT_EQ(city_name, pass_case.city_name) << pass_case.rule;
    EXPECT_EQ(area_entry, pass_case.area_entry) << pass_case.rule;
    EXPECT_EQ(pass.AreaCodeMet(), pass_case.area_code_met) << pass_case.rule;
  }
}

// A file in memory, read in blocks.
class MemoryFile : public BlockFile {
 public:
  explicit MemoryFile(Text content) : content_(std::move(content)) {}
  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite) override {
    const std::size_t count = std::min(size, content_.size() - position_);
    std::copy_n(content_.data() + position_, count, buffer);
    position_ += count;
    return count;
  }
  void MoveTo(std::uint64_t offset, CallSite) override { position_ = std::min<std::size_t>(offset, content_.size()); }
  void Close(CallSite) override {}

 private:
  Text content_;
  std::size_t position_ = 0;
};

// The search reads its lines as views into the reader's buffer; the city line it may
// show is copied only at the end, so it must stay readable however far back it lies.
TEST(ExchangeSearchPassTest, CityLineFarBackInTheFileIsShown) {
  for (const std::size_t filler_lines : {std::size_t{0}, std::size_t{30}, std::size_t{5000}}) {
    for (const bool city_assembled : {false, true}) {
      Text content = "#201 First\r\n*Wrong City\r\n";
      content += city_assembled ? Text("*Far ", 5) + Text(1, '\0') + "City\r\n" : "*Far City\r\n";
      for (std::size_t line = 0; line < filler_lines; ++line) content += "  200 201 202 203 204 205\r\n";
      content += "#999 Last\r\n  983\r\n";
      for (std::size_t block : {LineReader::kExactBlockSize, LineReader::kBlockSize}) {
        MemoryFile file(content);
        LineReader reader(file, block);
        Text city_name;
        Text area_entry;
        ExchangeSearchPass pass("999", "983", city_name, area_entry);
        reader.Keep(pass.LastCityLine());
        bool found = false;
        while (!found && !reader.AtEnd(kRunTimePlace)) found = pass.TakeLine(reader.ReadLine(kRunTimePlace));
        pass.Finish();
        EXPECT_TRUE(found);
        EXPECT_EQ(city_name, "Far City") << filler_lines << " lines between, block " << block;
        EXPECT_EQ(area_entry, "999 Last");
      }
    }
  }
}

}  // namespace
}  // namespace voradial
