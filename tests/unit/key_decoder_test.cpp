// The key decoder: the sequences of the common terminals, how incomplete and unknown
// input is resolved, UTF-8 characters, and the terminal's own key strings.
#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal_caps.hpp"
#include "platform/terminfo_keys.hpp"

// term.h defines many short macros; it comes last.
#include <curses.h>
#include <term.h>

namespace voradial {
namespace {

using Kind = KeyDecoder::Result::Kind;

// The terminal field is only a label for failure messages; no test passes it to the decoder, so
// every row must decode with the same built-in table. The bytes are a std::string rather than a C
// string because one row is a single NUL byte, which a C string would end at.
struct KeyCase {
  const char* terminal;
  std::string bytes;
  Key key;
};

// Shows the bytes as decimal numbers, since a raw escape sequence in a failure message would act
// on the screen it is printed to. "\x1b[A" under "xterm" prints as "xterm: 27 91 65". The step
// through unsigned char keeps a byte such as 0xc3 at 195 where plain char is signed.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
  out << c.terminal << ":";
  for (char b : c.bytes) out << ' ' << static_cast<int>(static_cast<unsigned char>(b));
  return out;
}

// Scan and Char build the two sorts of Key the tests expect: one for keys known by a scan code,
// one for keys that are a character code. Both take an int so that scan constants, char literals
// and numbers such as 0xe9 can be passed without a cast at each use.
Key Scan(int code) { return ScanKey(static_cast<std::uint8_t>(code)); }
Key Char(int code) { return CharacterKey(static_cast<std::uint8_t>(code)); }

// Works on its own copy of the bytes, because DecodeInto takes what it has decoded off the front
// of the string it is given. What remains in the copy is the part still waiting for more input,
// and goes to left when the caller asks for it. Passing expired as true says that no more bytes
// are coming, so that nothing may go on waiting.
std::vector<Key> DecodeAll(const KeyDecoder& decoder, std::string bytes, bool expired,
                           std::string* left = nullptr) {
  std::vector<Key> keys;
  decoder.DecodeInto(bytes, keys, expired);
  if (left != nullptr) *left = bytes;
  return keys;
}

// One table, built on the first call and kept, serves both the parameterized tests and the paste
// test. In the modifier rows the number less one is a set of bits: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta.
// So 7 is Alt and Ctrl and must give the Alt key, while 6 is Ctrl and Shift and must give the Ctrl
// key. Some literals are split after \x1b because a hex escape takes in every hex digit that
// follows: "\x1ba" would be one escape, not Esc and "a".
const std::vector<KeyCase>& TerminalKeys() {
  static const std::vector<KeyCase> cases = {
      // xterm, normal and application cursor modes, with modifier parameters
      {"xterm", "\x1b[A", Scan(scan::kUp)},
      {"xterm", "\x1bOB", Scan(scan::kDown)},
      {"xterm", "\x1bOC", Scan(scan::kRight)},
      {"xterm", "\x1b[D", Scan(scan::kLeft)},
      {"xterm", "\x1bOH", Scan(scan::kHome)},
      {"xterm", "\x1bOF", Scan(scan::kEnd)},
      {"xterm", "\x1b[2~", Scan(scan::kInsert)},
      {"xterm", "\x1b[3~", Scan(scan::kDelete)},
      {"xterm", "\x1b[5~", Scan(scan::kPageUp)},
      {"xterm", "\x1b[6~", Scan(scan::kPageDown)},
      {"xterm", "\x1bOP", Scan(scan::kF1)},
      {"xterm", "\x1bOS", Scan(scan::kF4)},
      {"xterm", "\x1b[15~", Scan(scan::kF5)},
      {"xterm", "\x1b[17~", Scan(scan::kF6)},
      {"xterm", "\x1b[21~", Scan(scan::kF10)},
      {"xterm", "\x1b[23~", Scan(scan::kF11)},
      {"xterm", "\x1b[24~", Scan(scan::kF12)},
      {"xterm", "\x1b[Z", Scan(scan::kShiftTab)},
      {"xterm", "\x1b[1;5D", Scan(scan::kCtrlLeft)},
      {"xterm", "\x1b[1;5C", Scan(scan::kCtrlRight)},
      {"xterm", "\x1b[1;5F", Scan(scan::kCtrlEnd)},
      {"xterm", "\x1b[6;5~", Scan(scan::kCtrlPageDown)},
      {"xterm", "\x1b[1;5H", Scan(scan::kCtrlHome)},
      {"xterm", "\x1b[5;5~", Scan(scan::kCtrlPageUp)},
      {"xterm", "\x1b[1;5A", Scan(scan::kCtrlUp)},
      {"xterm", "\x1b[1;5B", Scan(scan::kCtrlDown)},
      {"xterm", "\x1b[1;3D", Scan(scan::kAltLeft)},
      {"xterm", "\x1b[1;2A", Scan(scan::kUp)},
      {"xterm", "\x1b[1;2P", Scan(scan::kShiftF1)},
      {"xterm", "\x1b[21;2~", Scan(scan::kShiftF10)},
      {"xterm", "\x1b[1;5Q", Scan(scan::kCtrlF2)},
      {"xterm", "\x1b[21;5~", Scan(scan::kCtrlF10)},
      {"xterm", "\x1b[1;3P", Scan(scan::kAltF1)},
      {"xterm", "\x1b[21;3~", Scan(scan::kAltF10)},
      {"xterm", "\x1b[23;2~", Scan(scan::kShiftF11)},
      {"xterm", "\x1b[24;2~", Scan(scan::kShiftF12)},
      {"xterm", "\x1b[23;5~", Scan(scan::kCtrlF11)},
      {"xterm", "\x1b[24;5~", Scan(scan::kCtrlF12)},
      {"xterm", "\x1b[23;3~", Scan(scan::kAltF11)},
      {"xterm", "\x1b[24;3~", Scan(scan::kAltF12)},
      {"xterm", "\x1bO2P", Scan(scan::kShiftF1)},
      {"xterm", "\x1b[1;3A", Scan(scan::kAltUp)},
      {"xterm", "\x1b[1;3B", Scan(scan::kAltDown)},
      {"xterm", "\x1b[1;3C", Scan(scan::kAltRight)},
      {"xterm", "\x1b[1;3H", Scan(scan::kAltHome)},
      {"xterm", "\x1b[1;3F", Scan(scan::kAltEnd)},
      {"xterm", "\x1b[2;3~", Scan(scan::kAltInsert)},
      {"xterm", "\x1b[3;3~", Scan(scan::kAltDelete)},
      {"xterm", "\x1b[5;3~", Scan(scan::kAltPageUp)},
      {"xterm", "\x1b[6;3~", Scan(scan::kAltPageDown)},
      {"xterm", "\x1b[2;5~", Scan(scan::kCtrlInsert)},
      {"xterm", "\x1b[3;5~", Scan(scan::kCtrlDelete)},
      {"xterm", "\x1bO5P", Scan(scan::kCtrlF1)},
      // xterm with Meta held (the modifier values 9 to 16): Meta is Alt; Alt counts before
      // Ctrl before Shift
      {"xterm-meta", "\x1b[1;9A", Scan(scan::kAltUp)},
      {"xterm-meta", "\x1b[1;10D", Scan(scan::kAltLeft)},
      {"xterm-meta", "\x1b[1;13C", Scan(scan::kAltRight)},
      {"xterm-meta", "\x1b[15;9~", Scan(scan::kAltF5)},
      {"xterm-meta", "\x1b[24;11~", Scan(scan::kAltF12)},
      {"xterm-meta", "\x1b[1;16P", Scan(scan::kAltF1)},
      {"xterm-meta", "\x1bO9S", Scan(scan::kAltF4)},
      {"xterm", "\x1b[1;7P", Scan(scan::kAltF1)},
      {"xterm", "\x1b[1;7D", Scan(scan::kAltLeft)},
      {"xterm", "\x1b[1;6Q", Scan(scan::kCtrlF2)},
      {"xterm", "\x1b[1;6D", Scan(scan::kCtrlLeft)},
      // VTE-based terminals
      {"vte", "\x1b[H", Scan(scan::kHome)},
      {"vte", "\x1b[F", Scan(scan::kEnd)},
      {"vte", "\x1b[1;5P", Scan(scan::kCtrlF1)},
      // tmux and screen
      {"tmux", "\x1b[1~", Scan(scan::kHome)},
      {"tmux", "\x1b[4~", Scan(scan::kEnd)},
      // rxvt
      {"rxvt", "\x1b[7~", Scan(scan::kHome)},
      {"rxvt", "\x1b[8~", Scan(scan::kEnd)},
      {"rxvt", "\x1b[11~", Scan(scan::kF1)},
      {"rxvt", "\x1b[14~", Scan(scan::kF4)},
      {"rxvt", "\x1bOd", Scan(scan::kCtrlLeft)},
      {"rxvt", "\x1bOc", Scan(scan::kCtrlRight)},
      {"rxvt", "\x1bOa", Scan(scan::kCtrlUp)},
      {"rxvt", "\x1b[a", Scan(scan::kUp)},
      {"rxvt", "\x1b[7^", Scan(scan::kCtrlHome)},
      {"rxvt", "\x1b[8^", Scan(scan::kCtrlEnd)},
      {"rxvt", "\x1b[5^", Scan(scan::kCtrlPageUp)},
      {"rxvt", "\x1b[6^", Scan(scan::kCtrlPageDown)},
      {"rxvt", "\x1b[11^", Scan(scan::kCtrlF1)},
      {"rxvt", "\x1b[23$", Scan(scan::kShiftF11)},
      {"rxvt", "\x1b[24^", Scan(scan::kCtrlF12)},
      {"rxvt", "\x1b[25~", Scan(scan::kShiftF3)},
      {"rxvt", "\x1b[34~", Scan(scan::kShiftF10)},
      // the Linux console
      {"linux", "\x1b[[A", Scan(scan::kF1)},
      {"linux", "\x1b[[E", Scan(scan::kF5)},
      {"linux", "\x1b\t", Scan(scan::kShiftTab)},
      // the keypad in application mode
      {"keypad", "\x1bOM", Char(control::kEnter)},
      {"keypad", "\x1bOp", Char('0')},
      {"keypad", "\x1bOk", Char('+')},
      // Alt as Esc before a letter or digit
      {"meta", "\x1bq", Scan(scan::kAltQ)},
      {"meta", "\x1bp", Scan(scan::kAltP)},
      {"meta",
       "\x1b"
       "a",
       Scan(scan::kAltA)},
      {"meta", "\x1bl", Scan(scan::kAltL)},
      {"meta", "\x1bz", Scan(scan::kAltZ)},
      {"meta", "\x1bm", Scan(scan::kAltM)},
      {"meta", "\x1bQ", Scan(scan::kAltQ)},
      {"meta",
       "\x1b"
       "1",
       Scan(scan::kAlt1)},
      {"meta",
       "\x1b"
       "9",
       Scan(scan::kAlt9)},
      {"meta",
       "\x1b"
       "0",
       Scan(scan::kAlt0)},
      {"meta", "\x1b-", Scan(scan::kAltMinus)},
      {"meta", "\x1b=", Scan(scan::kAltEquals)},
      {"meta", "\x1b;", Scan(scan::kAltSemicolon)},
      {"meta", "\x1b/", Scan(scan::kAltSlash)},
      {"meta", "\x1b\r", Scan(scan::kAltEnter)},
      {"meta", "\x1b\x7f", Scan(scan::kAltBackspace)},
      // plain bytes
      {"plain", "a", Char('a')},
      {"plain", "~", Char('~')},
      {"plain", "\x7f", Char(control::kBackspace)},
      {"plain", "\x08", Char(control::kBackspace)},
      {"plain", "\r", Char(control::kEnter)},
      {"plain", "\n", Char(control::kLineFeed)},
      {"plain", "\t", Char(control::kTab)},
      {"plain", "\x03", Char(control::kCtrlC)},
      {"plain", "\x1c", Char(control::kCtrlBackslash)},
      {"plain", std::string(1, '\0'), Scan(scan::kCtrl2)},
      // UTF-8 characters with a code-page-437 code
      {"utf8", "\xc3\xa9", Char(130)},
      {"utf8", "\xc2\xa3", Char(156)},
      {"utf8", "\xc3\x9f", Char(225)},
      {"utf8", "\xc3\xbc", Char(129)},
      {"utf8", "\xc2\xa0", Char(255)},
      {"utf8", "\xe2\x96\x91", Char(176)},
      {"utf8", "\xe2\x8c\x82", Char(control::kCtrlBackspace)},  // the house, code 127
  };
  return cases;
}

class KeyDecoderTerminalTest : public ::testing::TestWithParam<KeyCase> {};

// Asks with expired false, so a complete sequence must be decided at once and not only after a
// wait. Decode leaves its input alone and reports the length it used; a length below the whole
// would leave the tail to be read as typed characters.
TEST_P(KeyDecoderTerminalTest, WholeSequenceIsOneKey) {
  KeyDecoder decoder(true);
  KeyDecoder::Result result = decoder.Decode(GetParam().bytes, false);
  // The key and length checked next mean something only when a key was found, so a failure here
  // ends the test.
  ASSERT_EQ(result.kind, Kind::kKey);
  EXPECT_EQ(result.key, GetParam().key);
  EXPECT_EQ(result.length, GetParam().bytes.size());
}

// Each proper prefix must ask for more and stay in pending. "\x1b[15~" passes through Esc,
// "\x1b[", "\x1b[1" and "\x1b[15" before its last byte settles it; were one of these decided
// early, keys would hold more than the one key, or another one.
TEST_P(KeyDecoderTerminalTest, BytesOneAtATimeGiveTheSameKey) {
  KeyDecoder decoder(true);
  std::string pending;
  std::vector<Key> keys;
  for (char byte : GetParam().bytes) {
    pending += byte;
    decoder.DecodeInto(pending, keys, false);
  }
  EXPECT_EQ(keys, std::vector<Key>{GetParam().key});
  EXPECT_EQ(pending, "");
}

// With no name function given, the cases are named by their index alone, so the operator<< above
// is what tells which row failed.
INSTANTIATE_TEST_SUITE_P(Terminals, KeyDecoderTerminalTest, ::testing::ValuesIn(TerminalKeys()));

// Esc is both a key and the first byte of nearly every sequence in the table, so only the end of
// the wait can tell the two apart.
TEST(KeyDecoderEscape, LoneEscWaitsThenIsTheEscKey) {
  KeyDecoder decoder(true);
  EXPECT_EQ(decoder.Decode("\x1b", false).kind, Kind::kNeedMore);
  KeyDecoder::Result result = decoder.Decode("\x1b", true);
  ASSERT_EQ(result.kind, Kind::kKey);
  EXPECT_EQ(result.key, Char(control::kEscape));
  EXPECT_EQ(result.length, 1u);
}

// Bytes that stop partway, and the keys they must give once the wait is over. An empty list means
// they are dropped without a key.
struct ExpiryCase {
  std::string bytes;
  std::vector<Key> keys;
};

// GoogleTest finds this by its name and uses it to print the parameter; the bytes are shown as
// numbers so that a bare Esc can be read.
void PrintTo(const ExpiryCase& c, std::ostream* out) {
  *out << "bytes";
  for (char b : c.bytes) *out << ' ' << static_cast<int>(static_cast<unsigned char>(b));
}

class KeyDecoderExpiryTest : public ::testing::TestWithParam<ExpiryCase> {};

// While there is still time, the bytes must give no key and also stay in the buffer unchanged, or
// the rest of the sequence could not complete them. DecodeAll works on a copy, so the second call
// starts again from the same full input, and after it nothing may be left.
TEST_P(KeyDecoderExpiryTest, IncompleteSequenceWaitsThenResolves) {
  KeyDecoder decoder(true);
  std::string left;
  EXPECT_TRUE(DecodeAll(decoder, GetParam().bytes, false, &left).empty());
  EXPECT_EQ(left, GetParam().bytes);
  EXPECT_EQ(DecodeAll(decoder, GetParam().bytes, true, &left), GetParam().keys);
  EXPECT_EQ(left, "");
}

// The dividing line is whether anything follows the introducer. "\x1b[" alone can be two keys
// typed by hand, so it gives Esc and "[". With a parameter or a second "[" after it, the input can
// only be a damaged sequence, and handing on its bytes would type characters the user never
// pressed.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyDecoderExpiryTest,
    ::testing::Values(ExpiryCase{"\x1b[", {Char(control::kEscape), Char('[')}},  // Esc, then "["
                      ExpiryCase{"\x1bO", {Char(control::kEscape), Char('O')}},
                      ExpiryCase{"\x1b[1;5", {}},  // a cut-off key sequence makes no key
                      ExpiryCase{"\x1bO1;", {}}, ExpiryCase{"\x1b[[", {}},
                      ExpiryCase{"\xe2\x96", {}}));  // a cut-off UTF-8 character

// Each input is followed by "z", which must be the only key that comes out.
struct SwallowCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // differ from the other names in the list.
  const char* name;
  std::string bytes;
};

void PrintTo(const SwallowCase& c, std::ostream* out) { *out << c.name; }

class KeyDecoderSwallowTest : public ::testing::TestWithParam<SwallowCase> {};

// The wait is not over in this call, so the bytes must be recognized as no key by themselves. The
// "z" shows that the decoder stops swallowing at the right byte: taking one too many would lose
// it, and one too few would put a stray key before it.
TEST_P(KeyDecoderSwallowTest, BytesThatMakeNoKeyAreSwallowedWhole) {
  KeyDecoder decoder(true);
  std::string left;
  EXPECT_EQ(DecodeAll(decoder, GetParam().bytes + "z", false, &left), std::vector<Key>{Char('z')});
  EXPECT_EQ(left, "");
}

// The euro sign is well-formed UTF-8 but has no code in code page 437. The smiling face is the
// glyph of code 1, and must not come through as that control character. The last two are byte
// patterns UTF-8 forbids: "/" spelled in two bytes, and the surrogate D800.
INSTANTIATE_TEST_SUITE_P(Cases, KeyDecoderSwallowTest,
                         ::testing::Values(SwallowCase{"NoSuchKey", "\x1b[99~"},
                                           SwallowCase{"AnswerToADeviceQuery", "\x1b[?1;2c"},
                                           SwallowCase{"CursorPositionReport", "\x1b[12;40R"},
                                           SwallowCase{"StartOfABracketedPaste", "\x1b[200~"},
                                           SwallowCase{"KeypadMiddleKey", "\x1b[E"},
                                           SwallowCase{"UnknownFinal", "\x1b[1;5X"},
                                           SwallowCase{"UnknownSs3Key", "\x1bO5Y"},
                                           SwallowCase{"UnknownConsoleKey", "\x1b[[Z"},
                                           SwallowCase{"EuroSignHasNoCode", "\xe2\x82\xac"},
                                           SwallowCase{"GlyphOfAControlCode", "\xe2\x98\xba"},
                                           SwallowCase{"StrayContinuationByte", "\x80"},
                                           SwallowCase{"OverlongForm", "\xc0\xaf"},
                                           SwallowCase{"Surrogate", "\xed\xa0\x80"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Without a limit, a stream of digits after "\x1b[" would stay incomplete for good, and the buffer
// would grow with it.
TEST(KeyDecoderSwallow, EndlessParametersAreDroppedWithoutWaiting) {
  KeyDecoder decoder(true);
  std::string left;
  // The two bytes of "\x1b[" and the digits together make exactly kLongestSequence bytes, the
  // first length at which the decoder has to give up. A "2" appended to them is therefore the
  // first byte past the cut.
  const std::string endless = "\x1b[" + std::string(KeyDecoder::kLongestSequence - 2, '1');
  EXPECT_TRUE(DecodeAll(decoder, endless, false, &left).empty());
  EXPECT_EQ(left, "");
  // What comes after the bytes dropped is read as typed.
  EXPECT_EQ(DecodeAll(decoder, endless + "2", false), std::vector<Key>{Char('2')});
}

// A sequence too long to be a key is cut at the same byte whether it comes whole, a byte
// at a time, or in pieces around the limit.
TEST(KeyDecoderSwallow, OverlongSequenceIsCutAlikeWholeAndInPieces) {
  KeyDecoder decoder(true);
  // The bodies reach the limit in different ways: digits of one parameter, many short parameters,
  // and a byte that is no parameter at all.
  for (const std::string body : {"1", ";5", "*"}) {
    std::string bytes = "\x1b[";
    while (bytes.size() < KeyDecoder::kLongestSequence + 40) bytes += body;
    // At least 40 bytes of the body lie past the limit, so the cut falls well before the "~" that
    // would otherwise end the sequence. The "A" is there to show that ordinary reading has resumed
    // by the end.
    bytes += "~A";
    std::string left;
    // Serves as the reference for the pieces below, so the test needs no list of expected keys and
    // holds whatever the value of kLongestSequence is.
    const std::vector<Key> whole = DecodeAll(decoder, bytes, false, &left);
    EXPECT_EQ(left, "");
    // The pieces make the buffer reach the limit from different lengths. A decoder that cut
    // wherever its buffer happened to end, and not at a fixed byte, would give other keys for some
    // of them.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{255}}) {
      std::vector<Key> keys;
      std::string pending;
      for (std::size_t at = 0; at < bytes.size(); at += piece) {
        pending += bytes.substr(at, piece);
        decoder.DecodeInto(pending, keys, false);
      }
      EXPECT_EQ(pending, "") << body << " in pieces of " << piece;
      EXPECT_EQ(keys, whole) << body << " in pieces of " << piece;
    }
    EXPECT_EQ(whole.back(), Char('A'));
  }
}

// An Esc inside a sequence starts a new one: "\x1b[1;" is dropped and "\x1b[A" is read as Up. In
// the second input "(" is no continuation byte, so only the lead byte 0xc3 is dropped and "("
// remains a key.
TEST(KeyDecoderSwallow, BrokenSequenceGivesWayToWhatBrokeIt) {
  KeyDecoder decoder(true);
  EXPECT_EQ(DecodeAll(decoder, "\x1b[1;\x1b[A", false), std::vector<Key>{Scan(scan::kUp)});
  EXPECT_EQ(DecodeAll(decoder, "\xc3(", false), std::vector<Key>{Char('(')});
}

// The constructor's argument says whether input is UTF-8. Here it is false, so 0xe9, which would
// be the lead of a three-byte character in UTF-8, must neither wait for more nor be dropped.
TEST(KeyDecoderCharacters, WithoutUtf8EveryByteIsItsOwnCode) {
  KeyDecoder decoder(false);
  EXPECT_EQ(DecodeAll(decoder, "\xe9\x80\xff", false),
            (std::vector<Key>{Char(0xe9), Char(0x80), Char(0xff)}));
}

// After the wait a lone lead byte is swallowed, unlike a lone Esc, since it stands for no key by
// itself.
TEST(KeyDecoderCharacters, Utf8LeadWaitsForItsContinuation) {
  KeyDecoder decoder(true);
  EXPECT_EQ(decoder.Decode("\xc3", false).kind, Kind::kNeedMore);
  EXPECT_EQ(decoder.Decode("\xc3", true).kind, Kind::kSwallowed);
}

TEST(KeyDecoderPaste, HundredsOfMixedKeysDecodeInOrder) {
  const auto& cases = TerminalKeys();
  std::string paste;
  std::vector<Key> expected;
  for (std::size_t i = 0; i < 600; ++i) {
    // Stepping by 7 puts unlike rows next to each other: the first three are Up, Delete and F10.
    // It reaches every row as long as the number of rows is not a multiple of 7; with such a
    // number only a seventh of them would be used.
    const KeyCase& c = cases[(i * 7) % cases.size()];
    paste += c.bytes;
    expected.push_back(c.key);
  }
  KeyDecoder decoder(true);
  std::string left;
  EXPECT_EQ(DecodeAll(decoder, paste, false, &left), expected);
  EXPECT_EQ(left, "");

  // The same paste arriving in uneven chunks.
  std::string pending;
  std::vector<Key> keys;
  // Rows differ in length, so chunks of 13 bytes cut many sequences in the middle. The cut tail
  // has to stay in pending until the next chunk completes it.
  for (std::size_t at = 0; at < paste.size(); at += 13) {
    pending += paste.substr(at, 13);
    decoder.DecodeInto(pending, keys, false);
  }
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(pending, "");
}

// Uses two sequences that mean something else without the additions: "\x1b[99~" is swallowed as no
// key, and "\x1bx" is Alt-X at once.
TEST(KeyDecoderAdded, TerminalsOwnSequenceTakesPrecedence) {
  KeyDecoder decoder(true);
  decoder.AddSequence("\x1b[99~", Scan(scan::kF1));
  decoder.AddSequence("\x1bxy", Scan(scan::kF2));
  EXPECT_EQ(DecodeAll(decoder, "\x1b[99~", false), std::vector<Key>{Scan(scan::kF1)});
  // Adding "\x1bxy" turns "\x1bx" into the beginning of a longer sequence, so it now has to wait.
  // When the wait ends without a "y", the built-in reading as Alt-X comes back, as the last check
  // shows.
  EXPECT_EQ(decoder.Decode("\x1bx", false).kind, Kind::kNeedMore);
  EXPECT_EQ(DecodeAll(decoder, "\x1bxy", false), std::vector<Key>{Scan(scan::kF2)});
  EXPECT_EQ(DecodeAll(decoder, "\x1bx", true), std::vector<Key>{Scan(scan::kAltX)});  // Alt-X
}

// The key strings of real terminfo entries all decode to their keys once added.
struct TerminfoKey {
  const char* capability;
  Key key;
};

// Keeps the terminfo entry that was set up before the test and brings it back after.
class SavedTerminal {
 public:
  // Holds only the pointer, not a copy of the entry, so the saved entry must not be freed while
  // this object lives.
  SavedTerminal() : saved_(cur_term) {}
  ~SavedTerminal() {
    // Frees the entry the test set up, before cur_term is pointed elsewhere and the entry is lost.
    // The comparison covers a test that set up none: freeing then would destroy the very entry
    // about to be restored.
    if (cur_term != nullptr && cur_term != saved_) del_curterm(cur_term);
    set_curterm(saved_);
  }
  // A copy would restore the same pointer a second time and might free an entry that is current by
  // then.
  SavedTerminal(const SavedTerminal&) = delete;
  SavedTerminal& operator=(const SavedTerminal&) = delete;

 private:
  TERMINAL* saved_;
};

class TerminfoKeysTest : public ::testing::TestWithParam<const char*> {
 protected:
  // As a member of the fixture it is destroyed after the test body, however that ends, so a
  // skipped test restores the entry too.
  SavedTerminal saved_terminal_;
};

TEST_P(TerminfoKeysTest, EveryKeyStringDecodesToItsKey) {
  int status = 0;
  // Given a status pointer, setupterm returns an error for an unknown terminal; with a null one it
  // would print a message and end the whole test program. A status of 1 means the entry was found.
  if (setupterm(GetParam(), -1, &status) != OK || status != 1) {
    GTEST_SKIP() << "no terminfo entry for " << GetParam();
  }
  KeyDecoder decoder(true);
  // The expected strings below are read by tigetstr from the current entry, which setupterm has
  // just set. That works only because Load leaves the current entry in place, which the next test
  // checks.
  AddTerminfoKeys(decoder, TerminalCaps::Load(GetParam(), -1));
  const std::vector<TerminfoKey> expected = {
      {"kcuu1", Scan(scan::kUp)},         {"kcud1", Scan(scan::kDown)},
      {"kcub1", Scan(scan::kLeft)},       {"kcuf1", Scan(scan::kRight)},
      {"khome", Scan(scan::kHome)},       {"kend", Scan(scan::kEnd)},
      {"kpp", Scan(scan::kPageUp)},       {"knp", Scan(scan::kPageDown)},
      {"kich1", Scan(scan::kInsert)},     {"kdch1", Scan(scan::kDelete)},
      {"kcbt", Scan(scan::kShiftTab)},    {"kf1", Scan(scan::kF1)},
      {"kf5", Scan(scan::kF5)},           {"kf10", Scan(scan::kF10)},
      {"kf11", Scan(scan::kF11)},         {"kf12", Scan(scan::kF12)},
      {"kbs", Char(control::kBackspace)},
  };
  for (const TerminfoKey& entry : expected) {
    std::string name(entry.capability);
    // Some curses headers declare tigetstr with a plain char* parameter, so the name is kept in a
    // string whose buffer can be passed as one.
    char* value = tigetstr(name.data());
    // Null means the entry lacks this capability and -1 that the name is no string capability.
    // Entries differ in the keys they list, so such a key is passed over and not counted as a
    // failure.
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) continue;
    std::string bytes(value);
    KeyDecoder::Result result = decoder.Decode(bytes, false);
    EXPECT_EQ(result.kind, Kind::kKey) << GetParam() << " " << name;
    EXPECT_EQ(result.key, entry.key) << GetParam() << " " << name;
    EXPECT_EQ(result.length, bytes.size()) << GetParam() << " " << name;
  }
}

// Reading a terminal's capabilities leaves terminfo as it was: the terminal set up
// before is still the current one.
TEST(TerminfoKeys, ReadingATerminalLeavesTheCurrentEntryAlone) {
  SavedTerminal saved_terminal;
  int status = 0;
  if (setupterm("vt100", -1, &status) != OK || status != 1) GTEST_SKIP() << "no vt100 entry";
  // This is the vt100 entry. Loading a known and an unknown terminal covers both outcomes of Load,
  // and neither may leave another entry current.
  TERMINAL* const before = cur_term;
  const TerminalCaps xterm = TerminalCaps::Load("xterm-256color", -1);
  const TerminalCaps unknown = TerminalCaps::Load("no-such-terminal", -1);
  EXPECT_EQ(cur_term, before);
  EXPECT_TRUE(xterm.FromTerminfo());
  EXPECT_FALSE(unknown.FromTerminfo());
}

INSTANTIATE_TEST_SUITE_P(Entries, TerminfoKeysTest,
                         ::testing::Values("xterm-256color", "linux", "rxvt", "rxvt-unicode",
                                           "screen", "tmux-256color", "vt220", "Eterm"),
                         [](const auto& entry_info) {
                           // GoogleTest accepts only letters, digits and underscores in test
                           // names, so "xterm-256color" becomes "xterm_256color".
                           std::string name = entry_info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

// A terminal of our own: its entry (name, then capabilities) compiled by tic into a
// scratch directory and read; nothing when tic cannot compile it.
std::optional<TerminalCaps> LoadOwnEntry(const std::string& name, const std::string& entry) {
  // An array and not a pointer to a literal, because mkdtemp writes the name it chose over the six
  // X characters.
  char directory_name[] = "/tmp/voradial-terminfo-XXXXXX";
  if (mkdtemp(directory_name) == nullptr) return std::nullopt;
  const std::filesystem::path directory(directory_name);
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // tic reads it.
  std::ofstream(directory / "entry.src")
      << name << "|a terminal of the tests,\n\t" << entry << ",\n";
  const std::string command = "tic -o " + directory.string() + " " +
                              (directory / "entry.src").string() + " >/dev/null 2>&1";
  std::optional<TerminalCaps> terminal;
  if (std::system(command.c_str()) == 0) {
    // Makes terminfo look in the scratch directory first. The variable is removed right after
    // loading, so that later loads by name, such as "xterm-256color", search the usual places.
    setenv("TERMINFO", directory.c_str(), 1);
    terminal = TerminalCaps::Load(name.c_str(), -1);
    unsetenv("TERMINFO");
  }
  // Runs whether or not tic succeeded. The callers use the returned TerminalCaps after the
  // compiled entry is gone, so it must not need the files again.
  std::filesystem::remove_all(directory);
  return terminal;
}

// Strings the built-in table lacks are added, a plain key's string wins over a different
// built-in reading, a modified key's string does not.
TEST(TerminfoKeys, AddsMissingStringsAndKeepsModifiedKeys) {
  // Each capability tries one rule. "\E[99~" has no built-in meaning, so kf1 adds it as F1.
  // "\E[1;5A" is Ctrl-Up in the built-in table, but kcuu1 is a plain key and makes it Up. kf13
  // stands for a modified key, so "\E[1;5B" stays Ctrl-Down. "\E[77~" is unknown to the table, so
  // kf14 adds it, as Shift-F2.
  const std::optional<TerminalCaps> terminal =
      LoadOwnEntry("voradial-test", "kf1=\\E[99~, kcuu1=\\E[1;5A, kf13=\\E[1;5B, kf14=\\E[77~");
  if (!terminal) GTEST_SKIP() << "tic cannot compile the entry";
  ASSERT_TRUE(terminal->FromTerminfo());
  // Another terminal read since changes nothing: the keys are those of the one given.
  [[maybe_unused]] const TerminalCaps other = TerminalCaps::Load("xterm-256color", -1);
  KeyDecoder decoder(true);
  AddTerminfoKeys(decoder, *terminal);
  EXPECT_EQ(DecodeAll(decoder, "\x1b[99~", false), std::vector<Key>{Scan(scan::kF1)});
  EXPECT_EQ(DecodeAll(decoder, "\x1b[1;5A", false), std::vector<Key>{Scan(scan::kUp)});
  EXPECT_EQ(DecodeAll(decoder, "\x1b[1;5B", false), std::vector<Key>{Scan(scan::kCtrlDown)});
  EXPECT_EQ(DecodeAll(decoder, "\x1b[77~", false), std::vector<Key>{Scan(scan::kShiftF2)});
}

// A terminal terminfo knows keeps its own sequences; ANSI stands in only for the few the
// screen cannot do without, and the padding delays of its plain sequences are left out.
TEST(TerminalCapsTest, AnsiStandsInForAKnownTerminalOnlyWhereTheScreenNeedsIt) {
  // The entry names three capabilities, two of them with a delay written as $<5> or $<2>. Sent to
  // the screen as they stand, those marks would show up as text.
  const std::optional<TerminalCaps> terminal =
      LoadOwnEntry("voradial-bare", "el=\\E[K$<5>, bold=\\E[1m, cuf=\\E[%p1%dC$<2>");
  if (!terminal) GTEST_SKIP() << "tic cannot compile the entry";
  ASSERT_TRUE(terminal->FromTerminfo());
  EXPECT_FALSE(terminal->CanPlaceCursor()) << "it names no cursor address of its own";
  const std::pair<Capability, const char*> expected[] = {
      {Capability::kEraseLine, "\033[K"},    {Capability::kBold, "\033[1m"},
      {Capability::kCarriageReturn, "\r"},   {Capability::kScrollForward, "\n"},
      {Capability::kClear, "\033[H\033[2J"}, {Capability::kAutowrapOff, "\033[?7l"},
      {Capability::kAutowrapOn, "\033[?7h"}, {Capability::kCursorInvisible, ""},
      {Capability::kResetAttributes, ""},    {Capability::kSaveCursor, ""},
      {Capability::kCursorDown, ""},         {Capability::kBell, ""},
  };
  for (const auto& [capability, sequence] : expected) {
    EXPECT_EQ(terminal->Sequence(capability), sequence) << static_cast<int>(capability);
  }
  EXPECT_EQ(terminal->CursorTo(3, 7), "\033[3;7H");
  EXPECT_EQ(terminal->Right(4), "\033[4C");
  EXPECT_EQ(terminal->Left(4), "");
  EXPECT_EQ(terminal->ScrollRegion(1, 24), "");
}

}  // namespace
}  // namespace voradial
