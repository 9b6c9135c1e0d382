// Every terminal capability the program uses, in one table: its terminfo name, its type,
// the plain ANSI sequence that stands in for it and when, and the key it gives.
// TerminalCaps reads the table's capabilities from terminfo; the key table of the decoder
// is filled from its key rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "runtime/control_codes.hpp"
#include "runtime/scan_codes.hpp"

namespace voradial {

// The capabilities the renderer sends, each the index of its row in the table. The key
// rows follow them; they are only ever gone through in order.
enum class Capability : std::uint8_t {
  // With parameters: rows and columns from 0, counts, colours.
  kCursorAddress,
  kColumnAddress,
  kRowAddress,
  kParmRight,
  kParmLeft,
  kScrollRegion,
  kSetForeground,
  kSetBackground,
  kSetShape,
  // Plain sequences.
  kNormalShape,
  kCursorInvisible,
  kCursorNormal,
  kAutowrapOff,
  kAutowrapOn,
  kBlink,
  kBold,
  kResetAttributes,
  kBell,
  kEraseLine,
  kSaveCursor,
  kRestoreCursor,
  kCarriageReturn,
  kCursorDown,  // one row down; only a plain line feed is used
  kCursorLeft,
  kScrollForward,  // one row down, scrolling the whole screen up at its bottom
  kClear,
  kFirstKey,  // not a capability: the index of the first key row
};

enum class CapabilityType : std::uint8_t {
  kParametrised,  // a sequence with parameters, filled in before it is sent
  kPlain,         // a sequence sent as it is, its padding delays left out
  kKey,           // the bytes of a key that mean the same on every terminal: they win
                  // over a built-in reading of the same bytes
  kModifiedKey,   // the bytes of a key with Shift, Ctrl or Alt, numbered differently
                  // from terminal to terminal: they only fill in bytes that make no key
};

// When the row's ANSI sequence stands in for the terminal's own.
enum class AnsiFallback : std::uint8_t {
  kNever,
  kUnknownTerminal,  // for a terminal that terminfo does not know
  kAlways,           // whenever the terminal has no such sequence
};

// A key as the decoder gives it: a character code, or a scan code of a key without one.
struct GivenKey {
  bool scan = false;
  std::uint8_t code = 0;
};

struct CapabilityRow {
  Capability index;  // kFirstKey for every key row
  const char* name;  // the terminfo name
  CapabilityType type;
  const char* ansi;  // the ANSI sequence that stands in, or null
  AnsiFallback fallback;
  GivenKey key;  // for the key rows
};

namespace capability_rows {

constexpr CapabilityRow Parametrised(Capability index, const char* name, const char* ansi,
                                     AnsiFallback fallback) {
  return {index, name, CapabilityType::kParametrised, ansi, fallback, {}};
}
constexpr CapabilityRow Plain(Capability index, const char* name, const char* ansi,
                              AnsiFallback fallback) {
  return {index, name, CapabilityType::kPlain, ansi, fallback, {}};
}
constexpr CapabilityRow ScanKeyRow(const char* name, std::uint8_t scan_code) {
  return {Capability::kFirstKey, name, CapabilityType::kKey, nullptr, AnsiFallback::kNever,
          {true, scan_code}};
}
constexpr CapabilityRow CharacterKeyRow(const char* name, std::uint8_t code) {
  return {Capability::kFirstKey, name,         CapabilityType::kKey, nullptr,
          AnsiFallback::kNever,  {false, code}};
}
constexpr CapabilityRow ModifiedKeyRow(const char* name, std::uint8_t scan_code) {
  return {Capability::kFirstKey, name, CapabilityType::kModifiedKey, nullptr, AnsiFallback::kNever,
          {true, scan_code}};
}

using enum Capability;
constexpr AnsiFallback kNever = AnsiFallback::kNever;
constexpr AnsiFallback kUnknown = AnsiFallback::kUnknownTerminal;
constexpr AnsiFallback kAlways = AnsiFallback::kAlways;

// The key rows are added to the decoder in this order: the plain keys first, so that a
// modified key's string never takes the bytes of a plain one.
inline constexpr CapabilityRow kTable[] = {
    Parametrised(kCursorAddress, "cup", "\033[%i%p1%d;%p2%dH", kAlways),
    Parametrised(kColumnAddress, "hpa", nullptr, kNever),
    Parametrised(kRowAddress, "vpa", nullptr, kNever),
    Parametrised(kParmRight, "cuf", "\033[%p1%dC", kUnknown),
    Parametrised(kParmLeft, "cub", "\033[%p1%dD", kUnknown),
    Parametrised(kScrollRegion, "csr", "\033[%i%p1%d;%p2%dr", kUnknown),
    Parametrised(kSetForeground, "setaf", "\033[3%p1%dm", kUnknown),
    Parametrised(kSetBackground, "setab", "\033[4%p1%dm", kUnknown),
    // The cursor shapes differ by the kind of terminal (TerminalCaps settles them).
    Parametrised(kSetShape, "Ss", nullptr, kNever),
    Plain(kNormalShape, "Se", nullptr, kNever),
    Plain(kCursorInvisible, "civis", "\033[?25l", kUnknown),
    Plain(kCursorNormal, "cnorm", "\033[?25h", kUnknown),
    Plain(kAutowrapOff, "rmam", "\033[?7l", kAlways),
    Plain(kAutowrapOn, "smam", "\033[?7h", kAlways),
    Plain(kBlink, "blink", "\033[5m", kUnknown),
    Plain(kBold, "bold", "\033[1m", kUnknown),
    Plain(kResetAttributes, "sgr0", "\033[m", kUnknown),
    Plain(kBell, "bel", "\a", kUnknown),
    Plain(kEraseLine, "el", "\033[K", kUnknown),
    Plain(kSaveCursor, "sc", "\0337", kUnknown),
    Plain(kRestoreCursor, "rc", "\0338", kUnknown),
    Plain(kCarriageReturn, "cr", "\r", kAlways),
    Plain(kCursorDown, "cud1", "\n", kUnknown),
    Plain(kCursorLeft, "cub1", "\b", kUnknown),
    Plain(kScrollForward, "ind", "\n", kAlways),
    Plain(kClear, "clear", "\033[H\033[2J", kAlways),

    // The plain keys.
    ScanKeyRow("kcuu1", scan::kUp),
    ScanKeyRow("kcud1", scan::kDown),
    ScanKeyRow("kcub1", scan::kLeft),
    ScanKeyRow("kcuf1", scan::kRight),
    ScanKeyRow("khome", scan::kHome),
    ScanKeyRow("kend", scan::kEnd),
    ScanKeyRow("kpp", scan::kPageUp),
    ScanKeyRow("knp", scan::kPageDown),
    ScanKeyRow("kich1", scan::kInsert),
    ScanKeyRow("kdch1", scan::kDelete),
    ScanKeyRow("kcbt", scan::kShiftTab),
    ScanKeyRow("kf1", scan::kF1),
    ScanKeyRow("kf2", scan::kF2),
    ScanKeyRow("kf3", scan::kF3),
    ScanKeyRow("kf4", scan::kF4),
    ScanKeyRow("kf5", scan::kF5),
    ScanKeyRow("kf6", scan::kF6),
    ScanKeyRow("kf7", scan::kF7),
    ScanKeyRow("kf8", scan::kF8),
    ScanKeyRow("kf9", scan::kF9),
    ScanKeyRow("kf10", scan::kF10),
    ScanKeyRow("kf11", scan::kF11),
    ScanKeyRow("kf12", scan::kF12),

    // Shift with F1 to F12, in xterm's numbering: terminals number kf13 and up
    // differently (xterm counts Shift-F1 as F13, rxvt Shift-F3).
    ModifiedKeyRow("kf13", scan::kShiftF1),
    ModifiedKeyRow("kf14", scan::kShiftF2),
    ModifiedKeyRow("kf15", scan::kShiftF3),
    ModifiedKeyRow("kf16", scan::kShiftF4),
    ModifiedKeyRow("kf17", scan::kShiftF5),
    ModifiedKeyRow("kf18", scan::kShiftF6),
    ModifiedKeyRow("kf19", scan::kShiftF7),
    ModifiedKeyRow("kf20", scan::kShiftF8),
    ModifiedKeyRow("kf21", scan::kShiftF9),
    ModifiedKeyRow("kf22", scan::kShiftF10),
    ModifiedKeyRow("kf23", scan::kShiftF11),
    ModifiedKeyRow("kf24", scan::kShiftF12),
    // Ctrl with F1 to F12.
    ModifiedKeyRow("kf25", scan::kCtrlF1),
    ModifiedKeyRow("kf26", scan::kCtrlF2),
    ModifiedKeyRow("kf27", scan::kCtrlF3),
    ModifiedKeyRow("kf28", scan::kCtrlF4),
    ModifiedKeyRow("kf29", scan::kCtrlF5),
    ModifiedKeyRow("kf30", scan::kCtrlF6),
    ModifiedKeyRow("kf31", scan::kCtrlF7),
    ModifiedKeyRow("kf32", scan::kCtrlF8),
    ModifiedKeyRow("kf33", scan::kCtrlF9),
    ModifiedKeyRow("kf34", scan::kCtrlF10),
    ModifiedKeyRow("kf35", scan::kCtrlF11),
    ModifiedKeyRow("kf36", scan::kCtrlF12),
    // Alt with F1 to F12.
    ModifiedKeyRow("kf49", scan::kAltF1),
    ModifiedKeyRow("kf50", scan::kAltF2),
    ModifiedKeyRow("kf51", scan::kAltF3),
    ModifiedKeyRow("kf52", scan::kAltF4),
    ModifiedKeyRow("kf53", scan::kAltF5),
    ModifiedKeyRow("kf54", scan::kAltF6),
    ModifiedKeyRow("kf55", scan::kAltF7),
    ModifiedKeyRow("kf56", scan::kAltF8),
    ModifiedKeyRow("kf57", scan::kAltF9),
    ModifiedKeyRow("kf58", scan::kAltF10),
    ModifiedKeyRow("kf59", scan::kAltF11),
    ModifiedKeyRow("kf60", scan::kAltF12),
    // Ctrl (5) and Alt (3) with the cursor block, as extended capabilities.
    ModifiedKeyRow("kLFT5", scan::kCtrlLeft),
    ModifiedKeyRow("kRIT5", scan::kCtrlRight),
    ModifiedKeyRow("kUP5", scan::kCtrlUp),
    ModifiedKeyRow("kDN5", scan::kCtrlDown),
    ModifiedKeyRow("kHOM5", scan::kCtrlHome),
    ModifiedKeyRow("kEND5", scan::kCtrlEnd),
    ModifiedKeyRow("kPRV5", scan::kCtrlPageUp),
    ModifiedKeyRow("kNXT5", scan::kCtrlPageDown),
    ModifiedKeyRow("kIC5", scan::kCtrlInsert),
    ModifiedKeyRow("kDC5", scan::kCtrlDelete),
    ModifiedKeyRow("kLFT3", scan::kAltLeft),
    ModifiedKeyRow("kRIT3", scan::kAltRight),
    ModifiedKeyRow("kUP3", scan::kAltUp),
    ModifiedKeyRow("kDN3", scan::kAltDown),
    ModifiedKeyRow("kHOM3", scan::kAltHome),
    ModifiedKeyRow("kEND3", scan::kAltEnd),
    ModifiedKeyRow("kPRV3", scan::kAltPageUp),
    ModifiedKeyRow("kNXT3", scan::kAltPageDown),
    ModifiedKeyRow("kIC3", scan::kAltInsert),
    ModifiedKeyRow("kDC3", scan::kAltDelete),

    // The keys of a character.
    CharacterKeyRow("kbs", control::kBackspace),
    CharacterKeyRow("kent", control::kEnter),
};

// Each capability stands at its own index, and only key rows follow them.
constexpr bool RowsStandAtTheirIndex() {
  constexpr auto kFirst = static_cast<std::size_t>(kFirstKey);
  for (std::size_t i = 0; i < std::size(kTable); ++i) {
    const bool key_row =
        kTable[i].type == CapabilityType::kKey || kTable[i].type == CapabilityType::kModifiedKey;
    if (key_row != (i >= kFirst)) return false;
    if (!key_row && static_cast<std::size_t>(kTable[i].index) != i) return false;
    if (key_row && kTable[i].index != kFirstKey) return false;
    if ((kTable[i].ansi == nullptr) != (kTable[i].fallback == kNever)) return false;
  }
  return true;
}
static_assert(RowsStandAtTheirIndex());

}  // namespace capability_rows

inline constexpr auto& kTerminalCapabilities = capability_rows::kTable;
inline constexpr std::size_t kCapabilityCount = std::size(kTerminalCapabilities);

}  // namespace voradial
