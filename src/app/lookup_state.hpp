// The application's program-wide values. They start empty or 0 and keep their values
// from one menu choice to the next.
#pragma once

#include "runtime/key.hpp"
#include "runtime/text.hpp"

namespace voradial {

struct EntryFieldState {
  float field_spec = 0;  // magnitude: the width; negative: restricted to the accepted set
  Text field_text;
  float field_row = 0;
  float field_column = 0;
  float echo_column = 0;
  float field_width = 0;
  Text accepted_characters;
  Key field_key;
};

struct LookupState {
  float choice = 0;
  // The exchange search.
  Text area_code;
  Text exchange;
  Text city_name;
  Text area_entry;
  // The listing.
  float page_line_counter = 0;
  float city_total = 0;
  EntryFieldState field;
};

}  // namespace voradial
