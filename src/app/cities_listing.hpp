// The reachable-cities listing: every city line's name, 24 to a page, and the count.
#pragma once

#include "app/lookup_state.hpp"
#include "runtime/runtime.hpp"

namespace voradial {

// Runs one listing from the cursor on; returns when control goes back to the main menu.
void RunCitiesListing(Runtime& runtime, LookupState& state);

}  // namespace voradial
