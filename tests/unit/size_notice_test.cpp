/*
 * Checks the notice for a terminal with fewer than 24 rows or 80 columns: the size test, the
 * wording and the escape sequence that draws it. Sizes are passed rows first, though the wording
 * gives columns first.
 */
#include "platform/size_notice.hpp"

#include <gtest/gtest.h>

namespace voradial {
namespace {

TEST(SizeNoticeTest, LargeEnoughFrom80By24) {
  EXPECT_TRUE(LargeEnough(24, 80));
  EXPECT_TRUE(LargeEnough(25, 80));
  EXPECT_TRUE(LargeEnough(50, 200));
  EXPECT_FALSE(LargeEnough(23, 80));
  EXPECT_FALSE(LargeEnough(24, 79));
  EXPECT_FALSE(LargeEnough(1, 1));
}

TEST(SizeNoticeTest, SaysTheSizeNeededAndTheSizeThereIs) {
  EXPECT_EQ(SizeNoticeLines(20, 70), (std::vector<std::string>{"The terminal is too small.",
                                                               "Needed: 80 x 24", "Now: 70 x 20"}));
}

TEST(SizeNoticeTest, CentresEachLineInTheMiddleRows) {
  const TerminalCaps caps = TerminalCaps::Ansi();
  // Three lines in 20 rows start on row (20-3)/2+1 = 9; 26 characters in 70 columns start at
  // (70-26)/2+1 = 23.
  EXPECT_EQ(SizeNotice(caps, 20, 70),
            "\x1b[m\x1b[?25l\x1b[H\x1b[2J"
            "\x1b[9;23HThe terminal is too small."
            "\x1b[10;28HNeeded: 80 x 24"
            "\x1b[11;30HNow: 70 x 20");
}

TEST(SizeNoticeTest, LeavesOutWhatDoesNotFit) {
  const TerminalCaps caps = TerminalCaps::Ansi();
  EXPECT_EQ(SizeNotice(caps, 1, 10), "\x1b[m\x1b[?25l\x1b[H\x1b[2J\x1b[1;1HThe termin");
}

}  // namespace
}  // namespace voradial
