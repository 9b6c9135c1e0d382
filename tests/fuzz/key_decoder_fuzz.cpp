// Fuzzes the key decoder two ways.
//
// Typed keys: a run of PC keys, each as one kind of terminal sends it (xterm, VTE, tmux
// and screen, rxvt, the Linux console), with Shift, Ctrl, Alt and Meta held as that
// terminal can report them, plain and Alt characters, UTF-8 glyphs and sequences that
// make no key. The bytes arrive whole or in pieces cut anywhere, with the wait for the
// rest of a sequence running out only where the user paused between keys; the decoded
// keys must be exactly those of the model.
//
// Any bytes: every result uses bytes that are there, more bytes are asked for only while
// the rest of a sequence may still come, every key is one character or the character 0
// and a scan code, and the pieces give the same keys as the whole when no wait runs out
// between them.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "cp437.hpp"
#include "fuzz_check.hpp"
#include "platform/key_decoder.hpp"
#include "platform/utf8_encoding.hpp"

namespace voradial {
namespace {

using Kind = KeyDecoder::Result::Kind;

void PrintBytes(const char* label, std::string_view bytes) {
  std::fprintf(stderr, "%s:", label);
  for (char byte : bytes) std::fprintf(stderr, " %02x", static_cast<unsigned char>(byte));
  std::fprintf(stderr, "\n");
}

void PrintKeys(const char* label, const std::vector<Key>& keys) {
  std::fprintf(stderr, "%s:", label);
  for (const Key& key : keys) {
    if (IsScanKey(key)) {
      std::fprintf(stderr, " s%d", KeyCode(key));
    } else {
      std::fprintf(stderr, " c%d", KeyCode(key));
    }
  }
  std::fprintf(stderr, "\n");
}

// ---- The model: what the terminals send for the keys of the PC keyboard ----

// A key of the cursor block or a function key: its PC codes alone and with Shift, Ctrl or
// Alt, and how the terminals name it.
struct BlockKey {
  std::uint8_t plain, shift, ctrl, alt;
  char final;             // xterm's final letter ("CSI 1;m X"), or 0 for a numbered key
  int number;             // xterm's number ("CSI n;m ~"), or 0
  int rxvt_number;        // rxvt's number ("CSI n ~", "^" with Ctrl, "$" with Shift)
  int rxvt_shift_number;  // rxvt's number of the key with Shift ("~", "^" with Ctrl), or 0
                          // when Shift is told by "$" (-1: rxvt cannot send it)
  const char* linux_bytes;
};

constexpr BlockKey kBlockKeys[] = {
    {scan::kF1, scan::kShiftF1, scan::kCtrlF1, scan::kAltF1, 'P', 0, 11, -1, "\x1b[[A"},
    {scan::kF2, scan::kShiftF2, scan::kCtrlF2, scan::kAltF2, 'Q', 0, 12, -1, "\x1b[[B"},
    {scan::kF3, scan::kShiftF3, scan::kCtrlF3, scan::kAltF3, 'R', 0, 13, 25, "\x1b[[C"},
    {scan::kF4, scan::kShiftF4, scan::kCtrlF4, scan::kAltF4, 'S', 0, 14, 26, "\x1b[[D"},
    {scan::kF5, scan::kShiftF5, scan::kCtrlF5, scan::kAltF5, 0, 15, 15, 28, "\x1b[[E"},
    {scan::kF6, scan::kShiftF6, scan::kCtrlF6, scan::kAltF6, 0, 17, 17, 29, "\x1b[17~"},
    {scan::kF7, scan::kShiftF7, scan::kCtrlF7, scan::kAltF7, 0, 18, 18, 31, "\x1b[18~"},
    {scan::kF8, scan::kShiftF8, scan::kCtrlF8, scan::kAltF8, 0, 19, 19, 32, "\x1b[19~"},
    {scan::kF9, scan::kShiftF9, scan::kCtrlF9, scan::kAltF9, 0, 20, 20, 33, "\x1b[20~"},
    {scan::kF10, scan::kShiftF10, scan::kCtrlF10, scan::kAltF10, 0, 21, 21, 34, "\x1b[21~"},
    {scan::kF11, scan::kShiftF11, scan::kCtrlF11, scan::kAltF11, 0, 23, 23, 0, "\x1b[23~"},
    {scan::kF12, scan::kShiftF12, scan::kCtrlF12, scan::kAltF12, 0, 24, 24, 0, "\x1b[24~"},
    {scan::kInsert, scan::kInsert, scan::kCtrlInsert, scan::kAltInsert, 0, 2, 2, 0, "\x1b[2~"},
    {scan::kDelete, scan::kDelete, scan::kCtrlDelete, scan::kAltDelete, 0, 3, 3, 0, "\x1b[3~"},
    {scan::kHome, scan::kHome, scan::kCtrlHome, scan::kAltHome, 'H', 0, 7, 0, "\x1b[1~"},
    {scan::kEnd, scan::kEnd, scan::kCtrlEnd, scan::kAltEnd, 'F', 0, 8, 0, "\x1b[4~"},
    {scan::kPageUp, scan::kPageUp, scan::kCtrlPageUp, scan::kAltPageUp, 0, 5, 5, 0, "\x1b[5~"},
    {scan::kPageDown, scan::kPageDown, scan::kCtrlPageDown, scan::kAltPageDown, 0, 6, 6, 0,
     "\x1b[6~"},
    {scan::kUp, scan::kUp, scan::kCtrlUp, scan::kAltUp, 'A', 0, 0, 0, "\x1b[A"},
    {scan::kDown, scan::kDown, scan::kCtrlDown, scan::kAltDown, 'B', 0, 0, 0, "\x1b[B"},
    {scan::kRight, scan::kRight, scan::kCtrlRight, scan::kAltRight, 'C', 0, 0, 0, "\x1b[C"},
    {scan::kLeft, scan::kLeft, scan::kCtrlLeft, scan::kAltLeft, 'D', 0, 0, 0, "\x1b[D"},
};

// Alt with a character key: Esc, then the character.
struct AltKey {
  char character;
  std::uint8_t scan_code;
};

constexpr AltKey kAltKeys[] = {
    {'q', scan::kAltQ},
    {'w', scan::kAltW},
    {'e', scan::kAltE},
    {'r', scan::kAltR},
    {'t', scan::kAltT},
    {'y', scan::kAltY},
    {'u', scan::kAltU},
    {'i', scan::kAltI},
    {'o', scan::kAltO},
    {'p', scan::kAltP},
    {'a', scan::kAltA},
    {'s', scan::kAltS},
    {'d', scan::kAltD},
    {'f', scan::kAltF},
    {'g', scan::kAltG},
    {'h', scan::kAltH},
    {'j', scan::kAltJ},
    {'k', scan::kAltK},
    {'l', scan::kAltL},
    {'z', scan::kAltZ},
    {'x', scan::kAltX},
    {'c', scan::kAltC},
    {'v', scan::kAltV},
    {'b', scan::kAltB},
    {'n', scan::kAltN},
    {'m', scan::kAltM},
    {'Q', scan::kAltQ},
    {'W', scan::kAltW},
    {'E', scan::kAltE},
    {'R', scan::kAltR},
    {'T', scan::kAltT},
    {'Y', scan::kAltY},
    {'U', scan::kAltU},
    {'I', scan::kAltI},
    {'P', scan::kAltP},
    {'A', scan::kAltA},
    {'S', scan::kAltS},
    {'D', scan::kAltD},
    {'F', scan::kAltF},
    {'G', scan::kAltG},
    {'H', scan::kAltH},
    {'J', scan::kAltJ},
    {'K', scan::kAltK},
    {'L', scan::kAltL},
    {'Z', scan::kAltZ},
    {'X', scan::kAltX},
    {'C', scan::kAltC},
    {'V', scan::kAltV},
    {'B', scan::kAltB},
    {'N', scan::kAltN},
    {'M', scan::kAltM},
    {'1', scan::kAlt1},
    {'2', scan::kAlt2},
    {'3', scan::kAlt3},
    {'4', scan::kAlt4},
    {'5', scan::kAlt5},
    {'6', scan::kAlt6},
    {'7', scan::kAlt7},
    {'8', scan::kAlt8},
    {'9', scan::kAlt9},
    {'0', scan::kAlt0},
    {'-', scan::kAltMinus},
    {'=', scan::kAltEquals},
    {']', scan::kAltRightBracket},
    {';', scan::kAltSemicolon},
    {'\'', scan::kAltApostrophe},
    {'`', scan::kAltBackquote},
    {'\\', scan::kAltBackslash},
    {',', scan::kAltComma},
    {'.', scan::kAltPeriod},
    {'/', scan::kAltSlash},
    {'\r', scan::kAltEnter},
    {'\x7f', scan::kAltBackspace},
    {'\b', scan::kAltBackspace},
    {'\t', scan::kShiftTab},  // the Linux console's Shift-Tab
};

// Keys of the keypad in application mode, and Shift-Tab: bytes and the key.
struct FixedKey {
  const char* bytes;
  Key key;
};

const std::vector<FixedKey>& FixedKeys() {
  static const std::vector<FixedKey> keys = {
      {"\x1b[Z", ScanKey(scan::kShiftTab)},    {"\x1bOM", CharacterKey(control::kEnter)},
      {"\x1bOI", CharacterKey(control::kTab)}, {"\x1bOX", CharacterKey('=')},
      {"\x1bOj", CharacterKey('*')},           {"\x1bOk", CharacterKey('+')},
      {"\x1bOl", CharacterKey(',')},           {"\x1bOm", CharacterKey('-')},
      {"\x1bOn", CharacterKey('.')},           {"\x1bOo", CharacterKey('/')},
      {"\x1bOp", CharacterKey('0')},           {"\x1bOy", CharacterKey('9')},
  };
  return keys;
}

// Complete sequences that name no PC key, and bytes that make no character.
constexpr const char* kNoKeyBytes[] = {
    "\x1b[99~",  "\x1b[?1;2c", "\x1b[12;40R", "\x1b[200~",
    "\x1b[1;5X", "\x1bO5Y",    "\x1b[[Z",     "\x1b[E",
};
constexpr const char* kNoCharacterUtf8[] = {"\xe2\x82\xac", "\x80", "\xc0\xaf", "\xed\xa0\x80"};

// The modifiers as the terminal holds them; Meta is the PC's Alt.
struct Held {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  bool meta = false;
  bool Any() const { return shift || alt || ctrl || meta; }
};

// The PC code of a block key with the modifiers held: Alt counts before Ctrl before Shift.
std::uint8_t CodeWith(const BlockKey& key, Held held) {
  if (held.alt || held.meta) return key.alt;
  if (held.ctrl) return key.ctrl;
  if (held.shift) return key.shift;
  return key.plain;
}

// xterm's modifier parameter.
int XtermModifier(Held held) {
  return 1 + (held.shift ? 1 : 0) + (held.alt ? 2 : 0) + (held.ctrl ? 4 : 0) + (held.meta ? 8 : 0);
}

enum class Terminal { kXterm, kVte, kTmux, kRxvt, kLinux };

// One typed thing: its bytes and the keys the model expects of them.
struct Typed {
  std::string bytes;
  std::vector<Key> keys;
};

// The bytes of a block key as the terminal sends it, with the modifiers it can report;
// held is narrowed to what the terminal can send.
std::string BlockKeyBytes(const BlockKey& key, Terminal terminal, Held& held,
                          FuzzedDataProvider& input) {
  const std::string csi = "\x1b[";
  const std::string ss3 = "\x1bO";
  switch (terminal) {
    case Terminal::kLinux:
      held = Held{};
      return key.linux_bytes;
    case Terminal::kRxvt: {
      held.meta = false;
      held.alt = false;
      if (key.final != 0 && key.number == 0 && key.rxvt_number == 0) {
        // The arrows: Shift as small letters, Ctrl as small letters after SS3.
        const char small = static_cast<char>(key.final - 'A' + 'a');
        if (held.ctrl) {
          held.shift = false;
          return ss3 + small;
        }
        if (held.shift) return csi + small;
        return (input.ConsumeBool() ? ss3 : csi) + key.final;
      }
      if (held.shift && key.rxvt_shift_number < 0) held.shift = false;
      if (held.shift && key.rxvt_shift_number > 0) {
        return csi + std::to_string(key.rxvt_shift_number) + (held.ctrl ? "^" : "~");
      }
      const char* ending = held.ctrl && held.shift ? "@" : held.ctrl ? "^" : held.shift ? "$" : "~";
      return csi + std::to_string(key.rxvt_number) + ending;
    }
    case Terminal::kXterm:
    case Terminal::kVte:
    case Terminal::kTmux:
      break;
  }
  if (terminal == Terminal::kTmux && !held.Any() && (key.final == 'H' || key.final == 'F')) {
    return key.linux_bytes;  // "CSI 1 ~" and "CSI 4 ~"
  }
  if (key.number != 0) {
    if (!held.Any()) return csi + std::to_string(key.number) + "~";
    return csi + std::to_string(key.number) + ";" + std::to_string(XtermModifier(held)) + "~";
  }
  const bool function_key = key.final >= 'P' && key.final <= 'S';
  if (!held.Any()) {
    // The function keys and, in application mode, the cursor keys come after SS3.
    const bool application = terminal == Terminal::kXterm && input.ConsumeBool();
    return (function_key || application ? ss3 : csi) + key.final;
  }
  if (function_key && terminal == Terminal::kXterm && input.ConsumeBool()) {
    return ss3 + std::to_string(XtermModifier(held)) + key.final;  // older xterms
  }
  return csi + "1;" + std::to_string(XtermModifier(held)) + key.final;
}

// One typed thing, chosen by the fuzzer.
Typed TypeOne(FuzzedDataProvider& input, bool utf8) {
  Typed typed;
  switch (input.ConsumeIntegralInRange(0, 9)) {
    case 0:
    case 1:
    case 2: {
      const BlockKey& key =
          kBlockKeys[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kBlockKeys) - 1)];
      const auto terminal = static_cast<Terminal>(input.ConsumeIntegralInRange(0, 4));
      // Shift, Alt, Ctrl and Meta, in xterm's order of its modifier bits; half of the
      // keys come without any.
      const auto bits = input.ConsumeIntegral<std::uint8_t>();
      Held held;
      if ((bits & 16) == 0)
        held = Held{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
      typed.bytes = BlockKeyBytes(key, terminal, held, input);
      typed.keys = {ScanKey(CodeWith(key, held))};
      break;
    }
    case 3: {  // a printable character of the lower half
      const auto c = input.ConsumeIntegralInRange<unsigned char>(32, 126);
      typed.bytes = std::string(1, static_cast<char>(c));
      typed.keys = {CharacterKey(c)};
      break;
    }
    case 4: {  // a control byte: its own code; NUL is Ctrl-2, DEL the Backspace key
      const auto c = input.ConsumeIntegralInRange<unsigned char>(0, 32);
      const unsigned char byte = c == 32 ? control::kCtrlBackspace : c;
      typed.bytes = std::string(1, static_cast<char>(byte));
      if (byte == control::kNul) {
        typed.keys = {ScanKey(scan::kCtrl2)};
      } else if (byte == control::kCtrlBackspace) {
        typed.keys = {CharacterKey(control::kBackspace)};
      } else {
        typed.keys = {CharacterKey(byte)};
      }
      break;
    }
    case 5: {  // Alt with a character key
      const AltKey& key =
          kAltKeys[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kAltKeys) - 1)];
      typed.bytes = std::string("\x1b") + key.character;
      typed.keys = {ScanKey(key.scan_code)};
      break;
    }
    case 6: {
      const FixedKey& key =
          FixedKeys()[input.ConsumeIntegralInRange<std::size_t>(0, FixedKeys().size() - 1)];
      typed.bytes = key.bytes;
      typed.keys = {key.key};
      break;
    }
    case 7: {  // a character of the upper half, or the house (127) as a UTF-8 glyph
      const auto code = input.ConsumeIntegralInRange<int>(utf8 ? 127 : 128, 255);
      if (utf8) {
        AppendUtf8(typed.bytes, harness::Cp437Glyph(static_cast<std::uint8_t>(code)));
      } else {
        typed.bytes = std::string(1, static_cast<char>(code));
      }
      typed.keys = {CharacterKey(static_cast<std::uint8_t>(code))};
      break;
    }
    case 8: {  // bytes that make no key
      if (utf8 && input.ConsumeBool()) {
        if (input.ConsumeBool()) {  // the glyph of a control code
          AppendUtf8(typed.bytes,
                     harness::Cp437Glyph(input.ConsumeIntegralInRange<std::uint8_t>(1, 31)));
        } else {
          typed.bytes = kNoCharacterUtf8[input.ConsumeIntegralInRange<std::size_t>(
              0, std::size(kNoCharacterUtf8) - 1)];
        }
      } else {
        typed.bytes =
            kNoKeyBytes[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kNoKeyBytes) - 1)];
      }
      break;
    }
    default:  // Esc alone
      typed.bytes = "\x1b";
      typed.keys = {CharacterKey(control::kEscape)};
      break;
  }
  return typed;
}

// Whether a byte right behind a lone Esc would join it into one key.
bool JoinsEsc(unsigned char byte) {
  if (byte == '[' || byte == 'O') return true;
  for (const AltKey& key : kAltKeys) {
    if (static_cast<unsigned char>(key.character) == byte) return true;
  }
  return false;
}

// Feeds bytes in pieces: each cut is (position, whether the wait ran out there).
struct Cut {
  std::size_t at;
  bool expired;
};

std::vector<Key> FeedInPieces(const KeyDecoder& decoder, const std::string& bytes,
                              std::vector<Cut> cuts) {
  std::stable_sort(cuts.begin(), cuts.end(),
                   [](const Cut& a, const Cut& b) { return a.at < b.at; });
  std::vector<Key> keys;
  std::string pending;
  std::size_t from = 0;
  for (const Cut& cut : cuts) {
    pending.append(bytes, from, cut.at - from);
    from = cut.at;
    decoder.DecodeInto(pending, keys, cut.expired);
    if (cut.expired) Check(pending.empty());
  }
  pending.append(bytes, from, std::string::npos);
  decoder.DecodeInto(pending, keys, false);
  decoder.DecodeInto(pending, keys, true);
  Check(pending.empty());
  return keys;
}

void TypedKeysRun(FuzzedDataProvider& input) {
  const bool utf8 = input.ConsumeBool();
  const KeyDecoder decoder(utf8);
  std::string bytes;
  std::vector<Key> expected;
  std::vector<Cut> pauses;  // where the user paused between keys
  bool after_lone_esc = false;
  const int count = input.ConsumeIntegralInRange(1, 256);
  for (int i = 0; i < count && input.remaining_bytes() > 0; ++i) {
    Typed typed = TypeOne(input, utf8);
    const bool pause = input.ConsumeBool();
    if (after_lone_esc && !pause && JoinsEsc(static_cast<unsigned char>(typed.bytes[0]))) {
      pauses.push_back(Cut{bytes.size(), true});  // else it would be Alt or a sequence
    } else if (pause) {
      pauses.push_back(Cut{bytes.size(), true});
    }
    bytes += typed.bytes;
    expected.insert(expected.end(), typed.keys.begin(), typed.keys.end());
    after_lone_esc = typed.bytes == "\x1b";
  }

  // Whole, between the pauses.
  const std::vector<Key> whole = FeedInPieces(decoder, bytes, pauses);
  // In pieces cut anywhere without a pause, as the bytes come from the terminal.
  std::vector<Cut> cuts = pauses;
  const std::size_t extra = input.ConsumeIntegralInRange<std::size_t>(0, 16);
  for (std::size_t i = 0; i < extra; ++i) {
    cuts.push_back(Cut{input.ConsumeIntegralInRange<std::size_t>(0, bytes.size()), false});
  }
  const std::vector<Key> pieces = FeedInPieces(decoder, bytes, cuts);
  if (whole != expected || pieces != expected) {
    PrintBytes("bytes", bytes);
    PrintKeys("expected", expected);
    PrintKeys("whole", whole);
    PrintKeys("pieces", pieces);
  }
  Check(whole == expected);
  Check(pieces == expected);
}

// ---- Any bytes ----

void CheckKey(const Key& key) { Check(key.size() == 1 || (key.size() == 2 && key[0] == '\0')); }

// Decodes bytes one result at a time, checking each; returns the bytes left over.
std::string_view DecodeStepwise(const KeyDecoder& decoder, std::string_view bytes, bool expired,
                                std::vector<Key>& keys) {
  while (!bytes.empty()) {
    const KeyDecoder::Result result = decoder.Decode(bytes, expired);
    if (result.kind == Kind::kNeedMore) {
      Check(!expired);
      return bytes;
    }
    Check(result.length >= 1 && result.length <= bytes.size());
    if (result.kind == Kind::kKey) {
      CheckKey(result.key);
      keys.push_back(result.key);
    }
    bytes.remove_prefix(result.length);
  }
  return bytes;
}

// What is left after DecodeInto: nothing, or the start of a sequence that needs more.
void CheckLeftOver(const KeyDecoder& decoder, const std::string& pending, bool expired) {
  if (expired) {
    Check(pending.empty());
  } else if (!pending.empty()) {
    Check(decoder.Decode(pending, false).kind == Kind::kNeedMore);
  }
}

void AnyBytesRun(FuzzedDataProvider& input) {
  KeyDecoder decoder(input.ConsumeBool());
  const int added = input.ConsumeIntegralInRange(0, 2);
  for (int i = 0; i < added; ++i) {
    const std::string sequence =
        input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(1, 8));
    const std::uint8_t scan_code = input.ConsumeIntegral<std::uint8_t>();
    if (sequence.empty()) break;
    decoder.AddSequence(sequence, ScanKey(scan_code));
  }

  struct Split {
    std::size_t at;
    bool expired;
  };
  std::vector<Split> splits(input.ConsumeIntegralInRange<std::size_t>(0, 8));
  for (Split& split : splits) {
    split.at = input.ConsumeIntegral<std::uint16_t>();
    split.expired = input.ConsumeBool();
  }
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  for (Split& split : splits) split.at = bytes.empty() ? 0 : split.at % (bytes.size() + 1);
  std::sort(splits.begin(), splits.end(),
            [](const Split& a, const Split& b) { return a.at < b.at; });

  // Whole: once without and once with the wait run out.
  std::vector<Key> whole_keys;
  const std::string_view left = DecodeStepwise(decoder, bytes, false, whole_keys);
  DecodeStepwise(decoder, left, true, whole_keys);

  std::vector<Key> into_keys;
  std::string pending = bytes;
  decoder.DecodeInto(pending, into_keys, false);
  CheckLeftOver(decoder, pending, false);
  decoder.DecodeInto(pending, into_keys, true);
  CheckLeftOver(decoder, pending, true);
  Check(into_keys == whole_keys);

  // In pieces, as the bytes come from the terminal.
  std::vector<Key> piece_keys;
  pending.clear();
  std::size_t from = 0;
  bool any_expired = false;
  for (const Split& split : splits) {
    pending.append(bytes, from, split.at - from);
    from = split.at;
    const std::size_t before = pending.size();
    decoder.DecodeInto(pending, piece_keys, split.expired);
    Check(pending.size() <= before);
    CheckLeftOver(decoder, pending, split.expired);
    any_expired = any_expired || split.expired;
  }
  pending.append(bytes, from, std::string::npos);
  decoder.DecodeInto(pending, piece_keys, false);
  CheckLeftOver(decoder, pending, false);
  decoder.DecodeInto(pending, piece_keys, true);
  CheckLeftOver(decoder, pending, true);
  for (const Key& key : piece_keys) CheckKey(key);
  if (!any_expired) Check(piece_keys == whole_keys);
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool()) {
    voradial::TypedKeysRun(input);
  } else {
    voradial::AnyBytesRun(input);
  }
  return 0;
}
