// The answers of the lookups without a screen, as records: what the questions find,
// before a writer turns it into plain text or JSON Lines. Texts are views into what the
// question holds; directory texts are raw directory bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace voradial {

// What the search answers for one area code and exchange.
struct SearchRecord {
  std::string_view area_code;
  std::string_view exchange;
  bool found = false;
  // Found only: the city (empty when no city line comes before the match), the area
  // entry, and the line that matched, counted as a text editor counts lines.
  std::string_view city;
  std::string_view area_entry;
  std::uint32_t line = 0;
};

// One city line of the directory, as --list shows it.
struct ListedCityRecord {
  std::string_view name;
  std::optional<std::string_view> area_code;  // none before any area-code line
  std::uint32_t line = 0;
};

// One line of a call log and its answer.
struct NumberRecord {
  std::string_view input;  // the line as read, without its line end
  bool valid = false;
  SearchRecord answer;     // valid only
  std::string_view error;  // invalid only: why
  // Valid and not found only: when not empty, why the search cannot answer it (the
  // directory cannot be read past a line before the search would find it).
  std::string_view unanswered;
};

struct NumbersSummary {
  std::uint64_t numbers = 0;
  std::uint64_t found = 0;
  std::uint64_t not_found = 0;
  std::uint64_t invalid = 0;
  std::uint64_t unanswered = 0;  // valid numbers the search cannot answer (not not_found)
};

// An exchange listed after a city line that the search answers with another line.
struct ElsewhereRecord {
  std::string_view exchange;
  bool found = false;  // false: the search does not find it at all
  std::string_view city;
  std::uint32_t line = 0;
};

// A city line with the exchanges listed after it, as --city and --area show it.
struct CityRecord {
  std::string_view name;
  std::optional<std::string_view> area_code;  // none before any area-code line
  std::string_view area_entry;
  std::uint32_t line = 0;
  std::span<const std::string_view> exchanges;
  std::span<const ElsewhereRecord> answered_elsewhere;
};

// Turns the records of the questions asked of many lines (--numbers, --city, --area)
// into bytes, in one output form.
class RecordWriter {
 public:
  virtual ~RecordWriter() = default;
  virtual void Number(const NumberRecord& record) = 0;
  virtual void Summary(const NumbersSummary& summary) = 0;
  virtual void City(const CityRecord& record) = 0;
};

}  // namespace voradial
