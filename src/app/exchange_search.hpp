// The exchange search: an area code and an exchange typed, the directory read until a
// line carries the exchange under that area code, the answer shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "app/lookup_state.hpp"
#include "runtime/runtime.hpp"

namespace voradial {

// The answer texts of the search, without the blanks that pad the status texts on the
// screen.
inline constexpr std::string_view kExchangeFound = "Exchange Found";
inline constexpr std::string_view kExchangeNotFound = "Exchange not found";
inline constexpr std::string_view kCityLabel = "Exchange city: ";
inline constexpr std::string_view kAreaCodeLabel = "Area Code: ";
inline constexpr std::string_view kReachable = "You may reach this exchange through Telvora!";
inline constexpr std::string_view kNotSupported =
    "We're sorry! That exchange is not currently supported!";
// The width of the area-code and exchange fields.
inline constexpr int kCodeFieldWidth = 3;

enum class SearchAnswer { kFound, kNotFound };

// What one pass of the search found.
struct SearchOutcome {
  SearchAnswer answer = SearchAnswer::kNotFound;
  // When found: the matching line, counted from 1 as a text editor counts lines.
  std::uint32_t line = 0;
};

// One pass of the search over the directory file for `state.area_code` and
// `state.exchange`, from its first line: sets the city name and the area entry as it
// reads. `on_area_line` is called for every area-code line read. Found: the file is
// still open on channel 1. Not found: every channel is closed.
SearchOutcome SearchDirectory(Runtime& runtime, LookupState& state,
                              const std::function<void()>& on_area_line);

// Runs one search; returns when control goes back to the main menu.
void RunExchangeSearch(Runtime& runtime, LookupState& state);

}  // namespace voradial
