// Finding a text within another, letters compared without regard to case: how --city
// picks a city by a part of its name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace voradial {

// For each code page 437 code, the code of the same letter in the other case, or the
// code itself for a code that is no letter with two cases: A to Z and a to z, and the
// letters the code page has in both cases (Ç ç, ü Ü, é É, ä Ä, å Å, æ Æ, ö Ö, ñ Ñ, Σ σ,
// Φ φ). Letters it has in one case only (â, ß, ÿ ...) have none.
inline constexpr std::array<std::uint8_t, 256> kOtherCase = [] {
  std::array<std::uint8_t, 256> other{};
  for (int code = 0; code < 256; ++code) other[code] = static_cast<std::uint8_t>(code);
  const auto pair = [&other](int upper, int lower) {
    other[upper] = static_cast<std::uint8_t>(lower);
    other[lower] = static_cast<std::uint8_t>(upper);
  };
  for (int letter = 'A'; letter <= 'Z'; ++letter) pair(letter, letter - 'A' + 'a');
  pair(0x80, 0x87);  // Ç ç
  pair(0x9A, 0x81);  // Ü ü
  pair(0x90, 0x82);  // É é
  pair(0x8E, 0x84);  // Ä ä
  pair(0x8F, 0x86);  // Å å
  pair(0x92, 0x91);  // Æ æ
  pair(0x99, 0x94);  // Ö ö
  pair(0xA5, 0xA4);  // Ñ ñ
  pair(0xE4, 0xE5);  // Σ σ
  pair(0xE8, 0xED);  // Φ φ
  return other;
}();

// Where part first occurs in text at or after `from`, each byte equal to the part's byte
// or to its other case (kOtherCase); npos when nowhere. An empty part occurs at `from`
// (when from is within the text or at its end).
std::size_t FindCaseBlind(std::string_view text, std::string_view part, std::size_t from = 0);

// Whether the name contains part, as FindCaseBlind compares them.
inline bool NameContains(std::string_view name, std::string_view part) {
  return FindCaseBlind(name, part) != std::string_view::npos;
}

}  // namespace voradial
