#include "app/case_blind_find.hpp"

#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace voradial {

namespace {

// The code of the same letter in the other case, or the code itself.
constexpr char OtherCase(char c) {
  return static_cast<char>(kOtherCase[static_cast<unsigned char>(c)]);
}
// One of the two cases of a letter, the same for both: the lower of the two codes.
constexpr char Folded(char c) {
  const auto code = static_cast<unsigned char>(c);
  return static_cast<char>(code < kOtherCase[code] ? code : kOtherCase[code]);
}

// Whether the part stands at `start`, from its byte `first` on.
bool PartStandsAt(std::string_view text, std::string_view part, std::size_t start,
                  std::size_t first) {
  for (std::size_t i = first; i < part.size(); ++i) {
    if (Folded(text[start + i]) != Folded(part[i])) return false;
  }
  return true;
}

}  // namespace

std::size_t FindCaseBlind(std::string_view text, std::string_view part, std::size_t from) {
  constexpr std::size_t npos = std::string_view::npos;
  if (from > text.size() || part.size() > text.size() - from) return npos;
  if (part.empty()) return from;
  const std::size_t last_start = text.size() - part.size();
  const char first = part[0];
  const char first_other = OtherCase(part[0]);
  std::size_t at = from;
#if defined(__SSE2__)
  // Sixteen places at a time, each tested on the part's first two bytes in either case
  // (the first alone for a part of one byte): most places fail there.
  const bool two = part.size() >= 2;
  const char second = two ? part[1] : part[0];
  const __m128i firsts = _mm_set1_epi8(first);
  const __m128i first_others = _mm_set1_epi8(first_other);
  const __m128i seconds = _mm_set1_epi8(second);
  const __m128i second_others = _mm_set1_epi8(OtherCase(second));
  // The places of the sixteen from `at` where the first two bytes stand.
  const auto places_at = [&](const char* at_byte) {
    const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at_byte));
    __m128i places = _mm_or_si128(_mm_cmpeq_epi8(here, firsts), _mm_cmpeq_epi8(here, first_others));
    if (two) {
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at_byte + 1));
      places = _mm_and_si128(
          places, _mm_or_si128(_mm_cmpeq_epi8(next, seconds), _mm_cmpeq_epi8(next, second_others)));
    }
    return static_cast<unsigned>(_mm_movemask_epi8(places));
  };
  // Of the places marked among the sixteen from `from_place`, the first where the whole
  // part stands; npos once a place is beyond the last start; nullopt to look on.
  const auto first_standing = [&](std::size_t from_place,
                                  unsigned marks) -> std::optional<std::size_t> {
    for (; marks != 0; marks &= marks - 1) {
      const std::size_t start = from_place + static_cast<std::size_t>(__builtin_ctz(marks));
      if (start > last_start) return npos;
      if (PartStandsAt(text, part, start, two ? 2 : 1)) return start;
    }
    return std::nullopt;
  };
  const char* bytes = text.data();
  for (; at + 17 <= text.size() && at <= last_start; at += 16) {
    if (const std::optional<std::size_t> found = first_standing(at, places_at(bytes + at))) {
      return *found;
    }
  }
  if (at > last_start) return npos;
  // Fewer than seventeen bytes are left: they are looked at in a copy followed by zeros,
  // and every place marked is tested on the text itself.
  char rest[32] = {};
  std::memcpy(rest, bytes + at, text.size() - at);
  return first_standing(at, places_at(rest)).value_or(npos);
#else
  for (; at <= last_start; ++at) {
    if (text[at] != first && text[at] != first_other) continue;
    if (PartStandsAt(text, part, at, 1)) return at;
  }
  return npos;
#endif
}

}  // namespace voradial
