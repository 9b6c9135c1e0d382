/*
 * Runs lines of a call log through two readers of phone numbers, the fast ParsePhoneNumber and the
 * byte-by-byte one in number_reference, and holds both to one table of expected outcomes. Outcome
 * turns each result into a string, so numbers, blank lines and reasons for refusal are compared in
 * the same way. Short lines are then padded with blanks, and there the two readers are compared
 * with each other. The plain_line flag is checked apart from the outcome, because it is about the
 * bytes of the line and not about the number. A new notation needs only a new row in the table.
 */
#include "app/phone_number.hpp"

#include <gtest/gtest.h>

#include <string>

namespace voradial {
namespace {

// One line and its outcome in the form that Outcome writes.
struct NotationCase {
  // Becomes the end of the test's name, so it has to be unique in the table and made of letters,
  // digits and underscores only, as GoogleTest demands.
  const char* name;
  // Given to the readers without a line break at its end; it may hold bytes that are not ASCII and
  // be far longer than the limit of 1,024 bytes.
  std::string line;
  // "AAA EEE" for a number, "" for a blank line, else the reason it is invalid.
  std::string expected;
};

// Keeps failure reports short: GoogleTest prints the case's name and not its contents, which for
// one row run to a million digits.
void PrintTo(const NotationCase& c, std::ostream* out) { *out << c.name; }

// Puts the kind and its details into one string. The "invalid: " in front keeps a reason from
// being taken for a number, and a blank line gives the empty string. AreaCode and Exchange are
// asked only of a number, Reason only of an invalid line.
std::string Outcome(const PhoneNumber& number) {
  // There is no default case, so a compiler that warns about unhandled enumerators points here
  // when a kind is added.
  switch (number.kind) {
    case PhoneNumber::Kind::kNumber:
      return std::string(number.AreaCode()) + " " + std::string(number.Exchange());
    case PhoneNumber::Kind::kBlank:
      return "";
    case PhoneNumber::Kind::kInvalid:
      return "invalid: " + std::string(number.Reason());
  }
  // Reached only by a kind outside the three above; no row expects "?", so such a value fails the
  // test.
  return "?";
}

class PhoneNumberNotations : public ::testing::TestWithParam<NotationCase> {};

// Checks a row in three steps: the fast reader against the table, the reference reader against the
// table, and then both against each other on padded copies of the line.
TEST_P(PhoneNumberNotations, GiveTheAreaCodeAndExchangeOrWhyNot) {
  const NotationCase& c = GetParam();
  const PhoneNumber number = ParsePhoneNumber(c.line);
  // The quotes in the failure text make blanks at the ends of the line visible.
  EXPECT_EQ(Outcome(number), c.expected) << "'" << c.line << "'";
  // A copy says the same: the reason is held in the number itself.
  const PhoneNumber copy = number;
  EXPECT_EQ(Outcome(copy), c.expected);
  // The byte-by-byte reader says the same, of the line and of it padded with blanks to
  // every length around those where the fast reader changes its loads.
  EXPECT_EQ(Outcome(number_reference::ParsePhoneNumber(c.line)), c.expected);
  // A line of 10 bytes is read at the 25 lengths from 10 to 34, the first time without padding. A
  // line longer than 34 bytes skips the loop, so the rows with very long lines cost no further
  // readings.
  for (std::size_t length = c.line.size(); length <= 34; ++length) {
    // Blanks in front shift the number to other offsets; blanks behind leave it in place and only
    // move the end of the line.
    for (const bool before : {false, true}) {
      std::string padded = c.line;
      // Inserts as many blanks as the line is short of the length: at length 12 a line of 10 bytes
      // gets 2, at position 0 or behind its last byte.
      padded.insert(before ? std::size_t{0} : padded.size(), length - c.line.size(), ' ');
      const PhoneNumber read = ParsePhoneNumber(padded);
      // Compared with the reference reader and not with c.expected, so the check doesn't depend on
      // the padding leaving the outcome as it was.
      EXPECT_EQ(Outcome(read), Outcome(number_reference::ParsePhoneNumber(padded)))
          << "'" << padded << "'";
      // Plain only when every form writes the line as it is.
      if (read.plain_line) {
        // Holds in one direction only: a line marked plain must have no tab, backslash, quote,
        // comma or 0x7f byte, but a line that isn't marked may still be free of them. A reader
        // that can't tell may therefore leave the flag false.
        EXPECT_EQ(padded.find_first_of("\t\\\",\x7f"), std::string::npos) << "'" << padded << "'";
      }
    }
  }
}

// The loop over the notations would also pass if the flag were never set, so this test demands it
// for lines that should have it.
TEST(PhoneNumberPlainness, IsKnownOfTheCommonNotationsWithoutTabs) {
  EXPECT_TRUE(ParsePhoneNumber("(201) 200-1234").plain_line);
  EXPECT_TRUE(ParsePhoneNumber("tel:+1-201-200-1234;ext=5").plain_line);
  // The en dashes are bytes above ASCII, and they don't stop a line from being plain.
  EXPECT_TRUE(ParsePhoneNumber("201\u2013200\u20131234").plain_line);
  EXPECT_TRUE(ParsePhoneNumber("201-200-123").plain_line);  // invalid, and plain
  // A tab is accepted between the parts of a number, yet it takes the flag away.
  EXPECT_FALSE(ParsePhoneNumber("201\t200 1234").plain_line);
  // So does a control character, here one behind the last digit.
  EXPECT_FALSE(ParsePhoneNumber("201 200 1234\x1b").plain_line);
  // The reference reader doesn't set the flag even for ten bare digits.
  EXPECT_FALSE(number_reference::ParsePhoneNumber("2012001234").plain_line);  // not known
}

INSTANTIATE_TEST_SUITE_P(
    CallLogLines, PhoneNumberNotations,
    ::testing::Values(
        NotationCase{"TenDigits", "2012001234", "201 200"},
        NotationCase{"Dashes", "201-200-1234", "201 200"},
        NotationCase{"Dots", "201.200.1234", "201 200"},
        NotationCase{"Parentheses", "(201) 200-1234", "201 200"},
        NotationCase{"PlusOne", "+1 201 200 1234", "201 200"},
        NotationCase{"PlusOneTogether", "+12012001234", "201 200"},
        NotationCase{"TrunkOne", "12012001234", "201 200"},
        NotationCase{"TrunkOneWithDashes", "1-201-200-1234", "201 200"},
        NotationCase{"BlanksAndTabsAround", " \t 201 200 1234 \t", "201 200"},
        NotationCase{"ExtensionAfterX", "201-200-1234 x12", "201 200"},
        NotationCase{"ExtensionAfterCapitalX", "201-200-1234X12", "201 200"},
        NotationCase{"ExtensionAfterExt", "(201) 200-1234 ext. 5", "201 200"},
        NotationCase{"ExtensionAfterExtInCapitals", "(201) 200-1234 EXT 5", "201 200"},
        NotationCase{"ExtensionAfterHash", "201 200 1234 #77", "201 200"},
        NotationCase{"BlankAfterPlus", "+ 1 201 200 1234", "201 200"},
        NotationCase{"BlanksAfterPlus", "+  \t1-201-200-1234", "201 200"},
        NotationCase{"BlankAfterTrunkOne", "1 201 200 1234", "201 200"},
        NotationCase{"NoBreakSpaces", "201\u00A0200\u00A01234", "201 200"},
        NotationCase{"EnQuadToZeroWidthSpace", "\u2000201\u2001200\u2005\u2006\u200A1234\u200B",
                     "201 200"},
        NotationCase{"HyphenToHorizontalBar", "201\u2010200\u20151234", "201 200"},
        NotationCase{"EnAndEmDashes", "201\u2013200\u20141234", "201 200"},
        NotationCase{"MinusSign", "201\u2212200\u22121234", "201 200"},
        NotationCase{"NoBreakSpaceAfterPlus", "+\u00A01\u00A0201\u2011200\u20111234", "201 200"},
        NotationCase{"OtherUnicodeSpace", "201\u3000200 1234",
                     "invalid: unexpected character '\\xe3'"},
        NotationCase{"ByteOrderMark",
                     "\xEF\xBB\xBF"
                     "2012001234",
                     "invalid: unexpected byte-order mark"},
        NotationCase{"TelUri", "tel:+1-201-200-1234", "201 200"},
        NotationCase{"TelUriTogether", "tel:+12012001234", "201 200"},
        NotationCase{"TelUriInCapitals", "TEL:+1.201.200.1234", "201 200"},
        NotationCase{"TelUriWithParentheses", "tel:+1(201)200-1234", "201 200"},
        NotationCase{"TelUriWithExtension", "tel:+1-201-200-1234;ext=1234", "201 200"},
        NotationCase{"TelUriWithExtensionInCapitals", "tel:+1-201-200-1234;EXT=12-34", "201 200"},
        NotationCase{"TelUriWithOtherParameters", "tel:+1-201-200-1234;isub=12;ext=5;x-line=a(1)",
                     "201 200"},
        NotationCase{"TelUriAmongBlanks", " \t tel:+1-201-200-1234 \u00A0", "201 200"},
        NotationCase{"TelUriOfAnotherCountry", "tel:+44-20-7946-0958", "invalid: not a +1 number"},
        NotationCase{"TelUriOfALocalNumber", "tel:201-200-1234;phone-context=+1",
                     "invalid: not a +1 number"},
        NotationCase{"TelUriWithoutNumber", "tel:", "invalid: not a +1 number"},
        NotationCase{"TelUriWithBlanks", "tel:+1 201 200 1234",
                     "invalid: unexpected character ' '"},
        NotationCase{"TelUriWithDashOfText", "tel:+1\u2013201\u2013200\u20131234",
                     "invalid: unexpected character '\\xe2'"},
        NotationCase{"TelUriShort", "tel:+1-201-200-123", "invalid: 9 digits, not 10"},
        NotationCase{"TelUriLong", "tel:+1-201-200-12345", "invalid: more than 10 digits"},
        NotationCase{"TelUriExtensionWithoutDigits",
                     "tel:+1-201-200-1234;ext=", "invalid: an extension without digits"},
        NotationCase{"TelUriExtensionWithLetters", "tel:+1-201-200-1234;ext=12a",
                     "invalid: unexpected character 'a' in the extension"},
        NotationCase{"TelUriEmptyParameter", "tel:+1-201-200-1234;",
                     "invalid: unexpected character ';'"},
        NotationCase{"TelUriEmptyValue",
                     "tel:+1-201-200-1234;isub=", "invalid: unexpected character '='"},
        NotationCase{"TelUriAreaCodeStartingWithZero", "tel:+1-012-200-1234",
                     "invalid: the area code starts with 0"},
        NotationCase{"TelWithoutColon", "tel+12012001234", "invalid: unexpected character 't'"},
        NotationCase{"EmptyLine", "", ""}, NotationCase{"BlanksOnly", "  \t ", ""},
        NotationCase{"NineDigits", "201-200-123", "invalid: 9 digits, not 10"},
        NotationCase{"ElevenDigitsNotAfterOne", "22012001234", "invalid: more than 10 digits"},
        NotationCase{"TwelveDigits", "120120012345", "invalid: more than 10 digits"},
        NotationCase{"OneDigit", "0", "invalid: 1 digit, not 10"},
        NotationCase{"NoDigits", "-", "invalid: 0 digits, not 10"},
        NotationCase{"PlusOneAndNineDigits", "+1 201 200 123", "invalid: 9 digits, not 10"},
        NotationCase{"ManyDigits", std::string(150, '2'), "invalid: more than 10 digits"},
        NotationCase{"AMillionDigits", std::string(1000000, '2'), "invalid: more than 10 digits"},
        NotationCase{"LongestLineOfBlanks", std::string(1024, ' '), ""},
        NotationCase{"LongerLineOfBlanks", std::string(1025, ' '),
                     "invalid: longer than 1,024 bytes"},
        NotationCase{"NumberInAShortLine", std::string(1014, ' ') + "2012001234", "201 200"},
        NotationCase{"NumberInALongLine", "2012001234" + std::string(1015, ' '),
                     "invalid: longer than 1,024 bytes"},
        NotationCase{"FaultInALongLine", "201-200-1234 ext: 12" + std::string(2000, ' '),
                     "invalid: unknown extension mark 'ext:'"},
        NotationCase{"FewDigitsBeforeALongExtension", "201-200-123 x" + std::string(2000, '5'),
                     "invalid: 9 digits, not 10"},
        NotationCase{"DigitsRunningPastTheEndOfALongLine", std::string(1014, ' ') + "12012001234",
                     "invalid: longer than 1,024 bytes"},
        NotationCase{"DashCutAtTheEndOfALongLine",
                     std::string(1013, ' ') + "201200123\xE2\x80\x93"
                                              "4",
                     "invalid: longer than 1,024 bytes"},
        NotationCase{"OtherCountry", "+44 20 7946 0958", "invalid: not a +1 number"},
        NotationCase{"PlusInside", "201+200-1234", "invalid: unexpected character '+'"},
        NotationCase{"Letter", "201-CALL-NOW", "invalid: unexpected character 'C'"},
        NotationCase{"Word", "hello", "invalid: unexpected character 'h'"},
        NotationCase{"ExtensionFirst", "x 2012001234", "invalid: unexpected character 'x'"},
        NotationCase{"ExtensionWithoutDigits", "201-200-1234 x",
                     "invalid: an extension without digits"},
        NotationCase{"ExtensionWithLetters", "201-200-1234 ext abc",
                     "invalid: unexpected character 'a' in the extension"},
        NotationCase{"ExtensionAfterColon", "201-200-1234 ext: 12",
                     "invalid: unknown extension mark 'ext:'"},
        NotationCase{"ExtensionWordInFull", "201-200-1234 extension 12",
                     "invalid: unknown extension mark 'extensio...'"},
        NotationCase{"ExtensionAfterXDash", "201-200-1234 x-12",
                     "invalid: unknown extension mark 'x-'"},
        NotationCase{"ExtensionOfTwoNumbers", "201-200-1234 x12 34",
                     "invalid: unexpected character '3' in the extension"},
        NotationCase{"ExtensionAfterComma", "2012001234,12", "invalid: unexpected character ','"},
        NotationCase{"ExtensionAfterNoBreakSpace", "201-200-1234\u00A0x\u00A012", "201 200"},
        NotationCase{"ByteAboveAscii",
                     "201\xC3\xA9"
                     "2001234",
                     "invalid: unexpected character '\\xc3'"},
        NotationCase{"ControlCharacter",
                     "201\x01"
                     "2001234",
                     "invalid: unexpected character '\\x01'"},
        NotationCase{"AreaCodeStartingWithZero", "012-200-1234",
                     "invalid: the area code starts with 0"},
        NotationCase{"AreaCodeStartingWithOneAfterTen", "120-200-1234",
                     "invalid: the area code starts with 1"},
        NotationCase{"ExchangeStartingWithZero", "201-000-1234",
                     "invalid: the exchange starts with 0"},
        NotationCase{"ExchangeStartingWithOne", "201-100-1234",
                     "invalid: the exchange starts with 1"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace voradial
