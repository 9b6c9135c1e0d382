// --answers: a row for every pair the index finds, in the order of the codes' bytes, each
// the answer that the index (and so --numbers) gives for the pair.
#include "app/answers_question.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voradial {
namespace {

// The rows handed to the sink, each as AREA-EXCHANGE CITY|ENTRY|LINE.
class Rows final : public AnswerSink {
 public:
  void AnswerRow(const PairAnswer& answer) override {
    EXPECT_TRUE(answer.found);
    rows.push_back(std::string(answer.area_code) + "-" + std::string(answer.exchange) + " " +
                   std::string(answer.city) + "|" + std::string(answer.area_entry) + "|" +
                   std::to_string(answer.line));
  }
  std::vector<std::string> rows;
};

TEST(AnswersQuestion, GivesEveryPairFoundInTheOrderOfTheCodes) {
  DirectoryIndex::Builder builder;
  for (const char* line : {"#999 Last", "*Far", "  300 200", "#-1, Odd", "*Odd City", "  2,0",
                           "#201 New Jersey", "  555", "*Jersey City", "  216 200"}) {
    builder.TakeLine(line);
  }
  const DirectoryIndex index = std::move(builder).Finish();
  Rows sink;
  EXPECT_EQ(AnswerEveryPair(index, sink), index.AnswerCount());
  EXPECT_EQ(sink.rows, (std::vector<std::string>{
                           "-1,-2,0 Odd City|-1, Odd|6",
                           "201-200 Jersey City|201 New Jersey|10",
                           "201-216 Jersey City|201 New Jersey|10",
                           "201-555 Odd City|201 New Jersey|8",  // the city line before it
                           "999-200 Far|999 Last|3",
                           "999-300 Far|999 Last|3",
                       }));
}

}  // namespace
}  // namespace voradial
