// The number entry: "? ", a line typed with the line editor, read as a number, asked
// again until the line holds one.
#pragma once

#include "runtime/call_site.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/program_end.hpp"
#include "runtime/text.hpp"
#include "runtime/text_screen.hpp"

namespace voradial {

class NumberEntry {
 public:
  NumberEntry(TextScreen& screen, Keyboard& keyboard, ProgramEnd& ends);

  // Asks for a number at the cursor until a valid one is typed. Ctrl-C or Ctrl-Break
  // ends the program; so does a redirected standard input that runs out.
  float InputNumber(CallSite site = kRunTimePlace);

  // One line typed and edited at the cursor.
  Text EditLine(CallSite site);

 private:
  void WriteText(std::string_view text);

  TextScreen& screen_;
  Keyboard& keyboard_;
  ProgramEnd& ends_;
};

}  // namespace voradial
