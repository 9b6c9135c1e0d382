// The form of a request's answers, chosen by its Accept header among the forms its
// question answers in (the table of options says which): JSON Lines, a tab-separated
// table or CSV, each with a header row when the media type asks for one
// (header=present, as RFC 4180 names it).
#pragma once

#include <optional>
#include <string_view>

#include "app/command_line.hpp"

namespace voradial {

struct AnswerForm {
  OutputForm form = OutputForm::kJsonLines;
  bool header = false;
};

// The form for the Accept header's media ranges, by their q-values (the first of the
// best when several tie; */* and application/* are JSON); JSON for an empty header;
// nothing when none of the ranges is a form the question answers in.
std::optional<AnswerForm> ChooseAnswerForm(std::string_view accept, Action question);

// The Content-Type of answers in the form: one object or a stream of them for JSON.
std::string_view ContentTypeOf(const AnswerForm& form, bool stream);

}  // namespace voradial
