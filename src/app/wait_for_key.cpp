/*
 * Holds the caller in a polling loop until a key arrives.
 */
#include "app/wait_for_key.hpp"

namespace voradial {

void WaitForKey(Runtime& runtime, LookupState& state) {
  while (runtime.PollKey().empty()) {
  }
  state.page_line_counter = 0;
}

}  // namespace voradial
