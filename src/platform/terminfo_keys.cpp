// Each terminfo key capability with the PC key it stands for.
#include "platform/terminfo_keys.hpp"

#include <cstdint>
#include <string>

// term.h defines short macros (lines, columns, ...); it comes last.
#include <curses.h>
#include <term.h>

namespace voradial {
namespace {

struct KeyCapability {
  const char* name;
  std::uint8_t scan_code;
};

// The plain keys: their strings mean the same on every terminal, so the terminal's own
// string wins over a built-in reading of the same bytes.
constexpr KeyCapability kPlainKeys[] = {
    {"kcuu1", scan::kUp},     {"kcud1", scan::kDown},     {"kcub1", scan::kLeft},
    {"kcuf1", scan::kRight},  {"khome", scan::kHome},     {"kend", scan::kEnd},
    {"kpp", scan::kPageUp},   {"knp", scan::kPageDown},   {"kich1", scan::kInsert},
    {"kdch1", scan::kDelete}, {"kcbt", scan::kShiftTab},  {"kf1", scan::kF1},
    {"kf2", scan::kF2},       {"kf3", scan::kF3},         {"kf4", scan::kF4},
    {"kf5", scan::kF5},       {"kf6", scan::kF6},         {"kf7", scan::kF7},
    {"kf8", scan::kF8},       {"kf9", scan::kF9},         {"kf10", scan::kF10},
    {"kf11", scan::kF11},     {"kf12", scan::kF12},
};

// Keys with modifiers: terminals number kf13 and up differently (xterm counts Shift-F1
// as F13, rxvt Shift-F3), so these only fill in strings that make no key yet.
constexpr KeyCapability kModifiedKeys[] = {
    // Shift with F1 to F12 (xterm's numbering of kf13 and up)
    {"kf13", scan::kShiftF1},   {"kf14", scan::kShiftF2},   {"kf15", scan::kShiftF3},
    {"kf16", scan::kShiftF4},   {"kf17", scan::kShiftF5},   {"kf18", scan::kShiftF6},
    {"kf19", scan::kShiftF7},   {"kf20", scan::kShiftF8},   {"kf21", scan::kShiftF9},
    {"kf22", scan::kShiftF10},  {"kf23", scan::kShiftF11},  {"kf24", scan::kShiftF12},
    // Ctrl with F1 to F12
    {"kf25", scan::kCtrlF1},    {"kf26", scan::kCtrlF2},    {"kf27", scan::kCtrlF3},
    {"kf28", scan::kCtrlF4},    {"kf29", scan::kCtrlF5},    {"kf30", scan::kCtrlF6},
    {"kf31", scan::kCtrlF7},    {"kf32", scan::kCtrlF8},    {"kf33", scan::kCtrlF9},
    {"kf34", scan::kCtrlF10},   {"kf35", scan::kCtrlF11},   {"kf36", scan::kCtrlF12},
    // Alt with F1 to F12
    {"kf49", scan::kAltF1},     {"kf50", scan::kAltF2},     {"kf51", scan::kAltF3},
    {"kf52", scan::kAltF4},     {"kf53", scan::kAltF5},     {"kf54", scan::kAltF6},
    {"kf55", scan::kAltF7},     {"kf56", scan::kAltF8},     {"kf57", scan::kAltF9},
    {"kf58", scan::kAltF10},    {"kf59", scan::kAltF11},    {"kf60", scan::kAltF12},
    // Ctrl (5) and Alt (3) with the cursor block, as extended capabilities
    {"kLFT5", scan::kCtrlLeft}, {"kRIT5", scan::kCtrlRight},    {"kUP5", scan::kCtrlUp},
    {"kDN5", scan::kCtrlDown},  {"kHOM5", scan::kCtrlHome},     {"kEND5", scan::kCtrlEnd},
    {"kPRV5", scan::kCtrlPageUp}, {"kNXT5", scan::kCtrlPageDown}, {"kIC5", scan::kCtrlInsert},
    {"kDC5", scan::kCtrlDelete},
    {"kLFT3", scan::kAltLeft},  {"kRIT3", scan::kAltRight},     {"kUP3", scan::kAltUp},
    {"kDN3", scan::kAltDown},   {"kHOM3", scan::kAltHome},      {"kEND3", scan::kAltEnd},
    {"kPRV3", scan::kAltPageUp}, {"kNXT3", scan::kAltPageDown}, {"kIC3", scan::kAltInsert},
    {"kDC3", scan::kAltDelete},
};

// The capability's string, or empty when the terminal lacks it.
std::string CapabilityString(const char* name) {
  std::string writable(name);  // older curses headers take a non-const name
  char* value = tigetstr(writable.data());
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return std::string(value);
}

// Adds the string for the key unless the decoder reads it as that key already, or, when
// the string is not trusted, as any key at all.
void AddIfNew(KeyDecoder& decoder, const std::string& bytes, const Key& key, bool trusted) {
  if (bytes.empty()) return;
  KeyDecoder::Result known = decoder.Decode(bytes, true);
  if (known.kind == KeyDecoder::Result::Kind::kKey && known.length == bytes.size() &&
      (known.key == key || !trusted)) {
    return;
  }
  decoder.AddSequence(bytes, key);
}

}  // namespace

void AddTerminfoKeys(KeyDecoder& decoder) {
  for (const KeyCapability& capability : kPlainKeys) {
    AddIfNew(decoder, CapabilityString(capability.name), ScanKey(capability.scan_code), true);
  }
  for (const KeyCapability& capability : kModifiedKeys) {
    AddIfNew(decoder, CapabilityString(capability.name), ScanKey(capability.scan_code), false);
  }
  AddIfNew(decoder, CapabilityString("kbs"), CharacterKey(control::kBackspace), true);
  AddIfNew(decoder, CapabilityString("kent"), CharacterKey(control::kEnter), true);
}

}  // namespace voradial
