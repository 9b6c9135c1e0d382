/*
 * Checks how an Accept value and the question asked lead to one output form or to a refusal, and
 * how the chosen form is then named as a content type. A table of cases drives ChooseAnswerForm,
 * and a separate test calls ContentTypeOf with forms built by hand, so neither depends on the
 * other's result.
 */
#include "service/answer_form.hpp"

#include <gtest/gtest.h>

namespace voradial {
namespace {

struct FormCase {
  const char* accept;
  Action question;
  std::optional<OutputForm> form;  // none: 406
  // Rows that leave this out expect false, so a form chosen without header=present has to report
  // no header.
  bool header = false;
};

class AnswerFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(AnswerFormTest, TakesTheBestFormTheQuestionAnswersIn) {
  const FormCase& c = GetParam();
  const std::optional<AnswerForm> got = ChooseAnswerForm(c.accept, c.question);
  // An ASSERT, because both optionals are dereferenced below: once they agree on holding a value,
  // the return for an empty one covers both.
  ASSERT_EQ(got.has_value(), c.form.has_value()) << c.accept;
  if (!got) return;
  EXPECT_EQ(got->form, *c.form) << c.accept;
  EXPECT_EQ(got->header, c.header) << c.accept;
}

// Weights decide before places do: CSV at q=0.2 loses to the tab-separated form at the default
// weight of 1, while at equal weights the row expects CSV. A weight of 0 rules a form out.
INSTANTIATE_TEST_SUITE_P(
    Accepts, AnswerFormTest,
    ::testing::Values(FormCase{"", Action::kSearch, OutputForm::kJsonLines},
                      FormCase{"*/*", Action::kNumbers, OutputForm::kJsonLines},
                      FormCase{"text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
                               Action::kCity, OutputForm::kJsonLines},
                      FormCase{"application/x-ndjson", Action::kAnswers, OutputForm::kJsonLines},
                      FormCase{"text/csv", Action::kNumbers, OutputForm::kCsv},
                      FormCase{"TEXT/CSV; Header=Present", Action::kList, OutputForm::kCsv, true},
                      FormCase{"text/tab-separated-values;header=present", Action::kArea,
                               OutputForm::kTabSeparated, true},
                      FormCase{"text/csv;q=0.2, text/tab-separated-values", Action::kCity,
                               OutputForm::kTabSeparated},
                      FormCase{"text/csv, text/tab-separated-values", Action::kCity,
                               OutputForm::kCsv},
                      FormCase{"application/json;q=0, text/csv", Action::kCity, OutputForm::kCsv},
                      // --search answers in no table form.
                      FormCase{"text/csv", Action::kSearch, std::nullopt},
                      FormCase{"text/plain", Action::kNumbers, std::nullopt},
                      FormCase{"application/json;q=0", Action::kNumbers, std::nullopt}));

TEST(AnswerFormTest, NamesTheContentType) {
  // The second argument changes the name of the JSON form, application/json for false and
  // application/x-ndjson for true.
  EXPECT_EQ(ContentTypeOf({OutputForm::kJsonLines, false}, false), "application/json");
  EXPECT_EQ(ContentTypeOf({OutputForm::kJsonLines, false}, true), "application/x-ndjson");
  EXPECT_EQ(ContentTypeOf({OutputForm::kCsv, true}, true),
            "text/csv; charset=utf-8; header=present");
  EXPECT_EQ(ContentTypeOf({OutputForm::kTabSeparated, false}, true),
            "text/tab-separated-values; charset=utf-8");
}

}  // namespace
}  // namespace voradial
