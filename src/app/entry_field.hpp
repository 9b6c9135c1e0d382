// The masked entry field: "#" characters where a short code is typed, key by key.
#pragma once

#include <string_view>

#include "app/lookup_state.hpp"
#include "directory/code_characters.hpp"
#include "runtime/runtime.hpp"

namespace voradial {

// The characters that a restricted field takes, besides Backspace and Enter: those of an
// area code or an exchange.
inline constexpr std::string_view kFieldCharacters = kCodeCharacters;

// Whether a restricted field of the width can give this text: at most `width`
// characters, each one of kFieldCharacters (none at all is Enter on an empty field).
bool RestrictedFieldCanGive(std::string_view text, int width);

enum class FieldOutcome { kEntered, kEscaped };

// Takes a code at the cursor in a field as `state.field.field_spec` says; the result is
// in `state.field.field_text`. Escape gives kEscaped: back to the main menu.
FieldOutcome RunEntryField(Runtime& runtime, LookupState& state);

}  // namespace voradial
