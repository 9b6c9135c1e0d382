/*
 * Request targets are split into a decoded path and parameters; one without a leading slash or
 * with a broken percent escape gives an empty result.
 */
#include "service/request_target.hpp"

#include <gtest/gtest.h>

namespace voradial {
namespace {

TEST(RequestTargetTest, DecodesThePathAndTheParameters) {
  const auto target = ParseRequestTarget("/v1/city?q=fort+lee%2C%20nj&limit=5&q=second&flag#top");
  ASSERT_TRUE(target);
  EXPECT_EQ(target->path, "/v1/city");
  ASSERT_NE(target->Parameter("q"), nullptr);
  EXPECT_EQ(*target->Parameter("q"), "fort lee, nj");  // the first one given
  EXPECT_EQ(*target->Parameter("limit"), "5");
  // A name without = is present with an empty value, unlike the null of an absent one, and #top is
  // no part of it.
  EXPECT_EQ(*target->Parameter("flag"), "");
  EXPECT_EQ(target->Parameter("none"), nullptr);
}

TEST(RequestTargetTest, KeepsAPlusInThePathAndDecodesBytes) {
  const auto target = ParseRequestTarget("/v1/area/2%30+1?n=%00%ff");
  ASSERT_TRUE(target);
  // %30 is the digit 0, so 2%30+1 becomes 20+1; a plus stands for a blank only in the query.
  EXPECT_EQ(target->path, "/v1/area/20+1");
  EXPECT_EQ(*target->Parameter("n"), std::string("\0\xff", 2));
}

TEST(RequestTargetTest, RefusesWhatIsNoOriginForm) {
  for (const char* bad : {"", "v1/search", "http://example.com/", "/%", "/%4", "/a?b=%zz"}) {
    EXPECT_FALSE(ParseRequestTarget(bad)) << bad;
  }
}

}  // namespace
}  // namespace voradial
