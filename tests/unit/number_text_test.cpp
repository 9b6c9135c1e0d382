#include "runtime/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace voradial {
namespace {

struct NumberCase {
  float value;
  const char* text;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& number) {
  return out << number.value << " -> \"" << number.text << '"';
}

class NumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, ShowsTheValue) { EXPECT_EQ(NumberText(GetParam().value), GetParam().text); }

// The shown forms of everyday values: sign place, plain digits, a point without a zero
// before it, and the exponent beyond 7 digits.
INSTANTIATE_TEST_SUITE_P(
    EverydayValues, NumberTextTest,
    testing::Values(NumberCase{0.0f, " 0"}, NumberCase{57.0f, " 57"}, NumberCase{-57.0f, "-57"},
                    NumberCase{1200.0f, " 1200"}, NumberCase{12.5f, " 12.5"},
                    NumberCase{0.5f, " .5"}, NumberCase{-0.5f, "-.5"}, NumberCase{0.001f, " .001"},
                    NumberCase{1234567.0f, " 1234567"}, NumberCase{1234567.5f, " 1234568"},
                    NumberCase{12345678.0f, " 1.234568E+07"}, NumberCase{100000000.0f, " 1E+08"},
                    NumberCase{0.00000015f, " 1.5E-07"}));

// Rounding to 7 digits by the eighth: below 5 cuts, 5 and more rounds up, a carry
// through nines gives one power of ten more.
INSTANTIATE_TEST_SUITE_P(
    Rounding, NumberTextTest,
    testing::Values(NumberCase{1234567.375f, " 1234567"}, NumberCase{9999999.0f, " 9999999"},
                    NumberCase{9999999.5f, " 1E+07"}, NumberCase{123456789.0f, " 1.234568E+08"},
                    // The float nearest 0.01 is 0.0099999997...
                    NumberCase{0.01f, " .01"},
                    // ... and the one nearest 1E+11 is 99999997952.
                    NumberCase{1e11f, " 1E+11"}, NumberCase{0.99999994f, " .9999999"},
                    NumberCase{0.1f, " .1"}, NumberCase{3.1415927f, " 3.141593"}));

// Where plain notation ends: a power of ten of at most 7 either way and no more than 7
// places before the point.
INSTANTIATE_TEST_SUITE_P(
    NotationBoundaries, NumberTextTest,
    testing::Values(NumberCase{1000000.0f, " 1000000"}, NumberCase{10000000.0f, " 1E+07"},
                    NumberCase{12000000.0f, " 1.2E+07"}, NumberCase{0.000001f, " .000001"},
                    NumberCase{0.0000001f, " .0000001"}, NumberCase{0.0000012f, " .0000012"},
                    NumberCase{0.00000012f, " 1.2E-07"}, NumberCase{0.0000001234f, " 1.234E-07"},
                    NumberCase{0.000001234f, " 1.234E-06"}, NumberCase{0.00000001f, " 1E-08"},
                    NumberCase{-1e-10f, "-1E-10"}, NumberCase{0.1234567f, " .1234567"},
                    NumberCase{1.5e-5f, " .000015"}));

// The ends of the single-precision range and the zero of either sign.
INSTANTIATE_TEST_SUITE_P(
    RangeEnds, NumberTextTest,
    testing::Values(NumberCase{std::numeric_limits<float>::max(), " 3.402823E+38"},
                    NumberCase{-std::numeric_limits<float>::max(), "-3.402823E+38"},
                    NumberCase{std::numeric_limits<float>::min(), " 1.175494E-38"},
                    NumberCase{std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
                    NumberCase{-0.0f, " 0"}));

// Values that no calculation of the program should produce still give a text.
TEST(NumberTextNonFiniteTest, GivesAShortMark) {
  EXPECT_EQ(NumberText(std::numeric_limits<float>::infinity()), " INF");
  EXPECT_EQ(NumberText(-std::numeric_limits<float>::infinity()), "-INF");
  EXPECT_EQ(NumberText(std::nanf("")), " NAN");
}

}  // namespace
}  // namespace voradial
