// The reachable-cities listing: every city line's name, 24 to a page, and the count.
#pragma once

#include <functional>
#include <string_view>

#include "app/lookup_state.hpp"
#include "runtime/runtime.hpp"

namespace voradial {

// The text that follows the number of cities on the listing's last line.
inline constexpr std::string_view kCitiesReachable = " Cities Currently Reachable";

// What the listing does with what one pass over the directory finds.
struct ListingSteps {
  std::function<void(std::string_view name)> show_city;
  // After every 24th name; it starts a new page (the page line counter goes back to 0).
  std::function<void()> end_page;
};

// One pass of the listing over the directory file, from its first line: every city name
// to `show_city`, counted in the city total and the page line counter. The file is still
// open on channel 1 afterwards.
void ListDirectory(Runtime& runtime, LookupState& state, const ListingSteps& steps);

// Runs one listing from the cursor on; returns when control goes back to the main menu.
void RunCitiesListing(Runtime& runtime, LookupState& state);

}  // namespace voradial
