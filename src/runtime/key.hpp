// Keys as the keyboard delivers them: empty, one character, or the character 0 and a
// scan code for a key without a character.
#pragma once

#include <cstdint>

#include "runtime/text.hpp"

namespace voradial {

using Key = Text;

// Scan codes of keys without a character.
namespace scan {
inline constexpr std::uint8_t kCtrlBreak = 0;
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;  // F1 to F10 are 59 to 68
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPageDown = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
inline constexpr std::uint8_t kCtrlPageUp = 132;
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
}  // namespace scan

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
