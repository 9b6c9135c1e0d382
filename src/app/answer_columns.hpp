// The columns of the answers' tables: the names that the first row of a table form gives
// (--header) and that the JSON members of the same records carry, and the words of a
// number's status. Every table has the same columns on every row; a field that does not
// apply is empty (null in JSON).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "app/answer_records.hpp"
#include "app/command_line.hpp"

namespace voradial {

// The table a question answers with, in the table forms (tab-separated and CSV).
enum class AnswerTable {
  kNone,       // a question that gives no table
  kNumbers,    // --numbers: a row per line of a call log
  kCityLines,  // --list: a row per city line
  kCities,     // --city, --area: a row per city picked, with its exchanges
  kAnswers,    // --answers: a row per area code and exchange the search finds
};

inline constexpr std::array<std::string_view, 8> kNumberColumns = {
    "input", "area_code", "exchange", "status", "city", "area_entry", "line", "reason"};
inline constexpr std::array<std::string_view, 3> kCityLineColumns = {"name", "area_code", "line"};
// The exchanges listed after the city line, those of them that the search answers with
// another line and those lines (in the same order), and those it does not find at all;
// each a field of codes separated by blanks.
inline constexpr std::array<std::string_view, 8> kCityColumns = {"name",
                                                                 "area_code",
                                                                 "area_entry",
                                                                 "line",
                                                                 "exchanges",
                                                                 "answered_elsewhere",
                                                                 "answered_elsewhere_lines",
                                                                 "not_found"};
inline constexpr std::array<std::string_view, 5> kAnswerColumns = {"area_code", "exchange", "city",
                                                                   "area_entry", "line"};

// The names of the table's columns, in order; none for kNone.
constexpr std::span<const std::string_view> ColumnsOf(AnswerTable table) {
  switch (table) {
    case AnswerTable::kNumbers:
      return kNumberColumns;
    case AnswerTable::kCityLines:
      return kCityLineColumns;
    case AnswerTable::kCities:
      return kCityColumns;
    case AnswerTable::kAnswers:
      return kAnswerColumns;
    case AnswerTable::kNone:
      break;
  }
  return {};
}

// The table a question answers with.
constexpr AnswerTable TableOf(Action question) {
  switch (question) {
    case Action::kNumbers:
      return AnswerTable::kNumbers;
    case Action::kList:
      return AnswerTable::kCityLines;
    case Action::kCity:
    case Action::kArea:
      return AnswerTable::kCities;
    case Action::kAnswers:
      return AnswerTable::kAnswers;
    default:
      return AnswerTable::kNone;
  }
}

// A number's status: "found", "not found", "invalid", or "unanswered" (the directory
// cannot be read as far as the search would look for it); and the reason of the last
// two.
inline constexpr std::string_view kFoundStatus = "found";
inline constexpr std::string_view kNotFoundStatus = "not found";
inline constexpr std::string_view kInvalidStatus = "invalid";
inline constexpr std::string_view kUnansweredStatus = "unanswered";
constexpr std::string_view StatusOf(const NumberRecord& record) {
  if (!record.valid) return kInvalidStatus;
  if (!record.unanswered.empty()) return kUnansweredStatus;
  return record.answer.found ? kFoundStatus : kNotFoundStatus;
}
constexpr std::string_view ReasonOf(const NumberRecord& record) {
  return record.valid ? record.unanswered : record.error;
}

}  // namespace voradial
