#include "app/case_blind_find.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace voradial {

namespace {

constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether the part stands at `start`, from its byte `first` on.
bool PartStandsAt(std::string_view text, std::string_view part, std::size_t start,
                  std::size_t first) {
  for (std::size_t i = first; i < part.size(); ++i) {
    if (LowerAscii(text[start + i]) != LowerAscii(part[i])) return false;
  }
  return true;
}

}  // namespace

std::size_t FindCaseBlind(std::string_view text, std::string_view part, std::size_t from) {
  constexpr std::size_t npos = std::string_view::npos;
  if (from > text.size() || part.size() > text.size() - from) return npos;
  if (part.empty()) return from;
  const std::size_t last_start = text.size() - part.size();
  const char first_lower = LowerAscii(part[0]);
  const char first_upper = UpperAscii(part[0]);
  std::size_t at = from;
#if defined(__SSE2__)
  // Sixteen places at a time, each tested on the part's first two bytes in either case
  // (the first alone for a part of one byte): most places fail there.
  const bool two = part.size() >= 2;
  const char second = two ? part[1] : part[0];
  const __m128i first_lowers = _mm_set1_epi8(first_lower);
  const __m128i first_uppers = _mm_set1_epi8(first_upper);
  const __m128i second_lowers = _mm_set1_epi8(LowerAscii(second));
  const __m128i second_uppers = _mm_set1_epi8(UpperAscii(second));
  const char* bytes = text.data();
  for (; at + 17 <= text.size() && at <= last_start; at += 16) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    __m128i places =
        _mm_or_si128(_mm_cmpeq_epi8(here, first_lowers), _mm_cmpeq_epi8(here, first_uppers));
    if (two) {
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at + 1));
      places = _mm_and_si128(places, _mm_or_si128(_mm_cmpeq_epi8(next, second_lowers),
                                                  _mm_cmpeq_epi8(next, second_uppers)));
    }
    for (unsigned marks = static_cast<unsigned>(_mm_movemask_epi8(places)); marks != 0;
         marks &= marks - 1) {
      const std::size_t start = at + static_cast<std::size_t>(__builtin_ctz(marks));
      if (start > last_start) return npos;
      if (PartStandsAt(text, part, start, two ? 2 : 1)) return start;
    }
  }
#endif
  for (; at <= last_start; ++at) {
    if (text[at] != first_lower && text[at] != first_upper) continue;
    if (PartStandsAt(text, part, at, 1)) return at;
  }
  return npos;
}

}  // namespace voradial
