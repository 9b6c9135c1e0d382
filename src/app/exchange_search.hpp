// The exchange search: an area code and an exchange typed, the directory read until a
// line carries the exchange under that area code, the answer shown.
#pragma once

#include "app/lookup_state.hpp"
#include "runtime/runtime.hpp"

namespace voradial {

// Runs one search; returns when control goes back to the main menu.
void RunExchangeSearch(Runtime& runtime, LookupState& state);

}  // namespace voradial
