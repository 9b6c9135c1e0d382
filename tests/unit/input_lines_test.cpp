/*
 * Checks how bytes from a descriptor are split into lines: where lines end, how long ones are cut
 * and when a leading byte order mark is dropped. Every case is read with several block sizes,
 * singly and in batches, and must give the same lines each time. The model that stands beside the
 * reader is held to the same expected lists.
 */
#include "platform/input_lines.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "app/phone_number.hpp"
#include "input_lines_model.hpp"

namespace voradial {
namespace {

// Every line of the bytes, read a line at a time or in batches.
std::vector<std::string> ReadLines(const std::string& bytes, InputLineSizes sizes, bool batches) {
  const int fd = DescriptorOfBytes(bytes);
  EXPECT_GE(fd, 0);
  InputLines input(fd, nullptr, sizes);
  std::vector<std::string> lines;
  if (batches) {
    std::string_view batch[3];
    // A count of 0 ends the input; a batch holds at most three lines, so longer cases need several
    // calls.
    while (const std::size_t count = input.NextLines(batch)) {
      // The views do not own their bytes, so each line is copied to outlive the reader.
      for (std::size_t i = 0; i < count; ++i) lines.emplace_back(batch[i]);
    }
  } else {
    std::string_view line;
    while (input.Next(line)) lines.emplace_back(line);
  }
  // Tells a true end of input from a read that failed and ended the loop early.
  EXPECT_EQ(input.Error(), 0);
  ::close(fd);
  return lines;
}

struct SplitCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class InputLinesSplit : public ::testing::TestWithParam<SplitCase> {};

// Lines cut at 8 bytes, read in blocks of 1, 3 and 64 KiB, one by one and in batches.
TEST_P(InputLinesSplit, GiveEveryLineCutToTheLongestKept) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(ModelInputLines(c.bytes, 8), c.lines);
  // One-byte blocks split the mark and every longer line across reads; three-byte blocks end just
  // after a leading mark. Even 64 KiB is too small for the line of 100,000 sevens, so its cut must
  // hold across blocks too.
  for (const std::size_t block : {std::size_t{1}, std::size_t{3}, std::size_t{64 * 1024}}) {
    for (const bool batches : {false, true}) {
      EXPECT_EQ(ReadLines(c.bytes, {block, 8}, batches), c.lines)
          << "blocks of " << block << (batches ? ", in batches" : "");
    }
  }
}

const std::string kMark = "\xEF\xBB\xBF";

// An empty input has no lines, but a lone line feed makes one empty line. The mark is dropped only
// at the very start and does not count towards the 8 bytes: after it, 123456789 still keeps
// 12345678. What is cut off is skipped up to the line feed, not returned as another line.
INSTANTIATE_TEST_SUITE_P(
    CallLogs, InputLinesSplit,
    ::testing::Values(SplitCase{"Nothing", "", {}}, SplitCase{"OneLineFeed", "\n", {""}},
                      SplitCase{"Lines", "a\nbc\n\nd\n", {"a", "bc", "", "d"}},
                      SplitCase{"LastLineWithoutLineFeed", "a\nbc", {"a", "bc"}},
                      SplitCase{"CarriageReturnsKept", "a\r\nb\r\n", {"a\r", "b\r"}},
                      SplitCase{"LongestKeptWhole", "12345678\n", {"12345678"}},
                      SplitCase{"LongerCut", "123456789\nab\n", {"12345678", "ab"}},
                      SplitCase{"MuchLongerCut",
                                std::string(100000, '7') + "\nab\n" + std::string(9, '9'),
                                {"77777777", "ab", "99999999"}},
                      SplitCase{"ByteOrderMarkBeforeTheFirstLine",
                                kMark + "a\n" + kMark + "b\n",
                                {"a", kMark + "b"}},
                      SplitCase{"ByteOrderMarkAlone", kMark, {}},
                      SplitCase{"ByteOrderMarkAndALineFeed", kMark + "\n", {""}},
                      SplitCase{"PartOfAByteOrderMark", "\xEF\xBB\n", {"\xEF\xBB"}},
                      SplitCase{"ByteOrderMarkBeforeALongLine", kMark + "123456789", {"12345678"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The comparison is strict: if both limits were equal, an overlong line cut to the limit could
// pass for a number.
TEST(InputLinesSizes, KeepMoreOfALineThanANumberCanHave) {
  // A line the splitter cuts is too long to be a number, cut or not.
  EXPECT_GT(InputLineSizes{}.longest_line, kLongestNumberLine);
}

}  // namespace
}  // namespace voradial
