// Bytes joined at compile time: the separators, member names and status words between
// the fields of an answer, written as one copy of a known length.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace voradial {

struct JoinedBytes {
  std::array<char, 128> bytes{};
  std::size_t size = 0;

  constexpr JoinedBytes& Then(std::string_view text) {
    for (const char c : text) bytes[size++] = c;
    return *this;
  }
  constexpr JoinedBytes& Then(char c, std::size_t times = 1) {
    for (std::size_t i = 0; i < times; ++i) bytes[size++] = c;
    return *this;
  }
  constexpr std::string_view View() const { return {bytes.data(), size}; }
};

}  // namespace voradial
