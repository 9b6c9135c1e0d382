// What the directory check finds: the codes of its findings, how grave each is, and one
// finding at its place in the file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace voradial {

// The kinds of fault the check finds. Their names are part of the program's interface.
enum class FindingCode : std::uint8_t {
  kLfLineEnd,
  kEarlyEnd,
  kOverLongLine,
  kAnsweredElsewhere,
  kNoCity,
  kKeyedLine,
  kLongLine,
  kBadAreaCode,
  kBadExchange,
  kDuplicateArea,
  kDuplicateExchange,
  kDuplicateCity,
  kEmptyCity,
  kEmptyArea,
  kControlByte,
  kTrailingTab,
};

inline constexpr std::size_t kFindingCodeCount = 16;

// An error: the search or the listing shows something wrong or misses something. A
// warning: the file is suspicious, but the program's answers are what its lines say.
enum class Severity : std::uint8_t { kError, kWarning };

struct FindingKind {
  std::string_view name;  // as shown in brackets after the message
  Severity severity;
};

inline constexpr std::array<FindingKind, kFindingCodeCount> kFindingKinds = {{
    {"lf-line-end", Severity::kError},
    {"early-end", Severity::kError},
    {"over-long-line", Severity::kError},
    {"answered-elsewhere", Severity::kError},
    {"no-city", Severity::kError},
    {"keyed-line", Severity::kError},
    {"long-line", Severity::kWarning},
    {"bad-area-code", Severity::kWarning},
    {"bad-exchange", Severity::kWarning},
    {"duplicate-area", Severity::kWarning},
    {"duplicate-exchange", Severity::kWarning},
    {"duplicate-city", Severity::kWarning},
    {"empty-city", Severity::kWarning},
    {"empty-area", Severity::kWarning},
    {"control-byte", Severity::kWarning},
    {"trailing-tab", Severity::kWarning},
}};

static_assert(static_cast<std::size_t>(FindingCode::kTrailingTab) + 1 == kFindingCodeCount);

inline const FindingKind& KindOfFinding(FindingCode code) {
  return kFindingKinds[static_cast<std::size_t>(code)];
}

inline std::string_view SeverityName(Severity severity) {
  return severity == Severity::kError ? "error" : "warning";
}

// A place in the file as a text editor counts it: lines end at a line feed, a carriage
// return and line feed, or a lone carriage return; the column is the byte's position in
// its line; both from 1.
struct LinePlace {
  std::uint32_t line = 0;
  std::uint32_t column = 0;

  friend bool operator==(const LinePlace&, const LinePlace&) = default;
  friend auto operator<=>(const LinePlace&, const LinePlace&) = default;
};

// One finding. The message holds the directory's own bytes where it quotes them.
struct Finding {
  LinePlace place;
  FindingCode code;
  std::string message;
  // For a finding whose message ends with the search's answer, until it is added: the
  // area code's and the exchange's numbers (area * 1000 + exchange); -1 for the others.
  std::int32_t answer_pair = -1;
};

// A count with its thousands grouped by commas, as "21,769".
std::string GroupedNumber(std::uint64_t number);

}  // namespace voradial
