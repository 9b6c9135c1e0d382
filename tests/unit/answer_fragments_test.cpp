// The fragments kept of found answers: what is kept is given back for the same answer
// only, whatever index its texts are views into.
#include "app/answer_fragments.hpp"

#include <gtest/gtest.h>

#include <string>

namespace voradial {
namespace {

PairAnswer Found(std::string_view city, std::string_view area_entry, std::uint32_t line) {
  PairAnswer answer;
  answer.found = true;
  answer.city = city;
  answer.area_entry = area_entry;
  answer.line = line;
  return answer;
}

TEST(AnswerFragmentsTest, GivesBackWhatWasKeptForTheSameAnswerAlone) {
  AnswerFragments fragments;
  std::string city = "Jersey City, NJ";
  const std::string entry = "201 New Jersey";
  const PairAnswer answer = Found(city, entry, 12);
  AnswerFragments::Slot& slot = fragments.SlotOf(answer);
  EXPECT_FALSE(slot.Holds(answer));
  slot.Keep(answer, "Jersey City, NJ\t201 New Jersey\t12");
  EXPECT_TRUE(fragments.SlotOf(answer).Holds(answer));
  EXPECT_EQ(fragments.SlotOf(answer).Bytes(), "Jersey City, NJ\t201 New Jersey\t12");
  // The same texts elsewhere are the same answer.
  const std::string copy = city;
  EXPECT_TRUE(fragments.SlotOf(answer).Holds(Found(copy, entry, 12)));
  // Other bytes at the same place (an index freed and another read there), another
  // line, another area entry: not the answer kept.
  city[0] = 'j';
  EXPECT_FALSE(fragments.SlotOf(answer).Holds(Found(city, entry, 12)));
  EXPECT_FALSE(fragments.SlotOf(answer).Holds(Found(copy, "201 NJ", 12)));
  EXPECT_FALSE(fragments.SlotOf(Found(copy, entry, 13)).Holds(Found(copy, entry, 13)));
}

TEST(AnswerFragmentsTest, KeepsNothingTooLong) {
  AnswerFragments fragments;
  const std::string long_city(AnswerFragments::kLongestNames + 1, 'a');
  const PairAnswer long_names = Found(long_city, "", 5);
  fragments.SlotOf(long_names).Keep(long_names, "a");
  EXPECT_FALSE(fragments.SlotOf(long_names).Holds(long_names));
  const PairAnswer answer = Found("Elmira, NY", "607 New York", 6);
  fragments.SlotOf(answer).Keep(answer, std::string(AnswerFragments::kLongest + 1, 'x'));
  EXPECT_FALSE(fragments.SlotOf(answer).Holds(answer));
  fragments.SlotOf(answer).Keep(answer, std::string(AnswerFragments::kLongest, 'x'));
  EXPECT_TRUE(fragments.SlotOf(answer).Holds(answer));
}

}  // namespace
}  // namespace voradial
