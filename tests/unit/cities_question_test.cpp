#include "app/cities_question.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voradial {
namespace {

std::vector<std::string> ListedExchanges(std::string_view line) {
  std::vector<std::string> exchanges;
  ForEachListedExchange(line, [&](std::string_view exchange) { exchanges.emplace_back(exchange); });
  return exchanges;
}

TEST(ListedExchanges, AreTheWordsOfThreeDigits) {
  EXPECT_EQ(ListedExchanges("  200 216 217"), (std::vector<std::string>{"200", "216", "217"}));
  EXPECT_EQ(ListedExchanges("200,216\t217"), (std::vector<std::string>{"200", "216", "217"}));
  EXPECT_EQ(ListedExchanges("  200 216\n  218\r"), (std::vector<std::string>{"200", "216", "218"}));
  EXPECT_EQ(ListedExchanges("2000 20 2a0 -200 200."), std::vector<std::string>{});
  EXPECT_EQ(ListedExchanges(""), std::vector<std::string>{});
  EXPECT_EQ(ListedExchanges("   "), std::vector<std::string>{});
}

TEST(CityNames, ContainTheTextInAnyCaseOfAsciiLetters) {
  EXPECT_TRUE(NameContains("Jersey City, NJ", "jersey c"));
  EXPECT_TRUE(NameContains("Jersey City, NJ", "CITY, NJ"));
  EXPECT_TRUE(NameContains("Jersey City, NJ", ""));
  EXPECT_TRUE(NameContains("", ""));
  EXPECT_FALSE(NameContains("Jersey City, NJ", "jersey  city"));
  EXPECT_FALSE(NameContains("NJ", "NJ, "));
  // Only A to Z have a case: the bytes of code page 437 letters compare as they are.
  EXPECT_TRUE(
      NameContains("Montr\x82"
                   "al",
                   "MONTR\x82"));
  EXPECT_FALSE(
      NameContains("Montr\x82"
                   "al",
                   "MONTR\x90"));
}

}  // namespace
}  // namespace voradial
