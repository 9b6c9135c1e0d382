/*
 * Reads a script from left to right and turns each plain character or braced name into exactly one
 * Key, in script order. A braced name is tried as a character code, a scan code and a function key
 * before it is looked up in a fixed table. A name that fits none of these throws
 * std::invalid_argument, so a misspelt key stops the test instead of typing something else.
 */
#include "key_script.hpp"

#include <map>
#include <stdexcept>
#include <string>

namespace voradial::testing {

namespace {

// The table is built on the first call and shared by later ones. Names match exactly, including
// case.
const std::map<std::string, Key, std::less<>>& NamedKeys() {
  static const std::map<std::string, Key, std::less<>> named = {
      {"Enter", CharacterKey(control::kEnter)},
      {"BS", CharacterKey(control::kBackspace)},
      {"Tab", CharacterKey(control::kTab)},
      {"Esc", CharacterKey(control::kEscape)},
      {"Nul", CharacterKey(control::kNul)},
      {"CtrlB", CharacterKey(control::kCtrlB)},
      {"CtrlC", CharacterKey(control::kCtrlC)},
      {"CtrlE", CharacterKey(control::kCtrlE)},
      {"CtrlF", CharacterKey(control::kCtrlF)},
      {"CtrlG", CharacterKey(control::kBell)},
      {"CtrlK", CharacterKey(control::kCtrlK)},
      {"CtrlL", CharacterKey(control::kCtrlL)},
      {"CtrlN", CharacterKey(control::kCtrlN)},
      {"CtrlR", CharacterKey(control::kCtrlR)},
      {"CtrlT", CharacterKey(control::kCtrlT)},
      {"CtrlU", CharacterKey(control::kCtrlU)},
      {"CtrlEnter", CharacterKey(control::kLineFeed)},
      {"CtrlBackslash", CharacterKey(control::kCtrlBackslash)},
      {"CtrlBracket", CharacterKey(control::kCtrlRightBracket)},
      {"CtrlCaret", CharacterKey(control::kCtrlCaret)},
      {"CtrlUnderscore", CharacterKey(control::kCtrlUnderscore)},
      {"CtrlBackspace", CharacterKey(control::kCtrlBackspace)},
      {"Break", ScanKey(scan::kCtrlBreak)},
      {"ShiftTab", ScanKey(scan::kShiftTab)},
      {"Left", ScanKey(scan::kLeft)},
      {"Right", ScanKey(scan::kRight)},
      {"Home", ScanKey(scan::kHome)},
      {"End", ScanKey(scan::kEnd)},
      {"Up", ScanKey(scan::kUp)},
      {"Down", ScanKey(scan::kDown)},
      {"PgUp", ScanKey(scan::kPageUp)},
      {"Ins", ScanKey(scan::kInsert)},
      {"Del", ScanKey(scan::kDelete)},
      {"CtrlLeft", ScanKey(scan::kCtrlLeft)},
      {"CtrlRight", ScanKey(scan::kCtrlRight)},
      {"CtrlEnd", ScanKey(scan::kCtrlEnd)},
      {"CtrlHome", ScanKey(scan::kCtrlHome)},
      {"CtrlPgDn", ScanKey(scan::kCtrlPageDown)},
  };
  return named;
}

}  // namespace

std::vector<Key> KeysOf(std::string_view script) {
  std::vector<Key> keys;
  for (std::size_t at = 0; at < script.size(); ++at) {
    // A closing brace outside a name is an ordinary character, but an opening brace always starts
    // a name, so that character itself has to be written as {#123}.
    if (script[at] != '{') {
      keys.push_back(Key(1, script[at]));
      continue;
    }
    const std::size_t close = script.find('}', at);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
    const std::string name(script.substr(at + 1, close - at - 1));
    // Leaves at on the closing brace, and the loop's own step then moves past it.
    at = close;
    // The length test leaves a lone # to the table, where it fails as an unknown name. The number
    // is decimal and has to fit a byte, 0 to 255.
    if (name.size() > 1 && name[0] == '#') {
      keys.push_back(CharacterKey(static_cast<std::uint8_t>(std::stoi(name.substr(1)))));
    } else if (name.size() > 1 && name[0] == 's') {
      // No name in the table starts with a small s, so this form hides none of them.
      keys.push_back(ScanKey(static_cast<std::uint8_t>(std::stoi(name.substr(1)))));
    } else if (name.size() > 1 && name.size() <= 3 && name[0] == 'F') {
      const int number = std::stoi(name.substr(1));
      // The check keeps the index inside kFunctionKeys: F1 takes element 0 and F12 element 11,
      // while F0 and F13 are refused.
      if (number < 1 || number > 12) throw std::invalid_argument("unknown key name " + name);
      keys.push_back(ScanKey(pc_key::kFunctionKeys[number - 1].plain));
    } else if (const auto found = NamedKeys().find(name); found != NamedKeys().end()) {
      keys.push_back(found->second);
    } else {
      throw std::invalid_argument("unknown key name " + name);
    }
  }
  return keys;
}

}  // namespace voradial::testing
