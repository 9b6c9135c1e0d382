// The scan codes of the keys without a character, as the PC keyboard numbers them, each
// named once; then the table of each key alone and with Shift, Ctrl or Alt held.
#pragma once

#include <cstdint>

namespace voradial {
namespace scan {

// No two names in this namespace share a value, so a code alone tells both the key and the
// modifier held with it. A new code has to keep that; zero is taken here and cannot stand for "no
// key".
inline constexpr std::uint8_t kCtrlBreak = 0;
inline constexpr std::uint8_t kCtrl2 = 3;  // Ctrl-2, the key of the NUL character (Ctrl-@)
inline constexpr std::uint8_t kAltBackspace = 14;
// Tab alone types a character (code 9), so only its shifted form needs a scan code.
inline constexpr std::uint8_t kShiftTab = 15;
// Like Alt-Backspace above, this is the number of the key itself, since Enter alone already has a
// character.
inline constexpr std::uint8_t kAltEnter = 28;

// Alt with the keys of the main block: the scan code of the key itself.
inline constexpr std::uint8_t kAltQ = 16;
// The numbers follow the rows of the keyboard, not the alphabet: Q to P are 16 to 25, A to L 30 to
// 38 and Z to M 44 to 50. A letter's code therefore cannot be reckoned from its character and has
// to be looked up.
inline constexpr std::uint8_t kAltW = 17;
inline constexpr std::uint8_t kAltE = 18;
inline constexpr std::uint8_t kAltR = 19;
inline constexpr std::uint8_t kAltT = 20;
inline constexpr std::uint8_t kAltY = 21;
inline constexpr std::uint8_t kAltU = 22;
inline constexpr std::uint8_t kAltI = 23;
inline constexpr std::uint8_t kAltO = 24;
inline constexpr std::uint8_t kAltP = 25;
// 26 is left out between P and this key, so the row is not an unbroken run.
inline constexpr std::uint8_t kAltRightBracket = 27;
// The second letter row starts at 30, after a gap that holds Alt-Enter's 28.
inline constexpr std::uint8_t kAltA = 30;
inline constexpr std::uint8_t kAltS = 31;
inline constexpr std::uint8_t kAltD = 32;
inline constexpr std::uint8_t kAltF = 33;
inline constexpr std::uint8_t kAltG = 34;
inline constexpr std::uint8_t kAltH = 35;
inline constexpr std::uint8_t kAltJ = 36;
inline constexpr std::uint8_t kAltK = 37;
inline constexpr std::uint8_t kAltL = 38;
inline constexpr std::uint8_t kAltSemicolon = 39;
inline constexpr std::uint8_t kAltApostrophe = 40;
inline constexpr std::uint8_t kAltBackquote = 41;
// 42 is skipped here, so Alt-Backquote and this key are not neighbours in number.
inline constexpr std::uint8_t kAltBackslash = 43;
inline constexpr std::uint8_t kAltZ = 44;
inline constexpr std::uint8_t kAltX = 45;
inline constexpr std::uint8_t kAltC = 46;
inline constexpr std::uint8_t kAltV = 47;
inline constexpr std::uint8_t kAltB = 48;
inline constexpr std::uint8_t kAltN = 49;
inline constexpr std::uint8_t kAltM = 50;
inline constexpr std::uint8_t kAltComma = 51;
inline constexpr std::uint8_t kAltPeriod = 52;
inline constexpr std::uint8_t kAltSlash = 53;
// The digit row departs from the rule of the keys above: its codes form a block of their own from
// 120 on. Digits 1 to 9 are 119 plus the digit, so Alt-5 is 124.
inline constexpr std::uint8_t kAlt1 = 120;
inline constexpr std::uint8_t kAlt2 = 121;
inline constexpr std::uint8_t kAlt3 = 122;
inline constexpr std::uint8_t kAlt4 = 123;
inline constexpr std::uint8_t kAlt5 = 124;
inline constexpr std::uint8_t kAlt6 = 125;
inline constexpr std::uint8_t kAlt7 = 126;
inline constexpr std::uint8_t kAlt8 = 127;
inline constexpr std::uint8_t kAlt9 = 128;
// Zero follows nine, as on the keyboard, and so counts as the tenth key: 119 + 10 = 129.
inline constexpr std::uint8_t kAlt0 = 129;
inline constexpr std::uint8_t kAltMinus = 130;
inline constexpr std::uint8_t kAltEquals = 131;

// The function keys.
inline constexpr std::uint8_t kF1 = 59;
// F1 to F10 run without a gap, 58 plus the key's number; the rule stops at F10.
inline constexpr std::uint8_t kF2 = 60;
inline constexpr std::uint8_t kF3 = 61;
inline constexpr std::uint8_t kF4 = 62;
inline constexpr std::uint8_t kF5 = 63;
inline constexpr std::uint8_t kF6 = 64;
inline constexpr std::uint8_t kF7 = 65;
inline constexpr std::uint8_t kF8 = 66;
inline constexpr std::uint8_t kF9 = 67;
inline constexpr std::uint8_t kF10 = 68;
// F11 and F12 do not continue from F10's 68. Their eight codes lie together from 133 to 140, in
// pairs for the key alone, Shift, Ctrl and Alt.
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
// For F1 to F10 the shifted code is the plain one plus 25: F3 is 61 and Shift-F3 is 86.
inline constexpr std::uint8_t kShiftF1 = 84;
inline constexpr std::uint8_t kShiftF2 = 85;
inline constexpr std::uint8_t kShiftF3 = 86;
inline constexpr std::uint8_t kShiftF4 = 87;
inline constexpr std::uint8_t kShiftF5 = 88;
inline constexpr std::uint8_t kShiftF6 = 89;
inline constexpr std::uint8_t kShiftF7 = 90;
inline constexpr std::uint8_t kShiftF8 = 91;
inline constexpr std::uint8_t kShiftF9 = 92;
inline constexpr std::uint8_t kShiftF10 = 93;
inline constexpr std::uint8_t kShiftF11 = 135;
inline constexpr std::uint8_t kShiftF12 = 136;
// Ctrl adds 35 to the plain code of F1 to F10, so this block follows directly on Shift-F10's 93.
inline constexpr std::uint8_t kCtrlF1 = 94;
inline constexpr std::uint8_t kCtrlF2 = 95;
inline constexpr std::uint8_t kCtrlF3 = 96;
inline constexpr std::uint8_t kCtrlF4 = 97;
inline constexpr std::uint8_t kCtrlF5 = 98;
inline constexpr std::uint8_t kCtrlF6 = 99;
inline constexpr std::uint8_t kCtrlF7 = 100;
inline constexpr std::uint8_t kCtrlF8 = 101;
inline constexpr std::uint8_t kCtrlF9 = 102;
inline constexpr std::uint8_t kCtrlF10 = 103;
inline constexpr std::uint8_t kCtrlF11 = 137;
inline constexpr std::uint8_t kCtrlF12 = 138;
// Alt adds 45 to the plain code of F1 to F10: F10 is 68 and Alt-F10 is 113.
inline constexpr std::uint8_t kAltF1 = 104;
inline constexpr std::uint8_t kAltF2 = 105;
inline constexpr std::uint8_t kAltF3 = 106;
inline constexpr std::uint8_t kAltF4 = 107;
inline constexpr std::uint8_t kAltF5 = 108;
inline constexpr std::uint8_t kAltF6 = 109;
inline constexpr std::uint8_t kAltF7 = 110;
inline constexpr std::uint8_t kAltF8 = 111;
inline constexpr std::uint8_t kAltF9 = 112;
inline constexpr std::uint8_t kAltF10 = 113;
inline constexpr std::uint8_t kAltF11 = 139;
inline constexpr std::uint8_t kAltF12 = 140;

// The cursor block. Shift with one of these keys gives the key's own code.
inline constexpr std::uint8_t kHome = 71;
// The block runs from 71 to 83 with 74, 76 and 78 left out, so a range test would also accept
// numbers that are no key here.
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
// The Ctrl codes of this block have no common distance from the plain ones: Left goes from 75 to
// 115, Home from 71 to 119. Each has to be listed.
inline constexpr std::uint8_t kCtrlLeft = 115;
inline constexpr std::uint8_t kCtrlRight = 116;
inline constexpr std::uint8_t kCtrlEnd = 117;
inline constexpr std::uint8_t kCtrlPageDown = 118;
inline constexpr std::uint8_t kCtrlHome = 119;
// Stands apart from the other Ctrl codes, between Alt-Equals at 131 and F11 at 133.
inline constexpr std::uint8_t kCtrlPageUp = 132;
// The Ctrl codes from here on come after those of F11 and F12, which end at 140.
inline constexpr std::uint8_t kCtrlUp = 141;
inline constexpr std::uint8_t kCtrlDown = 145;
inline constexpr std::uint8_t kCtrlInsert = 146;
inline constexpr std::uint8_t kCtrlDelete = 147;
// With Alt, each key of this block has its plain code plus 80: Home goes from 71 to 151 and Delete
// from 83 to 163. These values pass 127, so a code must stay unsigned.
inline constexpr std::uint8_t kAltHome = 151;
inline constexpr std::uint8_t kAltUp = 152;
inline constexpr std::uint8_t kAltPageUp = 153;
inline constexpr std::uint8_t kAltLeft = 155;
inline constexpr std::uint8_t kAltRight = 157;
inline constexpr std::uint8_t kAltEnd = 159;
inline constexpr std::uint8_t kAltDown = 160;
inline constexpr std::uint8_t kAltPageDown = 161;
inline constexpr std::uint8_t kAltInsert = 162;
inline constexpr std::uint8_t kAltDelete = 163;

}  // namespace scan

// The modifier keys held with a key.
struct HeldModifiers {
  // The flags are independent and several may be set at once; ModifiedScanCodes::With decides
  // which one counts. By default none is held.
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// One key without a character: its scan code alone and with Shift, Ctrl or Alt held.
struct ModifiedScanCodes {
  // The tables below fill these four fields by position, and all have the same type, so an
  // exchanged pair would compile and give wrong keys.
  std::uint8_t plain;
  std::uint8_t shift;
  std::uint8_t ctrl;
  std::uint8_t alt;

  // The code with the modifiers held; Alt counts before Ctrl before Shift.
  constexpr std::uint8_t With(HeldModifiers held) const {
    // For F1, Ctrl and Shift together give 94, the Ctrl code; with Alt held as well the result is
    // 104, and with nothing held 59.
    return held.alt ? alt : held.ctrl ? ctrl : held.shift ? shift : plain;
  }
};

namespace pc_key {
// The names repeat those of namespace scan on purpose of use: scan::kF1 is one number, pc_key::kF1
// the set of four that With chooses from.
inline constexpr ModifiedScanCodes kF1{scan::kF1, scan::kShiftF1, scan::kCtrlF1, scan::kAltF1};
inline constexpr ModifiedScanCodes kF2{scan::kF2, scan::kShiftF2, scan::kCtrlF2, scan::kAltF2};
inline constexpr ModifiedScanCodes kF3{scan::kF3, scan::kShiftF3, scan::kCtrlF3, scan::kAltF3};
inline constexpr ModifiedScanCodes kF4{scan::kF4, scan::kShiftF4, scan::kCtrlF4, scan::kAltF4};
inline constexpr ModifiedScanCodes kF5{scan::kF5, scan::kShiftF5, scan::kCtrlF5, scan::kAltF5};
inline constexpr ModifiedScanCodes kF6{scan::kF6, scan::kShiftF6, scan::kCtrlF6, scan::kAltF6};
inline constexpr ModifiedScanCodes kF7{scan::kF7, scan::kShiftF7, scan::kCtrlF7, scan::kAltF7};
inline constexpr ModifiedScanCodes kF8{scan::kF8, scan::kShiftF8, scan::kCtrlF8, scan::kAltF8};
inline constexpr ModifiedScanCodes kF9{scan::kF9, scan::kShiftF9, scan::kCtrlF9, scan::kAltF9};
inline constexpr ModifiedScanCodes kF10{scan::kF10, scan::kShiftF10, scan::kCtrlF10, scan::kAltF10};
inline constexpr ModifiedScanCodes kF11{scan::kF11, scan::kShiftF11, scan::kCtrlF11, scan::kAltF11};
inline constexpr ModifiedScanCodes kF12{scan::kF12, scan::kShiftF12, scan::kCtrlF12, scan::kAltF12};
// From here on the second entry repeats the first, which is how Shift-Home comes out as 71, the
// same as Home alone.
inline constexpr ModifiedScanCodes kHome{scan::kHome, scan::kHome, scan::kCtrlHome, scan::kAltHome};
inline constexpr ModifiedScanCodes kUp{scan::kUp, scan::kUp, scan::kCtrlUp, scan::kAltUp};
inline constexpr ModifiedScanCodes kPageUp{scan::kPageUp, scan::kPageUp, scan::kCtrlPageUp,
                                           scan::kAltPageUp};
inline constexpr ModifiedScanCodes kLeft{scan::kLeft, scan::kLeft, scan::kCtrlLeft, scan::kAltLeft};
inline constexpr ModifiedScanCodes kRight{scan::kRight, scan::kRight, scan::kCtrlRight,
                                          scan::kAltRight};
inline constexpr ModifiedScanCodes kEnd{scan::kEnd, scan::kEnd, scan::kCtrlEnd, scan::kAltEnd};
inline constexpr ModifiedScanCodes kDown{scan::kDown, scan::kDown, scan::kCtrlDown, scan::kAltDown};
inline constexpr ModifiedScanCodes kPageDown{scan::kPageDown, scan::kPageDown, scan::kCtrlPageDown,
                                             scan::kAltPageDown};
inline constexpr ModifiedScanCodes kInsert{scan::kInsert, scan::kInsert, scan::kCtrlInsert,
                                           scan::kAltInsert};
inline constexpr ModifiedScanCodes kDelete{scan::kDelete, scan::kDelete, scan::kCtrlDelete,
                                           scan::kAltDelete};

// F1 to F12 in order.
inline constexpr ModifiedScanCodes kFunctionKeys[] = {kF1, kF2, kF3, kF4,  kF5,  kF6,
                                                      kF7, kF8, kF9, kF10, kF11, kF12};
}  // namespace pc_key

// A key of the main block with Alt held, by the character the key types (letters in
// either case).
struct AltCharacterKey {
  // The tables below hold letters in lower case only, so a capital has to be folded before it is
  // compared with this field.
  char character;
  std::uint8_t scan_code;
};

// The entries stand in keyboard order, not sorted by character, so a search has to go through them
// one by one. A character that is not listed, such as '[', has no Alt code here. No end marker
// closes the table; its length comes from the array itself.
inline constexpr AltCharacterKey kAltCharacterKeys[] = {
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
    {']', scan::kAltRightBracket},
    {'a', scan::kAltA},
    {'s', scan::kAltS},
    {'d', scan::kAltD},
    {'f', scan::kAltF},
    {'g', scan::kAltG},
    {'h', scan::kAltH},
    {'j', scan::kAltJ},
    {'k', scan::kAltK},
    {'l', scan::kAltL},
    {';', scan::kAltSemicolon},
    {'\'', scan::kAltApostrophe},
    {'`', scan::kAltBackquote},
    {'\\', scan::kAltBackslash},
    {'z', scan::kAltZ},
    {'x', scan::kAltX},
    {'c', scan::kAltC},
    {'v', scan::kAltV},
    {'b', scan::kAltB},
    {'n', scan::kAltN},
    {'m', scan::kAltM},
    {',', scan::kAltComma},
    {'.', scan::kAltPeriod},
    {'/', scan::kAltSlash},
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
};

}  // namespace voradial
