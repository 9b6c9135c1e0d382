// The control codes: the character codes below 32, and 127, by the key of the PC keyboard
// that delivers them. The text screen carries some of them out when they are written; the
// comments say what each does there.
#pragma once

#include <cstdint>

namespace voradial::control {

inline constexpr std::uint8_t kNul = 0;  // no key delivers it; a byte of redirected input
inline constexpr std::uint8_t kCtrlB = 2;
inline constexpr std::uint8_t kCtrlC = 3;
inline constexpr std::uint8_t kCtrlE = 5;
inline constexpr std::uint8_t kCtrlF = 6;
inline constexpr std::uint8_t kBell = 7;       // Ctrl-G; the screen sounds the bell
inline constexpr std::uint8_t kBackspace = 8;  // Ctrl-H
inline constexpr std::uint8_t kTab = 9;        // Ctrl-I; the screen runs to the next tab stop
inline constexpr std::uint8_t kLineFeed = 10;  // Ctrl-Enter, Ctrl-J; the screen ends the line
inline constexpr std::uint8_t kCtrlK = 11;     // the screen puts the cursor at row 1, column 1
inline constexpr std::uint8_t kCtrlL = 12;     // the screen is cleared
inline constexpr std::uint8_t kEnter = 13;     // Ctrl-M; the screen ends the line
inline constexpr std::uint8_t kCtrlN = 14;
inline constexpr std::uint8_t kCtrlR = 18;
inline constexpr std::uint8_t kCtrlT = 20;
inline constexpr std::uint8_t kCtrlU = 21;
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kCtrlBackslash = 28;     // the screen's cursor goes right
inline constexpr std::uint8_t kCtrlRightBracket = 29;  // the screen's cursor goes left
inline constexpr std::uint8_t kCtrlCaret = 30;         // the screen's cursor goes up
inline constexpr std::uint8_t kCtrlUnderscore = 31;    // the screen's cursor goes down
// Ctrl-Backspace; also the byte that many terminals send for the Backspace key. On the
// screen it is a printable character, the house.
inline constexpr std::uint8_t kCtrlBackspace = 127;

// The blank, the first code that is no control code: from here on (127 included) every
// code is a printable character of the line editor.
inline constexpr std::uint8_t kBlank = 32;

}  // namespace voradial::control
