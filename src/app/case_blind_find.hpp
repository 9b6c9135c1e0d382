// Finding a text within another, the letters A to Z compared without regard to case:
// how --city picks a city by a part of its name.
#pragma once

#include <cstddef>
#include <string_view>

namespace voradial {

// Where part first occurs in text at or after `from`, the letters A to Z compared
// without regard to ASCII case and every other byte as it is; npos when nowhere. An
// empty part occurs at `from` (when from is within the text or at its end).
std::size_t FindCaseBlind(std::string_view text, std::string_view part, std::size_t from = 0);

// Whether the name contains part, as FindCaseBlind compares them.
inline bool NameContains(std::string_view name, std::string_view part) {
  return FindCaseBlind(name, part) != std::string_view::npos;
}

}  // namespace voradial
