// The small byte rules that the directory's readers and writers run over every byte: the
// loads of a word, the tests of a word or of sixteen bytes at once (SSE2 where the build
// has it), three digits and pairs of them. Each fast form has a plain form beside it, in
// namespace byte_reference, that the tests and a fuzz target hold it equal to.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace voradial {

// The eight or four bytes at `from`, as a number of that many bytes in the host's order;
// loaded without a call, wherever they lie.
inline std::uint64_t Load8(const char* from) {
  std::uint64_t word;
  std::memcpy(&word, from, sizeof word);
  return word;
}
inline std::uint32_t Load4(const char* from) {
  std::uint32_t word;
  std::memcpy(&word, from, sizeof word);
  return word;
}

// The number of bits set in the word. On x86-64 without the population-count
// instruction (which not every processor of the kind has), std::popcount is a library
// call; the same count from shifts, masks and one multiplication is a few instructions.
[[gnu::always_inline]] inline int CountBits(std::uint64_t word) {
#if defined(__x86_64__) && !defined(__POPCNT__)
  word -= (word >> 1) & 0x5555555555555555u;
  word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
  word = (word + (word >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((word * 0x0101010101010101u) >> 56);
#else
  return std::popcount(word);
#endif
}

inline constexpr unsigned char kDeleteByte = 127;

namespace byte_reference {

constexpr bool IsPrintableAscii(char c) {
  return static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < kDeleteByte;
}
// The bytes from the start that are printable ASCII codes (blank to tilde).
constexpr std::size_t PrintableRunLength(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size() && IsPrintableAscii(bytes[at])) ++at;
  return at;
}
// The same, stopping also at the bytes also_not and or_not (0 for none): printable ASCII
// that an output form has to escape.
constexpr std::size_t PrintableRunLength(std::string_view bytes, char also_not, char or_not) {
  std::size_t at = 0;
  while (at < bytes.size() && IsPrintableAscii(bytes[at]) &&
         (also_not == 0 || bytes[at] != also_not) && (or_not == 0 || bytes[at] != or_not)) {
    ++at;
  }
  return at;
}
// Whether every byte is printable ASCII but also_not and or_not: a text that an output
// form writes as it is.
constexpr bool AllPrintable(std::string_view bytes, char also_not, char or_not) {
  return PrintableRunLength(bytes, also_not, or_not) == bytes.size();
}
// Whether a byte is below the blank (a control byte, a tab or a line end) or is DEL.
constexpr bool AnyBelowBlankOrDelete(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == kDeleteByte)
      return true;
  }
  return false;
}
// Whether a byte is 128 or more.
constexpr bool AnyHighByte(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 128) return true;
  }
  return false;
}
// Whether the line reader's rules act on the byte: carriage return, line feed, NUL and
// Ctrl-Z; the others are ordinary.
constexpr bool IsLineRuleByte(char byte) {
  return byte == '\r' || byte == '\n' || byte == '\0' || byte == '\x1a';
}
// The length of the run of ordinary bytes at the start of [begin, end).
constexpr std::size_t OrdinaryRunLength(const char* begin, const char* end) {
  const char* at = begin;
  while (at != end && !IsLineRuleByte(*at)) ++at;
  return static_cast<std::size_t>(at - begin);
}
// Which of the 64 bytes from begin are not ordinary: bit n for the byte at begin + n.
constexpr std::uint64_t LineRuleBytesOf64(const char* begin) {
  std::uint64_t mask = 0;
  for (int at = 0; at < 64; ++at) {
    if (IsLineRuleByte(begin[at])) mask |= std::uint64_t{1} << at;
  }
  return mask;
}
// Which of the 64 bytes from begin are at most Ctrl-Z (every line rule byte among them).
constexpr std::uint64_t AtMostCtrlZBytesOf64(const char* begin) {
  std::uint64_t mask = 0;
  for (int at = 0; at < 64; ++at) {
    if (static_cast<unsigned char>(begin[at]) <= 0x1a) mask |= std::uint64_t{1} << at;
  }
  return mask;
}
// How many bytes of the value there are.
constexpr std::size_t CountOf(std::string_view bytes, char byte) {
  std::size_t count = 0;
  for (const char c : bytes) count += c == byte ? 1 : 0;
  return count;
}

// Which of the 64 bytes from begin are the byte: bit n for the byte at begin + n.
constexpr std::uint64_t BytesOf64(const char* begin, char byte) {
  std::uint64_t mask = 0;
  for (int at = 0; at < 64; ++at) {
    if (begin[at] == byte) mask |= std::uint64_t{1} << at;
  }
  return mask;
}

}  // namespace byte_reference

// Whether the eight bytes from `at` are all printable ASCII codes: none is below the blank,
// and none reaches DEL when one is added.
[[gnu::always_inline]] inline bool AllPrintableWord(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  const std::uint64_t below_blank = (word - kOnes * ' ') & ~word & kHighs;
  const std::uint64_t from_delete = ((word + kOnes) | word) & kHighs;
  return (below_blank | from_delete) == 0;
}
inline bool AllPrintable8(const char* at) { return AllPrintableWord(Load8(at)); }

// byte_reference::PrintableRunLength, eight bytes at a time.
inline std::size_t PrintableRunLength(std::string_view bytes) {
  std::size_t at = 0;
  while (at + 8 <= bytes.size() && AllPrintable8(bytes.data() + at)) at += 8;
  while (at < bytes.size() && byte_reference::IsPrintableAscii(bytes[at])) ++at;
  return at;
}

// Whether the eight bytes from `at` hold the byte.
[[gnu::always_inline]] inline bool HasByteWord(std::uint64_t word, char byte) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));
  return ((x - kOnes) & ~x & kHighs) != 0;
}
inline bool HasByte8(const char* at, char byte) { return HasByteWord(Load8(at), byte); }

// byte_reference::PrintableRunLength with the bytes also_not and or_not, eight at a time.
inline std::size_t PrintableRunLength(std::string_view bytes, char also_not, char or_not) {
  std::size_t at = 0;
  while (at + 8 <= bytes.size() && AllPrintable8(bytes.data() + at) &&
         (also_not == 0 || !HasByte8(bytes.data() + at, also_not)) &&
         (or_not == 0 || !HasByte8(bytes.data() + at, or_not))) {
    at += 8;
  }
  return at + byte_reference::PrintableRunLength(bytes.substr(at), also_not, or_not);
}

// Whether the eight bytes from `at` are printable ASCII but also_not and or_not.
[[gnu::always_inline]] inline bool AllPrintable8(const char* at, char also_not, char or_not) {
  return AllPrintable8(at) && (also_not == 0 || !HasByte8(at, also_not)) &&
         (or_not == 0 || !HasByte8(at, or_not));
}

// byte_reference::AllPrintable, a word of eight bytes at a time, the last word ending at
// the text's end (overlapping the one before it): a text of 8 to 16 bytes is two tests.
// A shorter text is one test of a word made of its bytes: two overlapping loads of four,
// or of one, two or three bytes its first byte repeated.
[[gnu::always_inline]] inline bool AllPrintable(std::string_view bytes, char also_not,
                                                char or_not) {
  const std::size_t size = bytes.size();
  const char* const text = bytes.data();
  if (size < 8) {
    std::uint64_t word;
    if (size >= 4) {
      word = Load4(text) | std::uint64_t{Load4(text + size - 4)} << 32;
    } else if (size > 0) {
      word = (0x0101010101010101u * static_cast<unsigned char>(text[0])) & ~std::uint64_t{0xFFFF00};
      word |= std::uint64_t{static_cast<unsigned char>(text[size / 2])} << 8 |
              std::uint64_t{static_cast<unsigned char>(text[size - 1])} << 16;
    } else {
      return true;
    }
    return AllPrintableWord(word) && (also_not == 0 || !HasByteWord(word, also_not)) &&
           (or_not == 0 || !HasByteWord(word, or_not));
  }
  for (std::size_t at = 0; at + 8 < size; at += 8) {
    if (!AllPrintable8(bytes.data() + at, also_not, or_not)) return false;
  }
  return AllPrintable8(bytes.data() + size - 8, also_not, or_not);
}

// byte_reference::AnyBelowBlankOrDelete, sixteen bytes at a time.
inline bool AnyBelowBlankOrDelete(std::string_view bytes) {
  std::size_t at = 0;
#if defined(__SSE2__)
  const __m128i highest = _mm_set1_epi8(31);
  const __m128i del = _mm_set1_epi8(static_cast<char>(kDeleteByte));
  for (; at + 16 <= bytes.size(); at += 16) {
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(sixteen, highest), sixteen),
                                      _mm_cmpeq_epi8(sixteen, del));
    if (_mm_movemask_epi8(hits) != 0) return true;
  }
#endif
  return byte_reference::AnyBelowBlankOrDelete(bytes.substr(at));
}

#if defined(__SSE2__)
// A mask of the bytes among sixteen that the line rules act on.
[[gnu::always_inline]] inline unsigned LineRuleByteMask(__m128i bytes) {
  const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                 _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                    _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()),
                                                 _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\x1a'))));
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}

// Whether any of sixteen bytes is at most Ctrl-Z, the highest of the line rule bytes: one
// test that rules out most blocks of ordinary text.
[[gnu::always_inline]] inline bool AnyAtMostCtrlZ(__m128i bytes) {
  const __m128i highest = _mm_set1_epi8('\x1a');
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, highest), bytes)) != 0;
}

[[gnu::always_inline]] inline __m128i Load16(const char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}
#endif

// byte_reference::OrdinaryRunLength, sixteen bytes at a time.
[[gnu::always_inline]] inline std::size_t OrdinaryRunLength(const char* begin, const char* end) {
  const char* at = begin;
#if defined(__SSE2__)
  while (end - at >= 16) {
    const __m128i bytes = Load16(at);
    if (AnyAtMostCtrlZ(bytes)) {
      if (const unsigned mask = LineRuleByteMask(bytes); mask != 0) {
        return static_cast<std::size_t>(at - begin) + static_cast<std::size_t>(__builtin_ctz(mask));
      }
    }
    at += 16;
  }
  if (at != end && end - begin >= 16) {
    // The last sixteen bytes of the range; those before `at` are known to be ordinary.
    const char* last = end - 16;
    const unsigned mask = LineRuleByteMask(Load16(last)) & ~((1u << (at - last)) - 1u);
    if (mask == 0) return static_cast<std::size_t>(end - begin);
    return static_cast<std::size_t>(last - begin) + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#endif
  return static_cast<std::size_t>(at - begin) + byte_reference::OrdinaryRunLength(at, end);
}

// byte_reference::LineRuleBytesOf64, sixteen bytes at a time.
[[gnu::always_inline]] inline std::uint64_t LineRuleBytesOf64(const char* begin) {
#if defined(__SSE2__)
  std::uint64_t mask = 0;
  for (int part = 0; part < 4; ++part) {
    mask |= std::uint64_t{LineRuleByteMask(Load16(begin + 16 * part))} << (16 * part);
  }
  return mask;
#else
  return byte_reference::LineRuleBytesOf64(begin);
#endif
}

// byte_reference::BytesOf64, sixteen bytes at a time.
[[gnu::always_inline]] inline std::uint64_t BytesOf64(const char* begin, char byte) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(byte);
  std::uint64_t mask = 0;
  for (int part = 0; part < 4; ++part) {
    const auto hits = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(Load16(begin + 16 * part), wanted)));
    mask |= std::uint64_t{hits} << (16 * part);
  }
  return mask;
#else
  return byte_reference::BytesOf64(begin, byte);
#endif
}

// byte_reference::AtMostCtrlZBytesOf64, sixteen bytes at a time.
[[gnu::always_inline]] inline std::uint64_t AtMostCtrlZBytesOf64(const char* begin) {
#if defined(__SSE2__)
  const __m128i highest = _mm_set1_epi8('\x1a');
  std::uint64_t mask = 0;
  for (int part = 0; part < 4; ++part) {
    const __m128i sixteen = Load16(begin + 16 * part);
    const __m128i at_most = _mm_cmpeq_epi8(_mm_min_epu8(sixteen, highest), sixteen);
    mask |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(at_most))} << (16 * part);
  }
  return mask;
#else
  return byte_reference::AtMostCtrlZBytesOf64(begin);
#endif
}

// byte_reference::AnyHighByte, eight bytes at a time.
inline bool AnyHighByte(std::string_view bytes) {
  std::uint64_t high = 0;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) high |= Load8(bytes.data() + at);
  return (high & 0x8080808080808080u) != 0 || byte_reference::AnyHighByte(bytes.substr(at));
}

// byte_reference::CountOf, sixteen bytes at a time.
inline std::size_t CountOf(std::string_view bytes, char byte) {
  std::size_t count = 0;
  const char* from = bytes.data();
  const char* const to = from + bytes.size();
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(byte);
  while (to - from >= 16) {
    // Up to 255 blocks of sixteen bytes counted in bytes, then added up.
    __m128i counts = _mm_setzero_si128();
    for (int block = 0; block < 255 && to - from >= 16; ++block, from += 16) {
      const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(sixteen, wanted));
    }
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  return count +
         byte_reference::CountOf(std::string_view(from, static_cast<std::size_t>(to - from)), byte);
}

// Three digits, and pairs of an area code and an exchange of three digits each, as one
// number (area code * 1000 + exchange): ascending as the pairs are.
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsThreeDigits(std::string_view code) {
  return code.size() == 3 && IsDigit(code[0]) && IsDigit(code[1]) && IsDigit(code[2]);
}
// The number of three digits (IsThreeDigits).
constexpr int ThreeDigitNumber(std::string_view digits) {
  return (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
}
constexpr std::uint32_t PairNumber(std::string_view area_code, std::string_view exchange) {
  return static_cast<std::uint32_t>(ThreeDigitNumber(area_code) * 1000 +
                                    ThreeDigitNumber(exchange));
}
// The three digits of a number below 1000, with its zeros in front.
constexpr std::array<char, 3> ThreeDigits(int number) {
  return {static_cast<char>('0' + number / 100 % 10), static_cast<char>('0' + number / 10 % 10),
          static_cast<char>('0' + number % 10)};
}
// The six digits of a pair: the area code's three, then the exchange's.
constexpr std::array<char, 6> PairDigits(std::uint32_t pair) {
  std::array<char, 6> digits{};
  for (int digit = 5; digit >= 0; --digit, pair /= 10)
    digits[static_cast<std::size_t>(digit)] = static_cast<char>('0' + pair % 10);
  return digits;
}

}  // namespace voradial
