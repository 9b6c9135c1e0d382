// Keys written compactly for tests: a plain character is its own key, a name in braces a
// named key ({Enter}, {Left}, {CtrlLeft}, {F1} to {F12}), {#N} the character of code N, {sN} the
// key without a character of scan code N.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/key.hpp"

namespace voradial::testing {

std::vector<Key> KeysOf(std::string_view script);

}  // namespace voradial::testing
