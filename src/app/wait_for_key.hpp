// The pause of the search and the listing: any key goes on.
#pragma once

#include "app/lookup_state.hpp"
#include "runtime/runtime.hpp"

namespace voradial {

// Polls until a key comes, drops it, and starts a new page of the listing.
void WaitForKey(Runtime& runtime, LookupState& state);

}  // namespace voradial
