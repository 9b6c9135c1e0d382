// The key sequences of the common terminals, read as their parts: CSI (Esc "["), SS3
// (Esc "O"), the Linux console's function keys (Esc "[" "["), Esc before a character for
// Alt, UTF-8 characters, and plain bytes.
#include "platform/key_decoder.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/glyphs.hpp"
#include "runtime/utf8_character.hpp"

namespace voradial {
namespace {

using Result = KeyDecoder::Result;
using Kind = KeyDecoder::Result::Kind;

constexpr std::size_t kLongestSequence = KeyDecoder::kLongestSequence;

Result KeyOf(Key key, std::size_t length) { return Result{Kind::kKey, std::move(key), length}; }
Result Swallow(std::size_t length) { return Result{Kind::kSwallowed, Key(), length}; }
Result NeedMore() { return Result{Kind::kNeedMore, Key(), 0}; }
Result EscapeKey() { return KeyOf(CharacterKey(control::kEscape), 1); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// The modifier parameter of xterm's sequences is 1 plus the sum of these bits. Meta is
// the Alt of the PC keyboard as well.
constexpr int kShiftBit = 1;
constexpr int kAltBit = 2;
constexpr int kCtrlBit = 4;
constexpr int kMetaBit = 8;

// The modifier keys held, from the modifier parameter (1 or absent: none).
HeldModifiers ModifiersOf(int parameter) {
  HeldModifiers held;
  if (parameter < 2) return held;
  const int bits = parameter - 1;
  held.shift = (bits & kShiftBit) != 0;
  held.alt = (bits & (kAltBit | kMetaBit)) != 0;
  held.ctrl = (bits & kCtrlBit) != 0;
  return held;
}

Key KeyWith(const ModifiedScanCodes& key, HeldModifiers held) { return ScanKey(key.With(held)); }

// Function key 1 to 12 with the modifiers held.
Key FunctionKey(int number, HeldModifiers held) {
  return KeyWith(pc_key::kFunctionKeys[static_cast<std::size_t>(number - 1)], held);
}

// The extended code of Alt with a character key, where the PC has one. Alt-[ cannot be
// told from the start of a CSI sequence and is not read.
std::optional<std::uint8_t> AltCodeOf(unsigned char c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
  for (const AltCharacterKey& key : kAltCharacterKeys) {
    if (Byte(key.character) == c) return key.scan_code;
  }
  switch (c) {
    case control::kEnter:
      return scan::kAltEnter;
    case control::kBackspace:
    case control::kCtrlBackspace:
      return scan::kAltBackspace;
    case control::kTab:
      return scan::kShiftTab;  // the Linux console's Shift-Tab
    default:
      return std::nullopt;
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

// The keys of the sequences "Esc [ n ~" by their number n (and rxvt's "^", "$", "@"
// endings for Ctrl, Shift and both).
struct NumberedKey {
  int number;
  ModifiedScanCodes key;
  bool shifted;  // rxvt's numbers of the shifted function keys
};

constexpr NumberedKey kNumberedKeys[] = {
    {1, pc_key::kHome, false}, {2, pc_key::kInsert, false}, {3, pc_key::kDelete, false},
    {4, pc_key::kEnd, false},  {5, pc_key::kPageUp, false}, {6, pc_key::kPageDown, false},
    {7, pc_key::kHome, false}, {8, pc_key::kEnd, false},    {11, pc_key::kF1, false},
    {12, pc_key::kF2, false},  {13, pc_key::kF3, false},    {14, pc_key::kF4, false},
    {15, pc_key::kF5, false},  {17, pc_key::kF6, false},    {18, pc_key::kF7, false},
    {19, pc_key::kF8, false},  {20, pc_key::kF9, false},    {21, pc_key::kF10, false},
    {23, pc_key::kF11, false}, {24, pc_key::kF12, false},   {25, pc_key::kF3, true},
    {26, pc_key::kF4, true},   {28, pc_key::kF5, true},     {29, pc_key::kF6, true},
    {31, pc_key::kF7, true},   {32, pc_key::kF8, true},     {33, pc_key::kF9, true},
    {34, pc_key::kF10, true},
};

std::optional<Key> NumberedKeyOf(int number, HeldModifiers held) {
  for (const NumberedKey& entry : kNumberedKeys) {
    if (entry.number != number) continue;
    if (entry.shifted) held.shift = true;
    return KeyWith(entry.key, held);
  }
  return std::nullopt;
}

// The arrows, Home and End by the final letter that both CSI and SS3 forms end with.
std::optional<Key> CursorKeyOfFinal(char final, HeldModifiers held) {
  switch (final) {
    case 'A':
      return KeyWith(pc_key::kUp, held);
    case 'B':
      return KeyWith(pc_key::kDown, held);
    case 'C':
      return KeyWith(pc_key::kRight, held);
    case 'D':
      return KeyWith(pc_key::kLeft, held);
    case 'H':
      return KeyWith(pc_key::kHome, held);
    case 'F':
      return KeyWith(pc_key::kEnd, held);
    default:
      return std::nullopt;
  }
}

// The key of a complete CSI sequence: body is what stands between "Esc [" and final.
std::optional<Key> CsiKey(std::string_view body, char final) {
  auto numbers = ParametersOf(body);  // private markers and intermediates make no key
  if (!numbers) return std::nullopt;
  const HeldModifiers held = ModifiersOf(ParameterAt(*numbers, 1, 1));
  if (auto key = CursorKeyOfFinal(final, held)) return key;
  switch (final) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      // Any first number but 1 is a report (a cursor position), no key.
      if (ParameterAt(*numbers, 0, 1) != 1) return std::nullopt;
      return FunctionKey(final - 'P' + 1, held);
    case 'Z':
      return ScanKey(scan::kShiftTab);
    case 'a':
      return KeyWith(pc_key::kUp, {.shift = true});  // rxvt's shifted arrows
    case 'b':
      return KeyWith(pc_key::kDown, {.shift = true});
    case 'c':
      return KeyWith(pc_key::kRight, {.shift = true});
    case 'd':
      return KeyWith(pc_key::kLeft, {.shift = true});
    case '~':
      return NumberedKeyOf(ParameterAt(*numbers, 0, -1), held);
    case '^':
      return NumberedKeyOf(ParameterAt(*numbers, 0, -1), {.ctrl = true});
    case '$':
      return NumberedKeyOf(ParameterAt(*numbers, 0, -1), {.shift = true});
    case '@':
      return NumberedKeyOf(ParameterAt(*numbers, 0, -1), {.shift = true, .ctrl = true});
    default:
      return std::nullopt;
  }
}

// The key of a complete SS3 sequence "Esc O" digits final.
std::optional<Key> Ss3Key(std::string_view body, char final) {
  auto numbers = ParametersOf(body);
  if (!numbers) return std::nullopt;
  const HeldModifiers held = ModifiersOf(numbers->back() < 0 ? 1 : numbers->back());
  if (auto key = CursorKeyOfFinal(final, held)) return key;
  switch (final) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return FunctionKey(final - 'P' + 1, held);
    case 'a':
      return KeyWith(pc_key::kUp, {.ctrl = true});  // rxvt's Ctrl with the arrows
    case 'b':
      return KeyWith(pc_key::kDown, {.ctrl = true});
    case 'c':
      return KeyWith(pc_key::kRight, {.ctrl = true});
    case 'd':
      return KeyWith(pc_key::kLeft, {.ctrl = true});
    case 'M':
      return CharacterKey(control::kEnter);  // the keypad in application mode
    case 'I':
      return CharacterKey(control::kTab);
    case 'X':
      return CharacterKey('=');
    default:
      break;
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

// A sequence without its final byte among the bytes looked at: its first kLongestSequence
// bytes are garbage, dropped without waiting for more; a shorter start waits for the rest,
// or is dropped once the wait has run out.
Result Unfinished(std::string_view bytes, bool expired) {
  if (bytes.size() >= kLongestSequence) return Swallow(kLongestSequence);
  return expired ? Swallow(bytes.size()) : NeedMore();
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
  // Only the first kLongestSequence bytes are looked at, so that a sequence is read the
  // same however its bytes arrive.
  const std::size_t seen = std::min(bytes.size(), kLongestSequence);
  for (std::size_t i = 2; i < seen; ++i) {
    unsigned char c = Byte(bytes[i]);
    bool rxvt_dollar = c == '$' && IsDigit(bytes[i - 1]);
    if (c >= 0x40 && c <= 0x7E) {
      return Resolved(CsiKey(bytes.substr(2, i - 2), static_cast<char>(c)), i + 1);
    }
    if (rxvt_dollar) return Resolved(CsiKey(bytes.substr(2, i - 2), '$'), i + 1);
    if (c >= 0x20 && c <= 0x3F) continue;  // parameters and intermediates
    return Swallow(i);                     // a byte that cannot stand in a sequence breaks it off
  }
  return Unfinished(bytes, expired);
}

// "Esc O" and what follows.
Result DecodeSs3(std::string_view bytes, bool expired) {
  if (bytes.size() == 2) return expired ? EscapeKey() : NeedMore();
  const std::size_t seen = std::min(bytes.size(), kLongestSequence);
  for (std::size_t i = 2; i < seen; ++i) {
    char c = bytes[i];
    if (IsDigit(c) || c == ';') continue;
    if (Byte(c) >= 0x40 && Byte(c) <= 0x7E) {
      return Resolved(Ss3Key(bytes.substr(2, i - 2), c), i + 1);
    }
    return Swallow(i);
  }
  return Unfinished(bytes, expired);
}

// A plain byte below 128.
Key ByteKey(unsigned char c) {
  if (c == control::kNul) return ScanKey(scan::kCtrl2);  // Ctrl-@ is Ctrl-2 on the PC
  if (c == control::kCtrlBackspace) return CharacterKey(control::kBackspace);  // the Backspace key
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
  std::stable_sort(added_.begin(), added_.end(),
                   [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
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
  if (first == control::kEscape) return DecodeEscape(bytes, expired);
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
  const Utf8Lead lead = Utf8LeadOf(Byte(bytes[0]));
  // A stray continuation byte or a byte that never leads (ASCII does not come here).
  if (lead.length < 2) return Swallow(1);
  const std::size_t length = lead.length;
  char32_t code_point = lead.bits;
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return expired ? Swallow(bytes.size()) : NeedMore();
    const unsigned char next = Byte(bytes[i]);
    if (!FitsUtf8Place(lead, i, next)) return Swallow(i);
    code_point = (code_point << 6) | (next & 0x3Fu);
  }
  // A glyph of a control code does not make its control key; the house is the
  // printable character 127.
  auto code = CodeOfGlyph(code_point);
  if (code && *code >= control::kBlank) return KeyOf(CharacterKey(*code), length);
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
