/*
 * Checks the runtime's string functions at their edges: empty text, positions past the end, zero
 * counts, embedded null bytes and the longest text allowed. Positions count from 1, so Find can
 * use 0 for no match. Functions that can fail take a call site; bad arguments are checked first
 * for the failure number, then for the site that the exception carries.
 */
#include "runtime/text.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "failure_number.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {
namespace {

// The place of the calls below, as a call of the application would name its own.
constexpr CallSite kPlace{0x0ABC};

TEST(TextTest, LeftOfAndMidOfCutAsTheRowsSay) {
  EXPECT_EQ(LeftOf("", 1, kPlace), "");
  EXPECT_EQ(LeftOf("AB", 5, kPlace), "AB");
  EXPECT_EQ(LeftOf("AB", 0, kPlace), "");
  EXPECT_EQ(LeftOf("AB", 1, kPlace), "A");
  EXPECT_EQ(MidOf("#212", 2, 3, kPlace), "212");
  // A count that runs past the end gives what is left: from position 2, "#2" has one character,
  // not three.
  EXPECT_EQ(MidOf("#2", 2, 3, kPlace), "2");
  EXPECT_EQ(MidOf("#", 2, 3, kPlace), "");
  EXPECT_EQ(MidOf("", 2, 3, kPlace), "");
  EXPECT_EQ(MidOf("ABC", 3, 79, kPlace), "C");
  EXPECT_EQ(MidOf("ABC", 4, 1, kPlace), "");
  EXPECT_EQ(MidOf("ABC", 2, 0, kPlace), "");
}

TEST(TextTest, TrimRightRemovesOnlyTrailingBlanks) {
  EXPECT_EQ(TrimRight("  AB CD  ", kPlace), "  AB CD");
  EXPECT_EQ(TrimRight("   ", kPlace), "");
  EXPECT_EQ(TrimRight("", kPlace), "");
  // A tab is not a blank, so it stops the trim and shields the blank before it.
  EXPECT_EQ(TrimRight("A \t", kPlace), "A \t");
  EXPECT_EQ(TrimRight(Text("A\0 ", 3), kPlace), Text("A\0", 2));
}

TEST(TextTest, FindGivesTheFirstPositionOrZero) {
  // An empty pattern is found at 1, except in empty text, where the answer is 0.
  EXPECT_EQ(Find("ABC", ""), 1);
  EXPECT_EQ(Find("", ""), 0);
  EXPECT_EQ(Find("", "A"), 0);
  EXPECT_EQ(Find("AB", "ABC"), 0);
  EXPECT_EQ(Find("ABAB", "AB"), 1);
  EXPECT_EQ(Find("XABC", "BC"), 3);
  EXPECT_EQ(Find("abc", "B"), 0);
  // If the null byte ended the pattern, it would count as empty and give 1.
  EXPECT_EQ(Find("0123456789.-,", Text("\0K", 2)), 0);
  EXPECT_EQ(Find(Text("a\0b", 3), Text("\0b", 2)), 2);
}

TEST(TextTest, CharRepeatCodeAndConcat) {
  EXPECT_EQ(CharOf(0, kPlace), Text(1, '\0'));
  EXPECT_EQ(CharOf(255, kPlace), Text(1, '\xff'));
  EXPECT_EQ(Repeat(3, "#", kPlace), "###");
  // Only the first character of the pattern is repeated.
  EXPECT_EQ(Repeat(3, "AB", kPlace), "AAA");
  EXPECT_EQ(Repeat(0, "#", kPlace), "");
  EXPECT_EQ(CodeOf("AB", kPlace), 65);
  EXPECT_EQ(CodeOf(Text("\0K", 2), kPlace), 0);
  // Bytes above 127 must be read as unsigned; a signed char would give -23.
  EXPECT_EQ(CodeOf("\xe9", kPlace), 233);
  EXPECT_EQ(Concat("21", "2", kPlace), "212");
  // 32000 + 767 = 32767 still fits; one byte more fails below.
  EXPECT_EQ(Concat(Text(32000, 'a'), Text(767, 'b'), kPlace).size(), 32767u);
}

TEST(TextTest, EqualityIsExact) {
  EXPECT_EQ(Text("212"), Text("212"));
  EXPECT_NE(Text("212"), Text("212 "));
  EXPECT_NE(Text("212"), Text("21"));
  EXPECT_NE(Text("A"), Text("a"));
  EXPECT_EQ(Text(""), Text(""));
}

TEST(TextTest, BadArgumentsAreIllegalFunctionCalls) {
  const Text big(32000, 'a');
  // Repeat refuses an empty pattern even when the count is 0.
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"LeftOf -1", [] { LeftOf("AB", -1, kPlace); }},
      {"MidOf start 0", [] { MidOf("ABC", 0, 1, kPlace); }},
      {"MidOf count -1", [] { MidOf("ABC", 1, -1, kPlace); }},
      {"CharOf 256", [] { CharOf(256, kPlace); }},
      {"CharOf -1", [] { CharOf(-1, kPlace); }},
      {"Repeat 0 of empty", [] { Repeat(0, "", kPlace); }},
      {"Repeat -1", [] { Repeat(-1, "#", kPlace); }},
      {"CodeOf empty", [] { CodeOf("", kPlace); }},
      {"Concat 32768", [&] { Concat(big, Text(768, 'b'), kPlace); }},
  };
  for (const auto& [name, operation] : cases) {
    EXPECT_EQ(FailureNumber(operation), 5) << name;
  }
}

TEST(TextTest, AFailureNamesTheCallersPlace) {
  // Differs from kPlace, so a site that ignored the argument would show.
  const CallSite here{0x0DEF};
  try {
    LeftOf("AB", -1, here);
    FAIL() << "no failure";
  } catch (const RunTimeFailure& failure) {
    EXPECT_EQ(failure.Site(), here);
  }
}

}  // namespace
}  // namespace voradial
