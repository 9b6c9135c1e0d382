/*
 * Checks the decimal text of 64-bit unsigned numbers against std::to_string, at the edges of the
 * range and over 0 to 99,999, and when added to gathered output.
 */
#include "app/decimal_text.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gathered_output.hpp"

namespace voradial {
namespace {

// Every value around a change in the count of digits, and the ends of the range.
std::vector<std::uint64_t> EdgeValues() {
  std::vector<std::uint64_t> values = {0, 1, 9, 10, 99, 100, UINT64_MAX - 1, UINT64_MAX};
  for (std::uint64_t power = 10; power <= 10000000000000000000u; power *= 10) {
    values.insert(values.end(), {power - 1, power, power + 1});
    // Leaves before the multiplication would overflow: 10^19 times 10 wraps to
    // 7766279631452241920, still within the loop's bound, so the condition alone would not end the
    // loop here.
    if (power > UINT64_MAX / 10) break;
  }
  for (int bit = 1; bit < 64; ++bit) {
    const std::uint64_t value = std::uint64_t{1} << bit;
    values.insert(values.end(), {value - 1, value, value + 1});
  }
  return values;
}

TEST(DecimalText, WritesWhatToStringWrites) {
  char room[40];
  for (const std::uint64_t value : EdgeValues()) {
    EXPECT_EQ(DecimalLength(value), std::to_string(value).size()) << value;
    EXPECT_EQ(std::string(room, PutDecimal(room, value)), std::to_string(value)) << value;
  }
  // ASSERT stops at the first wrong value instead of reporting up to 100,000.
  for (std::uint64_t value = 0; value < 100000; ++value) {
    ASSERT_EQ(std::string(room, PutDecimal(room, value)), std::to_string(value));
  }
}

TEST(DecimalText, AddsAfterWhatIsGathered) {
  testing::StringDestination destination;
  OutputBlocks out(destination);
  out.Add("line ");
  AddDecimal(out, 18454);
  out.Add(',');
  AddDecimal(out, 0);
  out.Flush();
  EXPECT_EQ(destination.bytes, "line 18454,0");
}

}  // namespace
}  // namespace voradial
