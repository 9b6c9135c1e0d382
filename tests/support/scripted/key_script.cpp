#include "key_script.hpp"

#include <map>
#include <stdexcept>
#include <string>

namespace voradial::testing {

namespace {

const std::map<std::string, Key, std::less<>>& NamedKeys() {
  static const std::map<std::string, Key, std::less<>> named = {
      {"Enter", CharacterKey(control::kEnter)},   {"BS", CharacterKey(control::kBackspace)},
      {"Tab", CharacterKey(control::kTab)},       {"Esc", CharacterKey(control::kEscape)},
      {"CtrlC", CharacterKey(control::kCtrlC)},   {"CtrlT", CharacterKey(control::kCtrlT)},
      {"CtrlR", CharacterKey(control::kCtrlR)},   {"CtrlU", CharacterKey(control::kCtrlU)},
      {"CtrlE", CharacterKey(control::kCtrlE)},   {"CtrlEnter", CharacterKey(control::kLineFeed)},
      {"CtrlG", CharacterKey(control::kBell)},    {"CtrlK", CharacterKey(control::kCtrlK)},
      {"Break", ScanKey(scan::kCtrlBreak)},       {"ShiftTab", ScanKey(scan::kShiftTab)},
      {"Left", ScanKey(scan::kLeft)},             {"Right", ScanKey(scan::kRight)},
      {"Home", ScanKey(scan::kHome)},             {"End", ScanKey(scan::kEnd)},
      {"Up", ScanKey(scan::kUp)},                 {"Down", ScanKey(scan::kDown)},
      {"Ins", ScanKey(scan::kInsert)},            {"Del", ScanKey(scan::kDelete)},
      {"F1", ScanKey(scan::kF1)},                 {"F10", ScanKey(scan::kF10)},
      {"F12", ScanKey(scan::kF12)},
  };
  return named;
}

}  // namespace

std::vector<Key> KeysOf(std::string_view script) {
  std::vector<Key> keys;
  for (std::size_t at = 0; at < script.size(); ++at) {
    if (script[at] != '{') {
      keys.push_back(Key(1, script[at]));
      continue;
    }
    const std::size_t close = script.find('}', at);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
    const std::string name(script.substr(at + 1, close - at - 1));
    at = close;
    if (name.size() > 1 && name[0] == '#') {
      keys.push_back(CharacterKey(static_cast<std::uint8_t>(std::stoi(name.substr(1)))));
    } else if (name.size() > 1 && name[0] == 's') {
      keys.push_back(ScanKey(static_cast<std::uint8_t>(std::stoi(name.substr(1)))));
    } else if (const auto found = NamedKeys().find(name); found != NamedKeys().end()) {
      keys.push_back(found->second);
    } else {
      throw std::invalid_argument("unknown key name " + name);
    }
  }
  return keys;
}

}  // namespace voradial::testing
