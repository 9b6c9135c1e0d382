// The records of the questions' answers, before a printer turns them into one output
// form. Texts are views into what the question holds while it hands the record over;
// directory texts are raw directory bytes, the printers show them as the screen does.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "directory/directory_checker.hpp"
#include "directory/pair_answer.hpp"

namespace voradial {

// One city line of the directory, as --list gives it.
struct ListedCityRecord {
  std::string_view name;
  std::optional<std::string_view> area_code;  // none before any area-code line
  std::uint32_t line = 0;
};

// One line of a call log and its answer.
struct NumberRecord {
  std::string_view input;  // the line as read, without its line end
  bool valid = false;
  // Whether the input, and a valid number's area code and exchange, are known to be UTF-8
  // text with no control byte and none of '\\', '"' and ',', which every form writes as
  // it is (so a printer may, without looking); false when not known.
  bool plain = false;
  PairAnswer answer;       // valid only
  std::string_view error;  // invalid only: why
  // Valid and not found only: when not empty, why the search cannot answer it (the
  // directory cannot be read past a line before the search would find it).
  std::string_view unanswered;
};

// The numbers of the lines of the call logs answered.
struct NumbersTally {
  std::uint64_t numbers = 0;
  std::uint64_t found = 0;
  std::uint64_t not_found = 0;
  std::uint64_t invalid = 0;
  std::uint64_t unanswered = 0;  // valid numbers the search cannot answer (not not_found)
};

// A city line with the exchanges listed after it, as --city and --area give it.
struct CityRecord {
  std::string_view name;
  std::optional<std::string_view> area_code;  // none before any area-code line
  std::string_view area_entry;
  std::uint32_t line = 0;
  std::span<const std::string_view> exchanges;
  // The exchanges listed that the search answers with another line, or not at all.
  std::span<const PairAnswer> answered_elsewhere;
};

// The end of one file's check.
struct CheckSummary {
  std::string_view file;
  std::uint64_t errors = 0;
  std::uint64_t warnings = 0;
  DirectoryCounts counts;
};

enum class DiffKind { kAdded, kRemoved, kChanged };

// One pair that two directories answer differently: not found in the old one (added),
// not found in the new one (removed), or found in both with another city or area entry.
struct DiffRecord {
  DiffKind kind = DiffKind::kChanged;
  std::string_view area_code;
  std::string_view exchange;
  PairAnswer old_answer;
  PairAnswer new_answer;
};

struct DiffCounts {
  std::uint64_t added = 0;
  std::uint64_t removed = 0;
  std::uint64_t changed = 0;
};

}  // namespace voradial
