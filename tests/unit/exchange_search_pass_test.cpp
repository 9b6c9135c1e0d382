#include "directory/exchange_search_pass.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runtime/line_reader.hpp"
#include "search_rule_cases.hpp"

namespace voradial {
namespace {

using harness::SearchRuleCase;

const Text kOldCity = "city of the last search";
const Text kOldEntry = "entry of the last search";

class ExchangeSearchPassRules : public ::testing::TestWithParam<SearchRuleCase> {};

// Each case from a program just started and after another search: what the pass leaves
// is what the case says, or what was there before where the case keeps it.
TEST_P(ExchangeSearchPassRules, LineByLine) {
  const SearchRuleCase& c = GetParam();
  for (const bool after_a_search : {false, true}) {
    SCOPED_TRACE(after_a_search ? "after another search" : "in a program just started");
    const Text old_city = after_a_search ? kOldCity : "";
    const Text old_entry = after_a_search ? kOldEntry : "";
    Text city_name = old_city;
    Text area_entry = old_entry;
    ExchangeSearchPass pass(c.area_code, c.exchange, city_name, area_entry);
    int found_line = 0;
    for (std::size_t line = 0; line < c.lines.size() && found_line == 0; ++line) {
      if (pass.TakeLine(c.lines[line])) found_line = static_cast<int>(line) + 1;
    }
    pass.Finish();
    EXPECT_EQ(found_line, c.found_line);
    EXPECT_EQ(city_name, c.city.value_or(old_city));
    EXPECT_EQ(area_entry, c.area_entry.value_or(old_entry));
    EXPECT_EQ(pass.AreaCodeMet(), c.area_code_met);
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, ExchangeSearchPassRules,
                         ::testing::ValuesIn(harness::SearchRuleCases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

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
  void MoveTo(std::uint64_t offset, CallSite) override {
    position_ = std::min<std::size_t>(offset, content_.size());
  }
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
      for (std::size_t line = 0; line < filler_lines; ++line)
        content += "  200 201 202 203 204 205\r\n";
      content += "#999 Last\r\n  983\r\n";
      for (std::size_t block : {LineReader::kExactBlockSize, LineReader::kBlockSize}) {
        MemoryFile file(content);
        LineReader reader(file, block);
        Text city_name;
        Text area_entry;
        ExchangeSearchPass pass("999", "983", city_name, area_entry);
        reader.Keep(pass.LastCityLine());
        bool found = false;
        while (!found && !reader.AtEnd(kRunTimePlace))
          found = pass.TakeLine(reader.ReadLine(kRunTimePlace));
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
