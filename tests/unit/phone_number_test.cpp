/*
 * Feeds single lines of text to the phone number parser and checks the area code and exchange, the
 * blank result or the reason for refusal. Each result is flattened to one string, so a single
 * table covers all three kinds and one parameterised test compares them. The same comparison is
 * made on a copy of the result.
 */
#include "app/phone_number.hpp"

#include <gtest/gtest.h>

#include <string>

namespace voradial {
namespace {

struct NotationCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits or underscores.
  const char* name;
  std::string line;
  // "AAA EEE" for a number, "" for a blank line, else the reason it is invalid.
  std::string expected;
};

// GoogleTest finds this by argument lookup and shows a failing parameter by its name instead of
// its raw contents.
void PrintTo(const NotationCase& c, std::ostream* out) { *out << c.name; }

// The three kinds cannot be confused: a number gives two groups such as "201 200", a blank line
// gives the empty string, and a refusal starts with "invalid: ". The last four digits are not part
// of the result, so these tests do not check them.
std::string Outcome(const PhoneNumber& number) {
  switch (number.kind) {
    case PhoneNumber::Kind::kNumber:
      return std::string(number.AreaCode()) + " " + std::string(number.Exchange());
    case PhoneNumber::Kind::kBlank:
      return "";
    case PhoneNumber::Kind::kInvalid:
      return "invalid: " + std::string(number.Reason());
  }
  // Reached only by a kind outside the switch; no expected text is "?", so such a value fails the
  // test.
  return "?";
}

class PhoneNumberNotations : public ::testing::TestWithParam<NotationCase> {};

TEST_P(PhoneNumberNotations, GiveTheAreaCodeAndExchangeOrWhyNot) {
  const NotationCase& c = GetParam();
  const PhoneNumber number = ParsePhoneNumber(c.line);
  // The quotes make leading and trailing blanks of the line visible in a failure message.
  EXPECT_EQ(Outcome(number), c.expected) << "'" << c.line << "'";
  // A copy says the same: the reason is held in the number itself.
  const PhoneNumber copy = number;
  EXPECT_EQ(Outcome(copy), c.expected);
}

// A leading 1 is dropped only when 11 digits stand: 12012001234 becomes 2012001234, giving 201 and
// 200, while 22012001234 keeps its 11 and 120120012345 its 12. In 120-200-1234 the 1 belongs to
// the ten digits, so the area code is refused. After +1 only the rest is counted, hence 9 for "+1
// 201 200 123". The reported count stops at 99, even for 150 digits. The literals with \xC3\xA9
// and \x01 are split because a hex escape would otherwise swallow the digits after it.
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
        NotationCase{"EmptyLine", "", ""}, NotationCase{"BlanksOnly", "  \t ", ""},
        NotationCase{"NineDigits", "201-200-123", "invalid: 9 digits, not 10"},
        NotationCase{"ElevenDigitsNotAfterOne", "22012001234", "invalid: 11 digits, not 10"},
        NotationCase{"TwelveDigits", "120120012345", "invalid: 12 digits, not 10"},
        NotationCase{"PlusOneAndNineDigits", "+1 201 200 123", "invalid: 9 digits, not 10"},
        NotationCase{"ManyDigits", std::string(150, '2'), "invalid: 99 digits, not 10"},
        NotationCase{"OtherCountry", "+44 20 7946 0958", "invalid: not a +1 number"},
        NotationCase{"PlusInside", "201+200-1234", "invalid: unexpected character '+'"},
        NotationCase{"Letter", "201-CALL-NOW", "invalid: unexpected character 'C'"},
        NotationCase{"Word", "hello", "invalid: unexpected character 'h'"},
        NotationCase{"ExtensionFirst", "x 2012001234", "invalid: unexpected character 'x'"},
        NotationCase{"ExtensionWithoutDigits", "201-200-1234 x",
                     "invalid: an extension without digits"},
        NotationCase{"ExtensionWithLetters", "201-200-1234 ext abc",
                     "invalid: an extension without digits"},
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
