// The characters an area code or an exchange can be asked with, and their places in a
// table of every code of three of them.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string_view>

namespace voradial {

// The characters that an area code or an exchange can hold: those the entry field takes.
inline constexpr std::string_view kCodeCharacters = "0123456789.-,";
// How many there are.
inline constexpr int kCodeCharacterCount = static_cast<int>(kCodeCharacters.size());
// The length of an area code or exchange that can be indexed.
inline constexpr std::size_t kCodeLength = 3;
// How many codes of kCodeLength characters there are.
inline constexpr int kThreeCharacterCodes =
    kCodeCharacterCount * kCodeCharacterCount * kCodeCharacterCount;

// A set of codes of three code characters, by their numbers (CodeNumberOf).
using ThreeCharacterCodeSet = std::bitset<kThreeCharacterCodes>;

// The rank of each byte among the code characters in byte order (",", "-", ".", "0" to
// "9"), or -1 for a byte that is none of them. Codes numbered by these ranks are in the
// byte order of their texts.
inline constexpr std::array<signed char, 256> kCodeCharacterRank = [] {
  std::array<signed char, 256> rank{};
  for (auto& r : rank) r = -1;
  signed char next = 0;
  for (int byte = 0; byte < 256; ++byte) {
    if (kCodeCharacters.find(static_cast<char>(byte)) == std::string_view::npos) continue;
    rank[byte] = next++;
  }
  return rank;
}();

// The code character of a rank, the inverse of kCodeCharacterRank.
inline constexpr std::array<char, kCodeCharacterCount> kCodeCharacterOfRank = [] {
  std::array<char, kCodeCharacterCount> of_rank{};
  for (int byte = 0; byte < 256; ++byte) {
    if (kCodeCharacterRank[byte] >= 0) of_rank[kCodeCharacterRank[byte]] = static_cast<char>(byte);
  }
  return of_rank;
}();

// The number of a code of three code characters, from 0 in byte order of the codes, or
// -1 when the text is not such a code.
inline int CodeNumberOf(std::string_view code) {
  if (code.size() != kCodeLength) return -1;
  const int a = kCodeCharacterRank[static_cast<unsigned char>(code[0])];
  const int b = kCodeCharacterRank[static_cast<unsigned char>(code[1])];
  const int c = kCodeCharacterRank[static_cast<unsigned char>(code[2])];
  if (a < 0 || b < 0 || c < 0) return -1;
  return (a * kCodeCharacterCount + b) * kCodeCharacterCount + c;
}

// How many area codes of fewer than three code characters there are, the empty one
// included: a line shorter than four characters has such a key, and the search takes it
// for an area code typed with as few characters.
inline constexpr int kShorterCodes =
    1 + kCodeCharacterCount + kCodeCharacterCount * kCodeCharacterCount;
// How many area codes of at most three code characters there are.
inline constexpr int kAreaCodes = kThreeCharacterCodes + kShorterCodes;

// A set of area codes of at most three code characters, by their numbers
// (AreaCodeNumberOf).
using AreaCodeSet = std::bitset<kAreaCodes>;

// The number of an area code of at most three code characters: CodeNumberOf's for one of
// three, and after those the empty code, then the codes of one character and of two, each
// in byte order; -1 for any other text.
inline int AreaCodeNumberOf(std::string_view code) {
  switch (code.size()) {
    case kCodeLength:
      return CodeNumberOf(code);
    case 0:
      return kThreeCharacterCodes;
    case 1: {
      const int a = kCodeCharacterRank[static_cast<unsigned char>(code[0])];
      return a < 0 ? -1 : kThreeCharacterCodes + 1 + a;
    }
    case 2: {
      const int a = kCodeCharacterRank[static_cast<unsigned char>(code[0])];
      const int b = kCodeCharacterRank[static_cast<unsigned char>(code[1])];
      if (a < 0 || b < 0) return -1;
      return kThreeCharacterCodes + 1 + kCodeCharacterCount + a * kCodeCharacterCount + b;
    }
    default:
      return -1;
  }
}

// The text of a code number, the inverse of CodeNumberOf.
inline std::array<char, kCodeLength> CodeTextOf(int number) {
  return {kCodeCharacterOfRank[number / (kCodeCharacterCount * kCodeCharacterCount)],
          kCodeCharacterOfRank[number / kCodeCharacterCount % kCodeCharacterCount],
          kCodeCharacterOfRank[number % kCodeCharacterCount]};
}

// The text of an area code number, the inverse of AreaCodeNumberOf: its first `length`
// characters.
struct AreaCodeText {
  std::array<char, kCodeLength> characters{};
  std::size_t length = 0;
  std::string_view View() const { return {characters.data(), length}; }
};
inline AreaCodeText AreaCodeTextOf(int number) {
  if (number < kThreeCharacterCodes) return {CodeTextOf(number), kCodeLength};
  int shorter = number - kThreeCharacterCodes;
  if (shorter == 0) return {};
  if (--shorter < kCodeCharacterCount) return {{kCodeCharacterOfRank[shorter]}, 1};
  shorter -= kCodeCharacterCount;
  return {{kCodeCharacterOfRank[shorter / kCodeCharacterCount],
           kCodeCharacterOfRank[shorter % kCodeCharacterCount]},
          2};
}

}  // namespace voradial
