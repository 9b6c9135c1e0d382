#include "app/phone_number.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "runtime/byte_kernels.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace voradial {

namespace {

constexpr std::size_t kDigits = 10;
// Room for the "1" before the ten digits, the ten and one more: counting goes on past
// it, keeping nothing.
constexpr std::size_t kDigitRoom = kDigits + 2;
// The most bytes of an unknown extension mark the reason shows.
constexpr std::size_t kShownMark = 8;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }

// What each byte is to a number: the loop over a line looks it up once. kWide is the
// first byte of a UTF-8 sequence that may be a blank or a dash.
enum class CharClass : std::uint8_t { kOther, kDigit, kBlank, kSeparator, kPlus, kWide };
constexpr std::array<CharClass, 256> kClassOf = [] {
  std::array<CharClass, 256> classes{};
  for (char c = '0'; c <= '9'; ++c) classes[static_cast<std::uint8_t>(c)] = CharClass::kDigit;
  for (const char c : {' ', '\t'}) classes[static_cast<std::uint8_t>(c)] = CharClass::kBlank;
  for (const char c : {'-', '.', '(', ')'}) {
    classes[static_cast<std::uint8_t>(c)] = CharClass::kSeparator;
  }
  classes['+'] = CharClass::kPlus;
  classes[0xC2] = CharClass::kWide;
  classes[0xE2] = CharClass::kWide;
  return classes;
}();
CharClass ClassOf(char c) { return kClassOf[static_cast<std::uint8_t>(c)]; }

// The length of the UTF-8 space at the start of rest (U+00A0, U+2000 to U+200B), or 0.
std::size_t WideBlankAt(std::string_view rest) {
  if (rest.size() >= 2 && Byte(rest[0]) == 0xC2 && Byte(rest[1]) == 0xA0) return 2;
  if (rest.size() >= 3 && Byte(rest[0]) == 0xE2 && Byte(rest[1]) == 0x80 && Byte(rest[2]) >= 0x80 &&
      Byte(rest[2]) <= 0x8B) {
    return 3;
  }
  return 0;
}

// The length of the UTF-8 dash at the start of rest (U+2010 to U+2015, U+2212), or 0.
std::size_t WideDashAt(std::string_view rest) {
  if (rest.size() < 3 || Byte(rest[0]) != 0xE2) return 0;
  if (Byte(rest[1]) == 0x80 && Byte(rest[2]) >= 0x90 && Byte(rest[2]) <= 0x95) return 3;
  if (Byte(rest[1]) == 0x88 && Byte(rest[2]) == 0x92) return 3;
  return 0;
}

// The length of the blank at the start of rest, ASCII or UTF-8, or 0.
std::size_t BlankAt(std::string_view rest) {
  if (rest.empty()) return 0;
  if (rest[0] == ' ' || rest[0] == '\t') return 1;
  return WideBlankAt(rest);
}

// Where the blanks from at end.
std::size_t SkipBlanks(std::string_view line, std::size_t at) {
  while (const std::size_t blank = BlankAt(line.substr(at))) at += blank;
  return at;
}

// The bytes before a UTF-8 sequence cut short at the end of text: what is read of a
// line that goes on ends where a character ends.
std::string_view WholeCharacters(std::string_view text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const std::uint8_t byte = Byte(text[text.size() - back]);
    if (byte < 0x80) break;
    if (byte < 0xC0) continue;
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    if (length > back) text.remove_suffix(back);
    break;
  }
  return text;
}

// Appends text to the reason.
void AddToReason(PhoneNumber& number, std::string_view text) {
  for (const char c : text) number.reason_text[number.reason_length++] = c;
}

// Appends a byte as the reasons show it: itself when printable ASCII, else \xNN.
void AddShownByte(PhoneNumber& number, char c) {
  const std::uint8_t code = Byte(c);
  if (code >= 0x20 && code < 0x7F) {
    AddToReason(number, std::string_view(&c, 1));
  } else {
    constexpr std::string_view kHex = "0123456789abcdef";
    const char hex[] = {'\\', 'x', kHex[code >> 4], kHex[code & 0xF]};
    AddToReason(number, std::string_view(hex, sizeof hex));
  }
}

PhoneNumber Invalid(std::string_view reason, bool plain_line = false) {
  PhoneNumber number;  // its reason's bytes set below
  number.kind = PhoneNumber::Kind::kInvalid;
  number.plain_line = plain_line;
  AddToReason(number, reason);
  return number;
}

PhoneNumber TooLong() { return Invalid("longer than 1,024 bytes"); }

// "unexpected character 'c'" for the first byte of rest (then `where`), or the mark
// that a UTF-8 text starts with.
PhoneNumber UnexpectedCharacter(std::string_view rest, std::string_view where = {}) {
  if (rest.starts_with("\xEF\xBB\xBF")) return Invalid("unexpected byte-order mark");
  PhoneNumber number = Invalid("unexpected character '");
  AddShownByte(number, rest.front());
  AddToReason(number, "'");
  AddToReason(number, where);
  return number;
}

// The length of the extension mark at the start of rest ("x", "ext" or "#"), or 0.
std::size_t ExtensionMark(std::string_view rest) {
  if (rest.front() == '#' || Lower(rest.front()) == 'x') return 1;
  if (rest.size() >= 3 && Lower(rest[0]) == 'e' && Lower(rest[1]) == 'x' && Lower(rest[2]) == 't') {
    return 3;
  }
  return 0;
}

// What is wrong with the extension at the start of rest, whose mark is mark_length
// long (an optional ".", blanks, at least one digit, blanks, the end), if anything.
// With more of the line to come (cut), an extension that may still get its digits is
// not wrong yet.
std::optional<PhoneNumber> ExtensionFault(std::string_view rest, std::size_t mark_length,
                                          bool cut) {
  std::size_t at = mark_length;
  if (at < rest.size() && rest[at] == '.') ++at;
  if (at < rest.size() && !IsDigit(rest[at]) && BlankAt(rest.substr(at)) == 0) {
    // Letters or signs right after the mark: a mark of another notation ("ext:").
    std::size_t end = at;
    while (end < rest.size() && !IsDigit(rest[end]) && BlankAt(rest.substr(end)) == 0) ++end;
    PhoneNumber number = Invalid("unknown extension mark '");
    for (std::size_t i = 0; i < end && i < kShownMark; ++i) AddShownByte(number, rest[i]);
    AddToReason(number, end > kShownMark ? "...'" : "'");
    return number;
  }
  at = SkipBlanks(rest, at);
  const std::size_t digits_start = at;
  while (at < rest.size() && IsDigit(rest[at])) ++at;
  const bool has_digits = at > digits_start;
  at = SkipBlanks(rest, at);
  if (at < rest.size()) return UnexpectedCharacter(rest.substr(at), " in the extension");
  if (has_digits || cut) return std::nullopt;
  return Invalid("an extension without digits");
}

// The digits of a number as read, and what is known of them.
struct Digits {
  // The first kDigitRoom digits; past them, the last slot takes each digit in turn.
  std::array<char, kDigitRoom + 1> kept{};
  std::size_t count = 0;
  // Whether the number's digits are all read: false when the line was cut inside them.
  bool complete = true;

  void Add(char c) {
    kept[count < kDigitRoom ? count : kDigitRoom] = c;
    ++count;
  }
};

// The number whose area code and exchange are the six digits from `codes`: made where it
// is returned to (one return, of one object), never copied, as the digits are stored a
// byte at a time.
PhoneNumber NumberOfCodes(const char* codes, bool plain_line) {
  PhoneNumber number;
  number.kind = PhoneNumber::Kind::kNumber;
  number.plain_line = plain_line;
  for (std::size_t i = 0; i < 3; ++i) {
    number.area_code[i] = codes[i];
    number.exchange[i] = codes[3 + i];
  }
  return number;
}

// The number of ten digits after the first `first` of digits, or what is wrong with
// them; with a line that goes on (cut), a number that is not wrong is still invalid.
// Every way out is one object made where it is returned to, plain_line set there.
[[gnu::always_inline]] inline PhoneNumber NumberOf(const Digits& digits, std::size_t first,
                                                   bool cut, bool plain_line = false) {
  const std::size_t count = digits.count - first;
  if (count > kDigits) return Invalid("more than 10 digits", plain_line);
  if (!digits.complete) return TooLong();
  if (count < kDigits) {
    PhoneNumber number;
    number.kind = PhoneNumber::Kind::kInvalid;
    number.plain_line = plain_line;
    const char figure = static_cast<char>('0' + count);
    AddToReason(number, std::string_view(&figure, 1));
    AddToReason(number, count == 1 ? " digit, not 10" : " digits, not 10");
    return number;
  }
  const char* const codes = digits.kept.data() + first;
  if (codes[0] <= '1') {
    return Invalid(codes[0] == '0' ? "the area code starts with 0" : "the area code starts with 1",
                   plain_line);
  }
  if (codes[3] <= '1') {
    return Invalid(codes[3] == '0' ? "the exchange starts with 0" : "the exchange starts with 1",
                   plain_line);
  }
  if (cut) return TooLong();
  return NumberOfCodes(codes, plain_line);
}

// A number as people write it.
PhoneNumber ReadWritten(std::string_view line, bool cut) {
  Digits digits;
  bool plus = false;
  bool seen_anything = false;
  std::size_t at = 0;
  while (at < line.size()) {
    // The bytes of most numbers: digits, blanks and separators.
    for (; at < line.size(); ++at) {
      const char c = line[at];
      const CharClass of = ClassOf(c);
      if (of == CharClass::kDigit) {
        digits.Add(c);
      } else if (of != CharClass::kBlank && of != CharClass::kSeparator) {
        break;
      }
      seen_anything = seen_anything || of != CharClass::kBlank;
    }
    if (at == line.size()) break;
    const CharClass of = ClassOf(line[at]);
    if (of == CharClass::kPlus && !seen_anything) {
      // "+1", blanks allowed between: the "1" is read as the first digit.
      const std::size_t one = SkipBlanks(line, at + 1);
      if (one == line.size() && cut) return TooLong();
      if (one == line.size() || line[one] != '1') return Invalid("not a +1 number");
      plus = true;
      seen_anything = true;
      at = one;
      continue;
    }
    if (of == CharClass::kWide) {
      if (const std::size_t blank = WideBlankAt(line.substr(at))) {
        at += blank;
        continue;
      }
      if (const std::size_t dash = WideDashAt(line.substr(at))) {
        seen_anything = true;
        at += dash;
        continue;
      }
    }
    const std::size_t mark = digits.count > 0 ? ExtensionMark(line.substr(at)) : 0;
    if (mark == 0) return UnexpectedCharacter(line.substr(at));
    if (std::optional<PhoneNumber> fault = ExtensionFault(line.substr(at), mark, cut)) {
      return *fault;
    }
    seen_anything = true;
    break;
  }
  if (!seen_anything) return cut ? TooLong() : PhoneNumber{};
  digits.complete = !cut || at < line.size();
  // The "1" before the ten digits: after "+" always there, else known by the count (or,
  // of digits still to come, by the first).
  const bool trunk = plus || (digits.count > 0 && digits.kept[0] == '1' &&
                              (digits.count == kDigits + 1 || !digits.complete));
  return NumberOf(digits, trunk ? 1 : 0, cut);
}

// Whether c may stand in a parameter name of a tel: URI.
bool IsNameByte(char c) { return IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'z') || c == '-'; }

// Whether c may stand in a parameter's value of a tel: URI.
bool IsValueByte(char c) {
  constexpr std::string_view kMarks = "[]/:&+$-_.!~*'()%";
  return IsNameByte(c) || kMarks.find(c) != std::string_view::npos;
}

bool IsVisualSeparator(char c) { return c == '-' || c == '.' || c == '(' || c == ')'; }

// An RFC 3966 URI after its "tel:".
PhoneNumber ReadTelUri(std::string_view uri, bool cut) {
  if (uri.empty()) return cut ? TooLong() : Invalid("not a +1 number");
  if (uri[0] != '+') return Invalid("not a +1 number");
  Digits digits;
  std::size_t at = 1;
  for (; at < uri.size() && (IsDigit(uri[at]) || IsVisualSeparator(uri[at])); ++at) {
    if (IsDigit(uri[at])) digits.Add(uri[at]);
  }
  digits.complete = !cut || at < uri.size();
  std::optional<PhoneNumber> fault;
  while (!fault && at < uri.size() && uri[at] == ';') {
    const std::size_t name_start = ++at;
    while (at < uri.size() && IsNameByte(uri[at])) ++at;
    const std::string_view name = uri.substr(name_start, at - name_start);
    const bool extension = name.size() == 3 && ExtensionMark(name) == 3;
    const bool has_value = at < uri.size() && uri[at] == '=';
    const std::size_t value_start = has_value ? ++at : at;
    bool value_digits = false;
    for (; has_value && at < uri.size(); ++at) {
      const char c = uri[at];
      if (extension ? !IsDigit(c) && !IsVisualSeparator(c) : !IsValueByte(c)) break;
      value_digits = value_digits || IsDigit(c);
    }
    const bool ended = at == uri.size() || uri[at] == ';' || BlankAt(uri.substr(at)) > 0;
    if (at == uri.size() && cut) break;
    if (name.empty()) {
      fault = UnexpectedCharacter(uri.substr(at < uri.size() ? at : name_start - 1));
    } else if (extension && ended && !value_digits) {
      fault = Invalid("an extension without digits");
    } else if (!ended) {
      fault = UnexpectedCharacter(uri.substr(at), extension ? " in the extension" : "");
    } else if (has_value && at == value_start) {
      fault = UnexpectedCharacter(uri.substr(at - 1));
    }
  }
  if (fault) return *fault;
  const std::size_t end = SkipBlanks(uri, at);
  if (end < uri.size()) return UnexpectedCharacter(uri.substr(at));
  if (digits.count > 0 && digits.kept[0] != '1') return Invalid("not a +1 number");
  if (digits.count == 0) return digits.complete ? Invalid("not a +1 number") : TooLong();
  return NumberOf(digits, 1, cut);
}

// Whether text starts with "tel:" in any case.
bool IsTelScheme(std::string_view text) {
  return text.size() >= 4 && Lower(text[0]) == 't' && Lower(text[1]) == 'e' &&
         Lower(text[2]) == 'l' && text[3] == ':';
}

#if defined(__SSE2__)
// The common notations of a short line, read sixteen bytes at a time: written numbers of
// ASCII digits, blanks and separators (and the dashes of pasted text), after "+1" or not,
// with an ASCII extension or not, and tel: URIs of the number alone or with ";ext=". A
// line of another shape, or of a fault, is left to the byte-by-byte reader, which gives
// the same answer for every line this one answers.
constexpr std::size_t kShortLine = 32;

enum class CommonRead { kNumberDigits, kBlank, kOther };

// Which of a line's bytes are what, one bit a byte, from its first byte on.
struct ByteMasks {
  std::uint32_t digit = 0;
  std::uint32_t blank = 0;      // " " and tab
  std::uint32_t separator = 0;  // "-", ".", "(" and ")"
  std::uint32_t plus = 0;
  std::uint32_t wide = 0;  // 0xE2, which starts the dashes of pasted text
  std::uint32_t tab = 0;

  // The masks of sixteen bytes, the lowest bits first.
  [[gnu::always_inline]] static ByteMasks Of(__m128i v) {
    const auto is = [v](char c) {
      return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
    };
    const __m128i less = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    ByteMasks masks;
    masks.digit = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(less, _mm_set1_epi8(9)), less)));
    masks.tab = is('\t');
    masks.blank = is(' ') | masks.tab;
    masks.separator = is('-') | is('.') | is('(') | is(')');
    masks.plus = is('+');
    masks.wide = is('\xE2');
    return masks;
  }
  // These masks, of two loads: `half` bytes from the line's start, and `half` bytes that
  // end at its end (`size` bytes, from half to twice half), side by side in one vector.
  [[gnu::always_inline]] static ByteMasks OfHalves(__m128i v, std::size_t half, std::size_t size) {
    const ByteMasks masks = Of(v);
    const auto join = [half, size](std::uint32_t mask) {
      const std::uint32_t ones = (std::uint32_t{1} << half) - 1;
      return (mask & ones) | (((mask >> half) & ones) << (size - half));
    };
    return {join(masks.digit), join(masks.blank), join(masks.separator),
            join(masks.plus),  join(masks.wide),  join(masks.tab)};
  }
};

// The masks of a line of 4 to 32 bytes, read in at most two loads that overlap, none
// past the line's end.
[[gnu::always_inline]] inline ByteMasks MasksOfLine(const char* from, std::size_t size) {
  if (size > 16) {
    const ByteMasks low = ByteMasks::Of(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
    const ByteMasks high =
        ByteMasks::Of(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + size - 16)));
    const std::size_t shift = size - 16;
    return {low.digit | (high.digit << shift),         low.blank | (high.blank << shift),
            low.separator | (high.separator << shift), low.plus | (high.plus << shift),
            low.wide | (high.wide << shift),           low.tab | (high.tab << shift)};
  }
  if (size >= 8) {
    const __m128i v =
        _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(from)),
                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + size - 8)));
    return ByteMasks::OfHalves(v, 8, size);
  }
  const __m128i v = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(Load4(from))),
                                       _mm_cvtsi32_si128(static_cast<int>(Load4(from + size - 4))));
  return ByteMasks::OfHalves(v, 4, size);
}

// The positions below `at` (at most 32).
constexpr std::uint32_t Below(std::size_t at) {
  return at >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << at) - 1;
}

// Whether the text is an extension whose mark starts it: the mark, an optional ".",
// ASCII blanks, digits, ASCII blanks.
bool IsPlainExtension(std::string_view text) {
  std::size_t at = ExtensionMark(text);
  if (at == 0) return false;
  if (at < text.size() && text[at] == '.') ++at;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  const std::size_t digits = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  if (at == digits) return false;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return at == text.size();
}

// Whether the text is ";ext=" (the name in any case) and a value of digits and visual
// separators with a digit among them, given the masks of its digits and separators from
// `at` on.
bool IsPlainExtensionParameter(std::string_view text, std::size_t at, std::uint32_t valid,
                               std::uint32_t digit, std::uint32_t separator) {
  const std::string_view rest = text.substr(at);
  if (rest.size() < 6 || rest[0] != ';' || ExtensionMark(rest.substr(1, 3)) != 3 ||
      rest[4] != '=') {
    return false;
  }
  const std::uint32_t value = valid & ~Below(at + 5);
  return (value & ~(digit | separator)) == 0 && (value & digit) != 0;
}

// Reads the line's digits into `digits` (the number's first digit at `first`), or says
// it is blank, or that the byte-by-byte reader is to read it. For lines of 4 to
// kShortLine bytes.
[[gnu::always_inline]] inline CommonRead ReadCommonNotation(std::string_view line, Digits& digits,
                                                            std::size_t& first, bool& plain) {
  const std::size_t size = line.size();
  const char* const from = line.data();
  const ByteMasks masks = MasksOfLine(from, size);
  const std::uint32_t valid = Below(size);
  const std::uint32_t digit = masks.digit;
  const std::uint32_t blank = masks.blank;
  std::uint32_t separator = masks.separator;
  std::uint32_t plus = masks.plus;
  std::uint32_t number_digits = digit;

  if (Lower(from[0]) == 't' && Lower(from[1]) == 'e' && Lower(from[2]) == 'l' && from[3] == ':') {
    // "tel:+", digits and visual separators, and ";ext=" and its value or nothing.
    if (size < 5 || from[4] != '+') return CommonRead::kOther;
    const std::uint32_t after = valid & ~Below(5) & ~(digit | separator);
    const std::size_t end = after == 0 ? size : static_cast<std::size_t>(__builtin_ctz(after));
    if (end < size && !IsPlainExtensionParameter(line, end, valid, digit, separator)) {
      return CommonRead::kOther;
    }
    number_digits = digit & Below(end);
    if (number_digits == 0 || from[__builtin_ctz(number_digits)] != '1') return CommonRead::kOther;
    first = 1;
  } else {
    std::uint32_t other = valid & ~(digit | blank | separator | plus);
    // The dashes of pasted text are separators.
    for (std::uint32_t lead = other & masks.wide; lead != 0; lead &= lead - 1) {
      const auto at = static_cast<std::size_t>(__builtin_ctz(lead));
      if (at + 3 > size) break;
      const auto second = static_cast<std::uint8_t>(from[at + 1]);
      const auto third = static_cast<std::uint8_t>(from[at + 2]);
      if ((second == 0x80 && third >= 0x90 && third <= 0x95) || (second == 0x88 && third == 0x92)) {
        separator |= std::uint32_t{7} << at;
        other &= ~(std::uint32_t{7} << at);
      }
    }
    if (other != 0) {
      // An extension after the number's digits.
      const auto at = static_cast<std::size_t>(__builtin_ctz(other));
      if ((digit & Below(at)) == 0 || !IsPlainExtension(line.substr(at))) return CommonRead::kOther;
      number_digits = digit & Below(at);
      plus &= Below(at);
    }
    if ((valid & ~blank) == 0) return CommonRead::kBlank;
    first = 0;
    if (plus != 0) {
      // One "+", blanks alone before it, and a "1" the first after it but blanks.
      if ((plus & (plus - 1)) != 0) return CommonRead::kOther;
      const auto at = static_cast<std::size_t>(__builtin_ctz(plus));
      if ((blank & Below(at)) != Below(at)) return CommonRead::kOther;
      const std::uint32_t later = valid & ~blank & ~Below(at + 1);
      if (later == 0 || from[__builtin_ctz(later)] != '1') return CommonRead::kOther;
      first = 1;
    }
  }
  digits.count = static_cast<std::size_t>(CountBits(number_digits));
  // The first seven digits: enough for a "1" before the ten and the six codes after it.
  // Fewer digits make no number, and their values are not read.
  if (digits.count >= 7) {
    std::uint32_t positions = number_digits;
    for (std::size_t i = 0; i < 7; ++i) {
      digits.kept[i] = from[__builtin_ctz(positions)];
      positions &= positions - 1;
    }
  }
  if (first == 0 && digits.count == kDigits + 1 && digits.kept[0] == '1') first = 1;
  // The bytes of a line read here are printable ASCII without '\\', '"' or ',' but tabs
  // and the dashes of pasted text, which are UTF-8.
  plain = (masks.tab & valid) == 0;
  return CommonRead::kNumberDigits;
}
#endif

}  // namespace

namespace number_reference {

PhoneNumber ParsePhoneNumber(std::string_view line) {
  const bool cut = line.size() > kLongestNumberLine;
  if (cut) line = WholeCharacters(line.substr(0, kLongestNumberLine));
  // A line that starts as a written number does not start with "tel:".
  if (line.empty() || ClassOf(line[0]) == CharClass::kDigit) return ReadWritten(line, cut);
  const std::size_t start = SkipBlanks(line, 0);
  if (IsTelScheme(line.substr(start))) return ReadTelUri(line.substr(start + 4), cut);
  return ReadWritten(line, cut);
}

}  // namespace number_reference

PhoneNumber ParsePhoneNumber(std::string_view line) {
#if defined(__SSE2__)
  if (line.size() >= 4 && line.size() <= kShortLine) {
    Digits digits;
    std::size_t first = 0;
    bool plain = false;
    switch (ReadCommonNotation(line, digits, first, plain)) {
      case CommonRead::kNumberDigits:
        return NumberOf(digits, first, false, plain);
      case CommonRead::kBlank:
        return PhoneNumber{};
      case CommonRead::kOther:
        break;
    }
  }
#endif
  return number_reference::ParsePhoneNumber(line);
}

}  // namespace voradial
