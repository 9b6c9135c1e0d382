// Keys as the keyboard delivers them: empty, one character, or the character 0 and a
// scan code for a key without a character.
#pragma once

#include <cstdint>

#include "runtime/control_codes.hpp"
#include "runtime/scan_codes.hpp"
#include "runtime/text.hpp"

namespace voradial {

using Key = Text;

// The key of a character code.
inline Key CharacterKey(std::uint8_t code) { return Key(1, static_cast<char>(code)); }
// The key of a key without a character.
inline Key ScanKey(std::uint8_t scan_code) {
  Key key(2, '\0');
  key[1] = static_cast<char>(scan_code);
  return key;
}
inline bool IsScanKey(const Key& key) { return key.size() == 2; }
inline std::uint8_t KeyCode(const Key& key) {
  return static_cast<std::uint8_t>(key.size() == 2 ? key[1] : key[0]);
}

}  // namespace voradial
