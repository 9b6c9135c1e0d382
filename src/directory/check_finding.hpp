// What the directory check finds: the table of its finding codes (each with its severity
// and the format of its message), and one finding as data: its code, where it starts and
// ends in the file, and the typed arguments that fill its message's slots.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace voradial {

// The kinds of fault the check finds. Their names are part of the program's interface.
enum class FindingCode : std::uint8_t {
  kByteOrderMark,
  kLfLineEnd,
  kEarlyEnd,
  kOverLongLine,
  kNoAreaCode,
  kAnsweredElsewhere,
  kNoCity,
  kKeyedLine,
  kLongLine,
  kBadAreaCode,
  kLongAreaCode,
  kBadExchange,
  kDuplicateArea,
  kDuplicateExchange,
  kDuplicateCity,
  kEmptyCity,
  kEmptyArea,
  kControlByte,
  kTrailingTab,
  kUtf8Name,
};

inline constexpr std::size_t kFindingCodeCount = 20;

// An error: the search or the listing shows something wrong or misses something. A
// warning: the file is suspicious, but the program's answers are what its lines say.
enum class Severity : std::uint8_t { kError, kWarning };

// One row of the table of codes. The format is the message with slots for the finding's
// arguments, counted from 0:
//   {N}            argument N as its kind shows it (FindingArgument)
//   {N|one|many}   a count, then the word for one or for any other number
//   {N?then|else}  "then" when the number of argument N is not 0 (# in it stands for the
//                  number, its thousands grouped), "else" otherwise
struct FindingKind {
  FindingCode code;
  std::string_view name;  // as shown in brackets after the message
  Severity severity;
  std::string_view format;
};

// The most arguments a finding has.
inline constexpr std::size_t kMostFindingArguments = 4;

inline constexpr std::array<FindingKind, kFindingCodeCount> kFindingKinds = {{
    {FindingCode::kByteOrderMark, "byte-order-mark", Severity::kError,
     "UTF-8 byte-order mark (\\xef\\xbb\\xbf) before the first line: the program reads it as "
     "part of the line{0}"},
    {FindingCode::kLfLineEnd, "lf-line-end", Severity::kError,
     "line feed without a carriage return before it: the program reads on across it"
     "{0? (and # more such line feeds)|}"},
    {FindingCode::kEarlyEnd, "early-end", Severity::kError,
     "Ctrl-Z (\\x1a) before the end: the program reads nothing after it, leaving out "
     "{0|byte|bytes} in {1|more line|more lines}"},
    {FindingCode::kOverLongLine, "over-long-line", Severity::kError,
     "a line of {0} characters: the program stops with \"Illegal function call\" at a line of "
     "more than 32,766 and reads nothing after it"},
    {FindingCode::kNoAreaCode, "no-area-code", Severity::kError,
     "exchange {0} is listed before any area-code line: no search finds it here"},
    {FindingCode::kAnsweredElsewhere, "answered-elsewhere", Severity::kError,
     "exchange {0} of area {1} is listed for {2} but {3}"},
    {FindingCode::kNoCity, "no-city", Severity::kError,
     "exchange {0} of area {1} is listed before any city line of the area: {2}"},
    {FindingCode::kKeyedLine, "keyed-line", Severity::kError,
     "the line is keyed {0} like the area-code line {1}: a search for {0} shows {2} as its area "
     "entry and looks for the exchange from here"},
    {FindingCode::kLongLine, "long-line", Severity::kWarning,
     "{0} line of {1} characters: the entry text ends at character 80, leaving out {2}"},
    {FindingCode::kBadAreaCode, "bad-area-code", Severity::kWarning,
     "area code {0} is not three digits: {1}"},
    {FindingCode::kLongAreaCode, "long-area-code", Severity::kWarning,
     "area code {0} runs on past three digits: the search knows it as {1}"},
    {FindingCode::kBadExchange, "bad-exchange", Severity::kWarning,
     "{0} is not an exchange of three digits"},
    {FindingCode::kDuplicateArea, "duplicate-area", Severity::kWarning,
     "area code {0} again (first on line {1})"},
    {FindingCode::kDuplicateExchange, "duplicate-exchange", Severity::kWarning,
     "exchange {0} of area {1} is listed again for {2} (first on line {3})"},
    {FindingCode::kDuplicateCity, "duplicate-city", Severity::kWarning,
     "city {0} again under area code {1} (first on line {2})"},
    {FindingCode::kEmptyCity, "empty-city", Severity::kWarning,
     "city {0} has no exchanges after it"},
    {FindingCode::kEmptyArea, "empty-area", Severity::kWarning,
     "area code {0} has no city line after it"},
    {FindingCode::kControlByte, "control-byte", Severity::kWarning,
     "control byte {0} in the line: the program {1}"},
    {FindingCode::kTrailingTab, "trailing-tab", Severity::kWarning,
     "the entry text ends in a tab, which the program keeps in the {0}"},
    {FindingCode::kUtf8Name, "utf8-name", Severity::kWarning,
     "{0} {1} is written in UTF-8: the program shows each of its bytes as a character of code "
     "page 437"},
}};

// Whether a format's slots are well formed and name arguments below kMostFindingArguments.
constexpr bool FormatIsWellFormed(std::string_view format) {
  for (std::size_t at = 0; at < format.size(); ++at) {
    if (format[at] == '}') return false;
    if (format[at] != '{') continue;
    if (at + 2 >= format.size()) return false;
    const char index = format[at + 1];
    if (index < '0' || index >= static_cast<char>('0' + kMostFindingArguments)) return false;
    const std::size_t close = format.find('}', at);
    if (close == std::string_view::npos) return false;
    const std::string_view inside = format.substr(at + 2, close - at - 2);
    if (inside.find('{') != std::string_view::npos) return false;
    if (!inside.empty()) {
      if (inside[0] != '|' && inside[0] != '?') return false;
      if (inside.find('|', 1) == std::string_view::npos) return false;
    }
    at = close;
  }
  return true;
}

// Each row names the code it stands at, and its format is well formed.
constexpr bool RowIsInPlace(std::size_t row) {
  return static_cast<std::size_t>(kFindingKinds[row].code) == row &&
         !kFindingKinds[row].name.empty() && FormatIsWellFormed(kFindingKinds[row].format);
}
template <std::size_t... Rows>
constexpr bool EveryRowIsInPlace(std::index_sequence<Rows...>) {
  return (RowIsInPlace(Rows) && ...);
}
static_assert(EveryRowIsInPlace(std::make_index_sequence<kFindingCodeCount>{}),
              "a row of the table of finding codes stands out of its code's place");
static_assert(static_cast<std::size_t>(FindingCode::kUtf8Name) + 1 == kFindingCodeCount);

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

// How an argument fills its slot.
enum class ArgumentKind : std::uint8_t {
  kCount,       // a number with its thousands grouped: "21,769"
  kLine,        // a line's number: "1234"
  kCode,        // an area code or exchange of three digits, by its number: "020"
  kByte,        // a byte as \xNN
  kText,        // the directory's bytes, quoted: "Jersey City" (cut: "Jersey..."...)
  kPlain,       // the directory's bytes as they stand
  kWord,        // one of the program's own words
  kSearching,   // the search's answer for a pair (the number), not looked up yet
  kNotFound,    // the search does not find the pair
  kAnsweredBy,  // the search answers the pair on the line (the number), in the city (text)
};

// The longest text an argument keeps; longer ones are cut and shown with "..." after.
inline constexpr std::size_t kKeptTextLength = 79;

struct FindingArgument {
  ArgumentKind kind = ArgumentKind::kWord;
  bool cut = false;          // the text was longer than it keeps
  std::uint64_t number = 0;  // of kCount, kLine, kCode, kByte, kSearching, kAnsweredBy
  std::string text;          // of kText, kPlain, kWord, kAnsweredBy

  friend bool operator==(const FindingArgument&, const FindingArgument&) = default;
};

FindingArgument CountArgument(std::uint64_t count);
FindingArgument LineArgument(std::uint32_t line);
FindingArgument CodeArgument(int three_digits);
FindingArgument ByteArgument(unsigned char byte);
// At most keep bytes of the text (never more than kKeptTextLength).
FindingArgument TextArgument(std::string_view text, std::size_t keep = kKeptTextLength);
FindingArgument PlainArgument(std::string_view text);
FindingArgument WordArgument(std::string_view word);
// The search's answer for an area code and exchange (area * 1000 + exchange), to be looked
// up at the end of the file.
FindingArgument SearchingArgument(std::uint32_t pair);
FindingArgument NotFoundArgument();
FindingArgument AnsweredByArgument(std::uint32_t line, std::string_view city);

// One finding: what it is, where it starts, and the place just after its end.
struct Finding {
  FindingCode code{};
  LinePlace start;
  LinePlace end;
  std::array<FindingArgument, kMostFindingArguments> arguments;
  std::uint8_t argument_count = 0;

  Finding() = default;
  Finding(FindingCode finding_code, LinePlace from, LinePlace to,
          std::initializer_list<FindingArgument> given);
  // A finding of length bytes on one line.
  static Finding On(FindingCode finding_code, LinePlace from, std::uint32_t length,
                    std::initializer_list<FindingArgument> given) {
    return {finding_code, from, {from.line, from.column + length}, given};
  }
};

// The finding's message, its slots filled: the directory's bytes stand in it as they are
// (a printer shows them as it shows the directory's text).
std::string FindingMessage(const Finding& finding);
void AppendFindingMessage(std::string& out, const Finding& finding);

// A count with its thousands grouped by commas, as "21,769".
std::string GroupedNumber(std::uint64_t number);

}  // namespace voradial
