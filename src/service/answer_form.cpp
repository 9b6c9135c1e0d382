/*
 * Picks the form of an answer from an Accept header and names the Content-Type that goes with it.
 * Each media range is cut out at a comma, its parameters at semicolons, and its type is looked up
 * among the known media types; a match counts when the question answers in that form. The range
 * with the highest q so far is kept while the header is consumed from the front. Nothing is stored
 * between calls.
 */
#include "service/answer_form.hpp"

#include <array>
#include <cstdlib>
#include <string>

#include "app/option_table.hpp"

namespace voradial {

namespace {

struct MediaRow {
  std::string_view type;
  OutputForm form;
};

constexpr std::array<MediaRow, 6> kMedia = {{
    {"application/json", OutputForm::kJsonLines},
    {"application/x-ndjson", OutputForm::kJsonLines},
    {"application/*", OutputForm::kJsonLines},
    {"*/*", OutputForm::kJsonLines},
    {"text/tab-separated-values", OutputForm::kTabSeparated},
    {"text/csv", OutputForm::kCsv},
}};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The forms the question answers in, from the table of options.
unsigned FormsOf(Action question) {
  for (const OptionRow& row : kOptionTable) {
    if (row.action == question && AsksAQuestion(row)) return row.forms;
  }
  // A question without a row in the table still answers in JSON Lines.
  return kJsonLines;
}

}  // namespace

std::optional<AnswerForm> ChooseAnswerForm(std::string_view accept, Action question) {
  if (Trimmed(accept).empty()) return AnswerForm{};
  const unsigned forms = FormsOf(question);
  std::optional<AnswerForm> best;
  double best_q = 0;
  while (!accept.empty()) {
    const auto comma = accept.find(',');
    std::string_view range = accept.substr(0, comma);
    accept = comma == std::string_view::npos ? std::string_view() : accept.substr(comma + 1);
    const auto semicolon = range.find(';');
    const std::string_view type = Trimmed(range.substr(0, semicolon));
    double q = 1;
    bool header = false;
    std::string_view parameters =
        semicolon == std::string_view::npos ? std::string_view() : range.substr(semicolon + 1);
    while (!parameters.empty()) {
      const auto next = parameters.find(';');
      const std::string_view parameter = Trimmed(parameters.substr(0, next));
      parameters =
          next == std::string_view::npos ? std::string_view() : parameters.substr(next + 1);
      const auto equals = parameter.find('=');
      if (equals == std::string_view::npos) continue;
      const std::string_view name = Trimmed(parameter.substr(0, equals));
      const std::string_view value = Trimmed(parameter.substr(equals + 1));
      // strtod needs a terminated string, which a view into the header is not, hence the copy.
      // Text that is no number gives 0, and a range with 0 is never chosen.
      if (SameIgnoringCase(name, "q")) q = std::strtod(std::string(value).c_str(), nullptr);
      if (SameIgnoringCase(name, "header")) header = SameIgnoringCase(value, "present");
    }
    for (const MediaRow& media : kMedia) {
      if (!SameIgnoringCase(type, media.type) || (forms & FormBit(media.form)) == 0) continue;
      // Strictly greater: of equal ranges the first stays, and q=0 is never taken, as best_q
      // starts at 0. For "text/csv;q=0.5, application/json;q=0.5" CSV wins if the question has it;
      // with q=0.8 on the second, JSON does.
      if (q > best_q) {
        best_q = q;
        best = AnswerForm{media.form, header && media.form != OutputForm::kJsonLines};
      }
    }
  }
  return best;
}

std::string_view ContentTypeOf(const AnswerForm& form, bool stream) {
  switch (form.form) {
    case OutputForm::kTabSeparated:
      return "text/tab-separated-values; charset=utf-8";
    case OutputForm::kCsv:
      return form.header ? "text/csv; charset=utf-8; header=present"
                         : "text/csv; charset=utf-8; header=absent";
    default:
      return stream ? "application/x-ndjson" : "application/json";
  }
}

}  // namespace voradial
