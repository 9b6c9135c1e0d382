// The masked entry field: "#" characters where a short code is typed, key by key.
#pragma once

#include "app/lookup_state.hpp"
#include "runtime/runtime.hpp"

namespace voradial {

enum class FieldOutcome { kEntered, kEscaped };

// Takes a code at the cursor in a field as `state.field.field_spec` says; the result is
// in `state.field.field_text`. Escape gives kEscaped: back to the main menu.
FieldOutcome RunEntryField(Runtime& runtime, LookupState& state);

}  // namespace voradial
