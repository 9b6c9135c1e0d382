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
    {"kcuu1", scan::kUp},        {"kcud1", scan::kDown},      {"kcub1", scan::kLeft},
    {"kcuf1", scan::kRight},     {"khome", scan::kHome},      {"kend", scan::kEnd},
    {"kpp", scan::kPageUp},      {"knp", scan::kPageDown},    {"kich1", scan::kInsert},
    {"kdch1", scan::kDelete},    {"kcbt", scan::kShiftTab},
    {"kf1", 59},  {"kf2", 60},  {"kf3", 61},  {"kf4", 62},  {"kf5", 63},  {"kf6", 64},
    {"kf7", 65},  {"kf8", 66},  {"kf9", 67},  {"kf10", 68}, {"kf11", 133}, {"kf12", 134},
};

// Keys with modifiers: terminals number kf13 and up differently (xterm counts Shift-F1
// as F13, rxvt Shift-F3), so these only fill in strings that make no key yet.
constexpr KeyCapability kModifiedKeys[] = {
    // Shift with F1 to F12 (xterm's numbering of kf13 and up)
    {"kf13", 84}, {"kf14", 85}, {"kf15", 86}, {"kf16", 87}, {"kf17", 88}, {"kf18", 89},
    {"kf19", 90}, {"kf20", 91}, {"kf21", 92}, {"kf22", 93}, {"kf23", 135}, {"kf24", 136},
    // Ctrl with F1 to F12
    {"kf25", 94}, {"kf26", 95}, {"kf27", 96}, {"kf28", 97}, {"kf29", 98}, {"kf30", 99},
    {"kf31", 100}, {"kf32", 101}, {"kf33", 102}, {"kf34", 103}, {"kf35", 137}, {"kf36", 138},
    // Alt with F1 to F12
    {"kf49", 104}, {"kf50", 105}, {"kf51", 106}, {"kf52", 107}, {"kf53", 108}, {"kf54", 109},
    {"kf55", 110}, {"kf56", 111}, {"kf57", 112}, {"kf58", 113}, {"kf59", 139}, {"kf60", 140},
    // Ctrl (5) and Alt (3) with the cursor block, as extended capabilities
    {"kLFT5", scan::kCtrlLeft},  {"kRIT5", scan::kCtrlRight},   {"kUP5", 141},
    {"kDN5", 145},               {"kHOM5", scan::kCtrlHome},    {"kEND5", scan::kCtrlEnd},
    {"kPRV5", scan::kCtrlPageUp}, {"kNXT5", scan::kCtrlPageDown}, {"kIC5", 146},
    {"kDC5", 147},
    {"kLFT3", 155}, {"kRIT3", 157}, {"kUP3", 152}, {"kDN3", 160}, {"kHOM3", 151},
    {"kEND3", 159}, {"kPRV3", 153}, {"kNXT3", 161}, {"kIC3", 162}, {"kDC3", 163},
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
  AddIfNew(decoder, CapabilityString("kbs"), CharacterKey(8), true);
  AddIfNew(decoder, CapabilityString("kent"), CharacterKey(13), true);
}

}  // namespace voradial
