#include "runtime/utf8_character.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace voradial {
namespace {

struct CharacterCase {
  const char* name;
  std::string bytes;
  std::size_t length;  // of the character at the start; 0: none
};

// The edges of each range of the first and the second byte, and characters cut short.
const CharacterCase kCases[] = {
    {"empty", "", 0},
    {"ascii", "A", 1},
    {"nul", std::string(1, '\0'), 1},
    {"continuation alone", "\x80", 0},
    {"overlong two bytes", "\xC1\xBF", 0},
    {"lowest two bytes", "\xC2\x80", 2},
    {"highest two bytes", "\xDF\xBF", 2},
    {"two bytes cut", "\xC3", 0},
    {"second byte not a continuation",
     "\xC3"
     "A",
     0},
    {"overlong three bytes", "\xE0\x9F\xBF", 0},
    {"lowest three bytes", "\xE0\xA0\x80", 3},
    {"last before surrogates", "\xED\x9F\xBF", 3},
    {"surrogate", "\xED\xA0\x80", 0},
    {"highest three bytes", "\xEF\xBF\xBF", 3},
    {"third byte not a continuation",
     "\xE2\x82"
     "A",
     0},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0},
    {"lowest four bytes", "\xF0\x90\x80\x80", 4},
    {"highest code point", "\xF4\x8F\xBF\xBF", 4},
    {"above the highest code point", "\xF4\x90\x80\x80", 0},
    {"never a lead", "\xF5\x80\x80\x80", 0},
    {"four bytes cut", "\xF0\x9F\x98", 0},
    {"only the first character counts", "\xC3\xA9\xFF", 2},
};

TEST(Utf8Character, LengthAtTheEdgesOfEveryRange) {
  for (const CharacterCase& c : kCases) {
    EXPECT_EQ(Utf8CharacterLength(c.bytes), c.length) << c.name;
  }
}

TEST(Utf8Character, LeadGivesTheBitsOfTheCodePoint) {
  // U+00E9, U+20AC and U+1F600: the bits of the first byte, then six a byte.
  EXPECT_EQ(Utf8LeadOf(0xC3).bits, 0x03u);
  EXPECT_EQ(Utf8LeadOf(0xE2).bits, 0x02u);
  EXPECT_EQ(Utf8LeadOf(0xF0).bits, 0x00u);
  EXPECT_EQ(Utf8LeadOf('A').bits, char32_t{'A'});
}

}  // namespace
}  // namespace voradial
