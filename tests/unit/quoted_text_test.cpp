/*
 * Parameterized cases hold two quoting functions to exact expected texts, and both results are
 * also scanned byte by byte, so a wrong expectation that let a control byte through would still
 * fail. The quoted form stands in single quotes with backslash escapes; the where-needed form is
 * the bare text or that same quoted form. A separate test covers escaping without added quotes,
 * which leaves quotes and backslashes as they are.
 */
#include "runtime/quoted_text.hpp"

#include <gtest/gtest.h>

namespace voradial {
namespace {

struct QuotingCase {
  const char* name;
  std::string text;
  std::string quoted;        // Quoted
  // The text itself, or the same string as quoted: a blank or an empty text is already enough to
  // need the quotes.
  std::string where_needed;  // QuotedWhereNeeded
};

// Found by gtest through argument-dependent lookup, so it must stay in the namespace of
// QuotingCase.
void PrintTo(const QuotingCase& c, std::ostream* out) { *out << c.name; }

class QuotingTest : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(QuotingTest, ShowsOutsideTextWithoutAControlByte) {
  const QuotingCase& c = GetParam();
  EXPECT_EQ(Quoted(c.text), c.quoted);
  EXPECT_EQ(QuotedWhereNeeded(c.text), c.where_needed);
  for (const std::string& shown : {Quoted(c.text), QuotedWhereNeeded(c.text)}) {
    for (const char byte : shown) {
      const auto code = static_cast<unsigned char>(byte);
      // Bytes from 0x80 up pass, since well-formed UTF-8 letters go out unescaped; without the
      // unsigned cast they would compare as negative where char is signed.
      EXPECT_TRUE(code >= 0x20 && code != 0x7F) << "byte " << int{code} << " in " << shown;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuotingTest,
    ::testing::Values(
        QuotingCase{"FileName", "voradial.dat", "'voradial.dat'", "voradial.dat"},
        QuotingCase{"PathAndSigns", "a/b-c_d+e,f:g=h@i%j", "'a/b-c_d+e,f:g=h@i%j'",
                    "a/b-c_d+e,f:g=h@i%j"},
        QuotingCase{"Empty", "", "''", "''"}, QuotingCase{"Blank", "a b", "'a b'", "'a b'"},
        QuotingCase{"EscapeAndBell", "\x1b]0;pwned\a", "'\\e]0;pwned\\a'", "'\\e]0;pwned\\a'"},
        QuotingCase{"LetteredControls", "\b\t\n\v\f\r", "'\\b\\t\\n\\v\\f\\r'",
                    "'\\b\\t\\n\\v\\f\\r'"},
        QuotingCase{"OtherControls", std::string("\x01\x1f\x7f") + '\0', "'\\x01\\x1f\\x7f\\x00'",
                    "'\\x01\\x1f\\x7f\\x00'"},
        QuotingCase{"QuoteAndBackslash", "it's a\\b", "'it\\'s a\\\\b'", "'it\\'s a\\\\b'"},
        QuotingCase{"Utf8Letters", "Gasp\xc3\xa9 \xe2\x98\xba", "'Gasp\xc3\xa9 \xe2\x98\xba'",
                    "'Gasp\xc3\xa9 \xe2\x98\xba'"},
        QuotingCase{"C1ControlInUtf8",
                    "\xc2\x9b"
                    "31m",
                    "'\\xc2\\x9b31m'", "'\\xc2\\x9b31m'"},
        QuotingCase{"RawHighBytes", "\x9b\xff", "'\\x9b\\xff'", "'\\x9b\\xff'"},
        QuotingCase{"CutUtf8Character", "\xe2\x98", "'\\xe2\\x98'", "'\\xe2\\x98'"},
        QuotingCase{"OverlongSlash", "\xc0\xaf", "'\\xc0\\xaf'", "'\\xc0\\xaf'"},
        QuotingCase{"Surrogate", "\xed\xa0\x80", "'\\xed\\xa0\\x80'", "'\\xed\\xa0\\x80'"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(WithControlsEscaped, LeavesPlainNamesAndEscapesTheBytesThatCutALine) {
  EXPECT_EQ(WithControlsEscaped("sub/voradial.dat"), "sub/voradial.dat");
  EXPECT_EQ(WithControlsEscaped("it's a\\b Gasp\xc3\xa9.dat"), "it's a\\b Gasp\xc3\xa9.dat");
  // The lone 0xff is not UTF-8 and is escaped like a control byte, while the two bytes of a whole
  // UTF-8 letter stay.
  EXPECT_EQ(WithControlsEscaped("a\x1b[31mb\nc\x01\x7f\xff.dat"),
            "a\\e[31mb\\nc\\x01\\x7f\\xff.dat");
}

}  // namespace
}  // namespace voradial
