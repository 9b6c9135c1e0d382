// The byte kernels held equal to their plain forms over a table of texts, each tried from
// every start so that the word and sixteen-byte loads meet every byte at every place.
#include "runtime/byte_kernels.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voradial {
namespace {

struct KernelCase {
  const char* name;
  // A std::string and not a C string, since some cases hold NUL bytes that would otherwise cut
  // them short.
  std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
// bytes, which run to 5002 in the longest case.
void PrintTo(const KernelCase& given, std::ostream* out) { *out << given.name; }

class ByteKernels : public ::testing::TestWithParam<KernelCase> {};

TEST_P(ByteKernels, AgreeWithTheirPlainForms) {
  const std::string& bytes = GetParam().bytes;
  // The bound is inclusive, so the last round gives every kernel an empty part. Moving the start
  // also moves the odd byte: one at place 33 is met at 33, 32 and so on down to 0, and from start
  // 34 on the part no longer holds it.
  for (std::size_t from = 0; from <= bytes.size(); ++from) {
    const std::string_view part = std::string_view(bytes).substr(from);
    EXPECT_EQ(PrintableRunLength(part), byte_reference::PrintableRunLength(part)) << from;
    EXPECT_EQ(AnyBelowBlankOrDelete(part), byte_reference::AnyBelowBlankOrDelete(part)) << from;
    EXPECT_EQ(AnyHighByte(part), byte_reference::AnyHighByte(part)) << from;
    for (const char byte : {'\n', '\0', '\x7f', '\xff'}) {
      EXPECT_EQ(CountOf(part, byte), byte_reference::CountOf(part, byte)) << from;
    }
    const char* const end = part.data() + part.size();

    EXPECT_EQ(OrdinaryRunLength(part.data(), end),
              byte_reference::OrdinaryRunLength(part.data(), end))
        << from;
    // These kernels take a pointer without a length and cover 64 bytes, so a shorter part would be
    // read past its end. The 40-byte texts never get here; the 70-byte one does from starts 0 to
    // 6.
    if (part.size() >= 64) {
      for (const char byte : {'\n', '\0', '\xff'}) {
        EXPECT_EQ(BytesOf64(part.data(), byte), byte_reference::BytesOf64(part.data(), byte))
            << from;
      }
      EXPECT_EQ(LineRuleBytesOf64(part.data()), byte_reference::LineRuleBytesOf64(part.data()))
          << from;
      EXPECT_EQ(AtMostCtrlZBytesOf64(part.data()),
                byte_reference::AtMostCtrlZBytesOf64(part.data()))
          << from;
    }
    // Each pair names two further bytes that end a run, tried as both a run length and a yes-or-no
    // answer.
    for (const auto& [also_not, or_not] : {std::pair{'"', '\\'}, std::pair{',', '\0'}}) {
      EXPECT_EQ(PrintableRunLength(part, also_not, or_not),
                byte_reference::PrintableRunLength(part, also_not, or_not))
          << from;
      EXPECT_EQ(AllPrintable(part, also_not, or_not),
                byte_reference::AllPrintable(part, also_not, or_not))
          << from;
    }
  }
}

// A text of printable bytes with one other byte at a place in it.
std::string With(char byte, std::size_t at, std::size_t length = 40) {
  // The place must be below the length, 40 unless given; the highest used is 39.
  std::string text(length, 'a');
  text[at] = byte;
  return text;
}

// Names become part of the test names, so they must be unique and hold only letters and digits.
// The NUL is added as a counted string because a literal would end at it.
INSTANTIATE_TEST_SUITE_P(
    Kernels, ByteKernels,
    ::testing::Values(KernelCase{"Empty", ""}, KernelCase{"Printable", std::string(70, '~')},
                      KernelCase{"BlankAndTilde", " ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~ ~"},
                      KernelCase{"UnitSeparatorLate", With('\x1f', 33)},
                      KernelCase{"DeleteInTheSecondWord", With('\x7f', 9)},
                      KernelCase{"HighByteLast", With('\x80', 39)},
                      KernelCase{"ByteFFFirst", With('\xff', 0)},
                      KernelCase{"NulInTheMiddle", With('\0', 17)},
                      KernelCase{"TabAtSixteen", With('\t', 16)},
                      KernelCase{"QuoteInTheFirstWord", With('"', 5)},
                      KernelCase{"BackslashAfterAWord", With('\\', 8)},
                      KernelCase{"LineRuleBytesLate",
                                 std::string(50, 'a') + "\r\n" + std::string(30, 'b') +
                                     std::string(1, '\0') + "\x1a\x1b" + std::string(20, 'c')},
                      KernelCase{"ManyLineFeeds", std::string(5000, '\n') + "x\n"},
                      KernelCase{"EveryByte",
                                 [] {
                                   std::string all;
                                   // The counter is an int because an unsigned char would wrap
                                   // from 255 to 0 and never reach 256.
                                   for (int byte = 0; byte < 256; ++byte)
                                     all += static_cast<char>(byte);
                                   return all;
                                 }()}),
    [](const ::testing::TestParamInfo<KernelCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST(PairDigits, GoToDigitsAndBackForTheEdges) {
  for (const std::uint32_t pair : {0u, 1u, 999u, 1000u, 201200u, 999999u}) {
    const std::array<char, 6> digits = PairDigits(pair);
    // Adding 1000000 and dropping the first digit keeps the leading zeros: 1 becomes 1000001, then
    // "000001". The array has no terminator, hence the explicit length of 6.
    EXPECT_EQ(std::string(digits.data(), 6), std::to_string(1000000 + pair).substr(1));
    // The halves go back in as two groups of three, so 201200 is read as 201 and 200.
    EXPECT_EQ(PairNumber({digits.data(), 3}, {digits.data() + 3, 3}), pair);
  }
  EXPECT_TRUE(IsThreeDigits("090"));
  // The slash and the colon are the ASCII neighbours of 0 and 9, so a range check off by one at
  // either end fails here; the other texts have a wrong length or a point inside.
  for (const char* other : {"", "20", "2012", "2.0", "20/", "2:0"})
    EXPECT_FALSE(IsThreeDigits(other));
}

}  // namespace
}  // namespace voradial
