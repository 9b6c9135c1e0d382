// The key sequences of the common terminals, read as their parts: CSI (Esc "["), SS3
// (Esc "O"), the Linux console's function keys (Esc "[" "["), Esc before a character for
// Alt, UTF-8 characters, and plain bytes.
#include "platform/key_decoder.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/glyphs.hpp"

namespace voradial {
namespace {

using Result = KeyDecoder::Result;
using Kind = KeyDecoder::Result::Kind;

constexpr char kEscape = '\x1b';
constexpr std::size_t kLongestSequence = 256;  // a longer unfinished sequence is garbage

Result KeyOf(Key key, std::size_t length) { return Result{Kind::kKey, std::move(key), length}; }
Result Swallow(std::size_t length) { return Result{Kind::kSwallowed, Key(), length}; }
Result NeedMore() { return Result{Kind::kNeedMore, Key(), 0}; }
Result EscapeKey() { return KeyOf(CharacterKey(27), 1); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// The modifier keys held, from the xterm parameter (1 + shift 1, alt 2, ctrl 4, meta 8).
struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

Modifiers ModifiersOf(int parameter) {
  Modifiers held;
  if (parameter < 2) return held;
  int bits = parameter - 1;
  held.shift = (bits & 1) != 0;
  held.alt = (bits & (2 | 8)) != 0;
  held.ctrl = (bits & 4) != 0;
  return held;
}

// A key of the cursor block: its scan code alone, with Ctrl and with Alt.
struct CursorKey {
  std::uint8_t plain;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

constexpr CursorKey kHomeKey{scan::kHome, scan::kCtrlHome, 151};
constexpr CursorKey kUpKey{scan::kUp, 141, 152};
constexpr CursorKey kPageUpKey{scan::kPageUp, scan::kCtrlPageUp, 153};
constexpr CursorKey kLeftKey{scan::kLeft, scan::kCtrlLeft, 155};
constexpr CursorKey kRightKey{scan::kRight, scan::kCtrlRight, 157};
constexpr CursorKey kEndKey{scan::kEnd, scan::kCtrlEnd, 159};
constexpr CursorKey kDownKey{scan::kDown, 145, 160};
constexpr CursorKey kPageDownKey{scan::kPageDown, scan::kCtrlPageDown, 161};
constexpr CursorKey kInsertKey{scan::kInsert, 146, 162};
constexpr CursorKey kDeleteKey{scan::kDelete, 147, 163};

Key CursorKeyWith(const CursorKey& key, Modifiers held) {
  return ScanKey(held.ctrl ? key.ctrl : held.alt ? key.alt : key.plain);
}

// Function key 1 to 12 with the modifiers held; Alt counts before Ctrl before Shift.
Key FunctionKey(int number, Modifiers held) {
  auto offset = static_cast<std::uint8_t>(number - 1);
  if (number <= 10) {
    if (held.alt) return ScanKey(static_cast<std::uint8_t>(104 + offset));
    if (held.ctrl) return ScanKey(static_cast<std::uint8_t>(94 + offset));
    if (held.shift) return ScanKey(static_cast<std::uint8_t>(84 + offset));
    return ScanKey(static_cast<std::uint8_t>(scan::kF1 + offset));
  }
  auto twelve = static_cast<std::uint8_t>(number - 11);  // 0 for F11, 1 for F12
  if (held.alt) return ScanKey(static_cast<std::uint8_t>(139 + twelve));
  if (held.ctrl) return ScanKey(static_cast<std::uint8_t>(137 + twelve));
  if (held.shift) return ScanKey(static_cast<std::uint8_t>(135 + twelve));
  return ScanKey(static_cast<std::uint8_t>(scan::kF11 + twelve));
}

// The extended code of Alt with a character key, where the PC has one.
std::optional<std::uint8_t> AltCodeOf(unsigned char c) {
  static constexpr std::string_view kLetterRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr std::uint8_t kRowStarts[] = {16, 30, 44};
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  for (std::size_t row = 0; row < 3; ++row) {
    std::size_t at = kLetterRows[row].find(static_cast<char>(c));
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(kRowStarts[row] + at);
  }
  if (c >= '1' && c <= '9') return static_cast<std::uint8_t>(120 + (c - '1'));
  switch (c) {
    case '0': return 129;
    case '-': return 130;
    case '=': return 131;
    case ']': return 27;
    case ';': return 39;
    case '\'': return 40;
    case '`': return 41;
    case '\\': return 43;
    case ',': return 51;
    case '.': return 52;
    case '/': return 53;
    case '\r': return 28;        // Alt-Enter
    case 8: case 127: return 14;  // Alt-Backspace
    case '\t': return scan::kShiftTab;  // the Linux console's Shift-Tab
    default: return std::nullopt;
  }
}

// The numbers of a parameter string such as "1;5"; -1 for an empty one. Empty when the
// string holds anything but digits and semicolons.
std::optional<std::vector<int>> ParametersOf(std::string_view text) {
  std::vector<int> numbers{-1};
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(-1);
    } else if (IsDigit(c)) {
      int& number = numbers.back();
      number = std::min((number < 0 ? 0 : number) * 10 + (c - '0'), 100000);
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

int ParameterAt(const std::vector<int>& numbers, std::size_t index, int absent) {
  return index < numbers.size() && numbers[index] >= 0 ? numbers[index] : absent;
}

// The key of a tilde-style sequence "Esc [ n ~" (and rxvt's "^", "$", "@" endings).
std::optional<Key> TildeKey(int number, Modifiers held) {
  switch (number) {
    case 1: case 7: return CursorKeyWith(kHomeKey, held);
    case 2: return CursorKeyWith(kInsertKey, held);
    case 3: return CursorKeyWith(kDeleteKey, held);
    case 4: case 8: return CursorKeyWith(kEndKey, held);
    case 5: return CursorKeyWith(kPageUpKey, held);
    case 6: return CursorKeyWith(kPageDownKey, held);
    case 23: return FunctionKey(11, held);
    case 24: return FunctionKey(12, held);
    default: break;
  }
  if (number >= 11 && number <= 15) return FunctionKey(number - 10, held);
  if (number >= 17 && number <= 21) return FunctionKey(number - 11, held);
  // rxvt's shifted function keys 3 to 10.
  static constexpr int kShifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 8; ++i) {
    if (kShifted[i] == number) {
      held.shift = true;
      return FunctionKey(3 + i, held);
    }
  }
  return std::nullopt;
}

// The arrows, Home and End by the final letter that both CSI and SS3 forms end with.
std::optional<Key> CursorKeyOfFinal(char final, Modifiers held) {
  switch (final) {
    case 'A': return CursorKeyWith(kUpKey, held);
    case 'B': return CursorKeyWith(kDownKey, held);
    case 'C': return CursorKeyWith(kRightKey, held);
    case 'D': return CursorKeyWith(kLeftKey, held);
    case 'H': return CursorKeyWith(kHomeKey, held);
    case 'F': return CursorKeyWith(kEndKey, held);
    default: return std::nullopt;
  }
}

// The key of a complete CSI sequence: body is what stands between "Esc [" and final.
std::optional<Key> CsiKey(std::string_view body, char final) {
  auto numbers = ParametersOf(body);  // private markers and intermediates make no key
  if (!numbers) return std::nullopt;
  Modifiers held = ModifiersOf(ParameterAt(*numbers, 1, 1));
  if (auto key = CursorKeyOfFinal(final, held)) return key;
  switch (final) {
    case 'P': case 'Q': case 'R': case 'S':
      // Any first number but 1 is a report (a cursor position), no key.
      if (ParameterAt(*numbers, 0, 1) != 1) return std::nullopt;
      return FunctionKey(final - 'P' + 1, held);
    case 'Z': return ScanKey(scan::kShiftTab);
    case 'a': return ScanKey(scan::kUp);  // rxvt's shifted arrows
    case 'b': return ScanKey(scan::kDown);
    case 'c': return ScanKey(scan::kRight);
    case 'd': return ScanKey(scan::kLeft);
    case '~': return TildeKey(ParameterAt(*numbers, 0, -1), held);
    case '^': return TildeKey(ParameterAt(*numbers, 0, -1), Modifiers{false, false, true});
    case '$': return TildeKey(ParameterAt(*numbers, 0, -1), Modifiers{true, false, false});
    case '@': return TildeKey(ParameterAt(*numbers, 0, -1), Modifiers{true, false, true});
    default: return std::nullopt;
  }
}

// The key of a complete SS3 sequence "Esc O" digits final.
std::optional<Key> Ss3Key(std::string_view body, char final) {
  auto numbers = ParametersOf(body);
  if (!numbers) return std::nullopt;
  Modifiers held = ModifiersOf(numbers->back() < 0 ? 1 : numbers->back());
  if (auto key = CursorKeyOfFinal(final, held)) return key;
  switch (final) {
    case 'P': case 'Q': case 'R': case 'S': return FunctionKey(final - 'P' + 1, held);
    case 'a': return ScanKey(kUpKey.ctrl);  // rxvt's Ctrl with the arrows
    case 'b': return ScanKey(kDownKey.ctrl);
    case 'c': return ScanKey(kRightKey.ctrl);
    case 'd': return ScanKey(kLeftKey.ctrl);
    case 'M': return CharacterKey(13);  // the keypad in application mode
    case 'I': return CharacterKey(9);
    case 'X': return CharacterKey('=');
    default: break;
  }
  if (final >= 'j' && final <= 'y') {
    static constexpr std::string_view kKeypad = "*+,-./0123456789";
    return CharacterKey(Byte(kKeypad[static_cast<std::size_t>(final - 'j')]));
  }
  return std::nullopt;
}

Result Resolved(std::optional<Key> key, std::size_t length) {
  return key ? KeyOf(std::move(*key), length) : Swallow(length);
}

// "Esc [" and what follows.
Result DecodeCsi(std::string_view bytes, bool expired) {
  if (bytes.size() == 2) return expired ? EscapeKey() : NeedMore();
  if (bytes[2] == '[') {  // the Linux console's F1 to F5
    if (bytes.size() == 3) return expired ? Swallow(3) : NeedMore();
    char letter = bytes[3];
    if (letter >= 'A' && letter <= 'E') return KeyOf(FunctionKey(letter - 'A' + 1, {}), 4);
    return Swallow(4);
  }
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    unsigned char c = Byte(bytes[i]);
    bool rxvt_dollar = c == '$' && IsDigit(bytes[i - 1]);
    if (c >= 0x40 && c <= 0x7E) {
      return Resolved(CsiKey(bytes.substr(2, i - 2), static_cast<char>(c)), i + 1);
    }
    if (rxvt_dollar) return Resolved(CsiKey(bytes.substr(2, i - 2), '$'), i + 1);
    if (c >= 0x20 && c <= 0x3F) continue;  // parameters and intermediates
    return Swallow(i);  // a byte that cannot stand in a sequence breaks it off
  }
  return expired || bytes.size() >= kLongestSequence ? Swallow(bytes.size()) : NeedMore();
}

// "Esc O" and what follows.
Result DecodeSs3(std::string_view bytes, bool expired) {
  if (bytes.size() == 2) return expired ? EscapeKey() : NeedMore();
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (IsDigit(c) || c == ';') continue;
    if (Byte(c) >= 0x40 && Byte(c) <= 0x7E) {
      return Resolved(Ss3Key(bytes.substr(2, i - 2), c), i + 1);
    }
    return Swallow(i);
  }
  return expired || bytes.size() >= kLongestSequence ? Swallow(bytes.size()) : NeedMore();
}

// A plain byte below 128.
Key ByteKey(unsigned char c) {
  if (c == 0) return ScanKey(3);          // Ctrl-@ is Ctrl-2 on the PC
  if (c == 127) return CharacterKey(8);   // the Backspace key
  return CharacterKey(c);
}

}  // namespace

KeyDecoder::KeyDecoder(bool utf8) : utf8_(utf8) {}

void KeyDecoder::AddSequence(std::string_view bytes, Key key) {
  if (bytes.empty()) return;
  for (auto& entry : added_) {
    if (entry.first == bytes) {
      entry.second = std::move(key);
      return;
    }
  }
  added_.emplace_back(std::string(bytes), std::move(key));
  std::stable_sort(added_.begin(), added_.end(), [](const auto& a, const auto& b) {
    return a.first.size() > b.first.size();
  });
}

KeyDecoder::Result KeyDecoder::Decode(std::string_view bytes, bool expired) const {
  if (bytes.empty()) return NeedMore();
  if (!expired) {
    for (const auto& [sequence, key] : added_) {
      if (sequence.size() > bytes.size() && sequence.compare(0, bytes.size(), bytes) == 0) {
        return NeedMore();
      }
    }
  }
  for (const auto& [sequence, key] : added_) {
    if (bytes.substr(0, sequence.size()) == sequence) return KeyOf(key, sequence.size());
  }
  unsigned char first = Byte(bytes[0]);
  if (first == Byte(kEscape)) return DecodeEscape(bytes, expired);
  if (first < 0x80) return KeyOf(ByteKey(first), 1);
  if (!utf8_) return KeyOf(CharacterKey(first), 1);
  return DecodeUtf8(bytes, expired);
}

KeyDecoder::Result KeyDecoder::DecodeEscape(std::string_view bytes, bool expired) const {
  if (bytes.size() == 1) return expired ? EscapeKey() : NeedMore();
  char second = bytes[1];
  if (second == '[') return DecodeCsi(bytes, expired);
  if (second == 'O') return DecodeSs3(bytes, expired);
  if (auto alt = AltCodeOf(Byte(second))) return KeyOf(ScanKey(*alt), 2);
  return EscapeKey();  // Esc, then the next byte as a key of its own
}

KeyDecoder::Result KeyDecoder::DecodeUtf8(std::string_view bytes, bool expired) const {
  unsigned char lead = Byte(bytes[0]);
  std::size_t length;
  char32_t code_point;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0Fu;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07u;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return Swallow(1);  // a stray continuation byte or a byte that never leads
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return expired ? Swallow(bytes.size()) : NeedMore();
    unsigned char next = Byte(bytes[i]);
    unsigned char lowest = i == 1 ? low : 0x80;
    unsigned char highest = i == 1 ? high : 0xBF;
    if (next < lowest || next > highest) return Swallow(i);
    code_point = (code_point << 6) | (next & 0x3Fu);
  }
  // Only the upper half: a typed character never turns into a control key.
  auto code = CodeOfGlyph(code_point);
  if (code && *code >= 128) return KeyOf(CharacterKey(*code), length);
  return Swallow(length);
}

void KeyDecoder::DecodeInto(std::string& pending, std::vector<Key>& keys, bool expired) const {
  std::string_view rest(pending);
  std::size_t used = 0;
  while (used < pending.size()) {
    Result result = Decode(rest.substr(used), expired);
    if (result.kind == Kind::kNeedMore) break;
    if (result.kind == Kind::kKey) keys.push_back(std::move(result.key));
    used += std::max<std::size_t>(result.length, 1);
  }
  pending.erase(0, used);
}

}  // namespace voradial
