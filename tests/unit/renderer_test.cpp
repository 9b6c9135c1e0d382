/*
 * Draws the text screen through the renderer onto a terminal emulator and compares what the
 * emulator shows with the screen model, cell by cell. A Rig holds the three together: a test
 * changes the model, Render sends the bytes to the emulator, and ExpectShowsModel compares the
 * two. The emulator and the renderer keep their state from one render to the next, so a test can
 * also limit how many bytes a small change may cost. The remaining tests look at the raw bytes or
 * at the terminal capabilities without an emulator.
 */
#include "platform/renderer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/glyphs.hpp"
#include "platform/terminal_caps.hpp"
#include "runtime/control_codes.hpp"
#include "runtime/plain_output.hpp"
#include "runtime/text_screen.hpp"
#include "screen_reader.hpp"

namespace voradial {
namespace {

// The cell of the emulator's screen as the screen model would hold it.
ScreenCell ShownAsModel(const harness::ScreenReader& emulator, int row, int column) {
  const harness::ShownCell cell = emulator.Cell(row, column);
  ScreenCell seen;
  // A glyph that stands for no code becomes 0. Expected never returns 0, so such a cell always
  // counts as a mismatch.
  seen.code = CodeOfGlyph(cell.code_point).value_or(0);
  // Colours without a PC number turn into numbers past 15, which no model cell has.
  seen.foreground = static_cast<std::uint8_t>(cell.foreground);
  seen.background = static_cast<std::uint8_t>(cell.background);
  seen.blink = cell.blink;
  return seen;
}

// What the emulator must show of the model's cell: code 0 shows as a blank.
ScreenCell Expected(const ScreenCell& cell) {
  ScreenCell expected = cell;
  if (expected.code == 0) expected.code = 32;
  return expected;
}

// A screen, the renderer and the emulator it draws on, in step.
struct Rig {
  explicit Rig(const char* term, int rows = 25, int columns = 80)
      : renderer(TerminalCaps::Load(term, -1), Glyphs(true)), emulator(rows, columns, true) {
    // The size and the start sequence come before the first drawing, so the emulator is in the
    // modes the renderer counts on.
    renderer.SetSize(rows, columns);
    emulator.Feed(renderer.StartSequence());
  }
  // Renders and feeds the bytes; returns how many there were.
  std::size_t Render() {
    // Starts empty on each call, so the size returned is the cost of this render alone.
    std::string bytes;
    renderer.Render(screen, bytes);
    emulator.Feed(bytes);
    last_bytes = bytes;
    return bytes.size();
  }
  // Every visible cell and the cursor agree with the model.
  void ExpectShowsModel(int rows = 25, int columns = 80, bool with_cursor = true) const {
    int mismatches = 0;
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1; column <= columns; ++column) {
        const ScreenCell want = Expected(screen.Cell(row, column));
        const ScreenCell seen = ShownAsModel(emulator, row, column);
        // The counter rises only on a mismatch, and only the first five are described. A wrong row
        // of 80 cells gives five messages and a final count of 80.
        if (want != seen && ++mismatches <= 5) {
          ADD_FAILURE() << "cell " << row << "," << column << ": model code " << int{want.code}
                        << " fg " << int{want.foreground} << " bg " << int{want.background}
                        << " blink " << want.blink << "; shown code " << int{seen.code} << " fg "
                        << int{seen.foreground} << " bg " << int{seen.background} << " blink "
                        << seen.blink;
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
    if (!with_cursor) return;
    EXPECT_EQ(emulator.CursorVisible(), screen.CursorVisible());
    if (screen.CursorVisible()) {
      // A terminal smaller than the model keeps the cursor at its edge: on 20 rows by 60 columns,
      // a model cursor at 25,80 is expected at 20,60.
      EXPECT_EQ(emulator.CursorRow(), std::min(screen.Row(), rows));
      EXPECT_EQ(emulator.CursorColumn(), std::min({screen.Column(), 80, columns}));
    }
  }

  TextScreen screen;
  Renderer renderer;
  harness::ScreenReader emulator;
  std::string last_bytes;
};

// A scripted use of the screen; render() shows the screen where a program might.
struct Script {
  const char* name;
  std::function<void(TextScreen&, const std::function<void()>& render)> run;
};

Text AllCodes() {
  Text all;
  // Appending one character at a time keeps code 0, at which a C string would end.
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  return all;
}

// Every script sets its colours and clears the screen first. When render is ignored, all the steps
// reach the renderer as a single change, so one script tests both small updates and a large one.
const Script kScripts[] = {
    {"menu",
     [](TextScreen& s, const auto& render) {
       s.SetColor(7, 1);
       s.ClearScreen();
       render();
       s.Locate(3, 10);
       s.PrintText("Telvora exchange lookup", false);
       s.Locate(7, 10);
       s.PrintText("Your Choice  ", false);
       s.PrintText("? ", false);
       render();
       s.ShowCursor(CursorShape::kUnderline);
     }},
    {"viewport scrolls under a fixed bottom row",
     [](TextScreen& s, const auto& render) {
       s.SetColor(7, 1);
       s.ClearScreen();
       s.Locate(25, 1);
       s.PrintText("bottom row stays", false);
       s.Locate(1, 1);
       for (int line = 0; line < 40; ++line) {
         s.SetColor(line % 16, line % 8);
         s.PrintText("line " + std::to_string(line), true);
         render();
       }
     }},
    {"many scrolls at once",
     [](TextScreen& s, const auto& render) {
       s.SetColor(14, 4);
       s.ClearScreen();
       render();
       // Thirty line ends between two renders are more than the screen has rows, so nothing shown
       // before can be reused. The three that follow leave most rows merely moved up.
       for (int line = 0; line < 30; ++line) s.PrintText("x" + std::to_string(line), true);
       render();
       for (int line = 0; line < 3; ++line) s.PrintText("y" + std::to_string(line), true);
     }},
    {"every colour with and without blink",
     [](TextScreen& s, const auto& render) {
       s.SetColor(7, 0);
       s.ClearScreen();
       for (int foreground = 0; foreground < 32; ++foreground) {
         for (int background = 0; background < 16; ++background) {
           s.SetColor(foreground, background);
           s.PrintText("#", false);
         }
         // After the first render, each one takes in five foregrounds with 16 backgrounds, 80 new
         // cells. The 16 cells of foreground 31 are left for the render after the script.
         if (foreground % 5 == 0) render();
       }
     }},
    {"every code and the last cell of row 25",
     [](TextScreen& s, const auto& render) {
       s.SetColor(15, 2);
       s.ClearScreen();
       // The same 256 codes go in by WriteChar here and by PrintText below; whatever the model
       // makes of them, the terminal must show the same.
       for (int code = 0; code < 256; ++code) s.WriteChar(static_cast<std::uint8_t>(code));
       render();
       s.Locate(20, 1);
       s.PrintText(AllCodes(), false);
       // The last cell of the screen is written at the end of a run here and on its own below. A
       // terminal that wrapped after it would scroll the whole picture.
       s.Locate(25, 79);
       s.PrintText("YZ", false);
       render();
       s.Locate(25, 80);
       s.PrintText("!", false);
     }},
    {"cursor at the pending line end in a half block",
     [](TextScreen& s, const auto& render) {
       s.SetColor(7, 1);
       s.ClearScreen();
       s.Locate(10, 75);
       // Six characters from column 75 put the F in column 80, so the cursor has no column left to
       // move to and is expected to show on column 80.
       s.PrintText("ABCDEF", false);
       s.ShowCursor(CursorShape::kHalfBlock);
       render();
       s.HideCursor();
       render();
       s.ShowCursor(CursorShape::kUnderline);
     }},
    {"key line on and off",
     [](TextScreen& s, const auto& render) {
       s.SetColor(7, 1);
       s.ClearScreen();
       s.ToggleKeyLine();
       render();
       // The colours change between the toggles, so the key line goes off and comes on again under
       // other colours than it was first shown with.
       s.SetColor(0, 7);
       s.ToggleKeyLine();
       render();
       s.ToggleKeyLine();
     }},
    {"plain output scrolls the whole screen",
     [](TextScreen& s, const auto& render) {
       s.SetColor(7, 1);
       s.ClearScreen();
       s.Locate(25, 1);
       s.PrintText("last row", false);
       s.Locate(24, 1);
       s.PrintText("row 24", false);
       render();
       PlainOutput plain(s);
       // From row 24 the first line end leads to row 25 and the next two have to scroll, this time
       // with row 25 included. The std::string leaves out the literal's closing NUL, which a loop
       // over the bare array would write too.
       for (const char c : std::string("\r\nFile not found\r\n\r\nHit any key")) {
         plain.Write(static_cast<std::uint8_t>(c));
       }
       render();
       s.ShowCursor(CursorShape::kUnderline);
     }},
    {"bell",
     [](TextScreen& s, const auto& render) {
       s.SetColor(7, 1);
       s.ClearScreen();
       render();
       // A bell changes no cell, so this script shows that sounding it disturbs neither the
       // picture nor the cursor.
       s.WriteChar(control::kBell);
       s.WriteChar(control::kBell);
     }},
};

struct Setting {
  const char* term;
  bool render_often;
};

void PrintTo(const Setting& s, std::ostream* out) {
  *out << s.term << (s.render_often ? ", rendered often" : ", rendered at the end");
}

class RendererScriptTest : public ::testing::TestWithParam<Setting> {};

TEST_P(RendererScriptTest, TerminalShowsTheModel) {
  for (const Script& script : kScripts) {
    SCOPED_TRACE(script.name);
    Rig rig(GetParam().term);
    const bool often = GetParam().render_often;
    // Each script runs on a new Rig, and its render calls do nothing unless the setting asks for
    // them. The render after the script is therefore needed in both cases.
    script.run(rig.screen, [&] {
      if (often) rig.Render();
    });
    rig.Render();
    rig.ExpectShowsModel();
    EXPECT_EQ(rig.emulator.Answers(), "") << "the terminal was asked something";
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, RendererScriptTest,
                         ::testing::Values(Setting{"xterm-256color", true},
                                           Setting{"xterm-256color", false}, Setting{"linux", true},
                                           Setting{"linux", false},
                                           Setting{"no-such-terminal", true}),
                         [](const auto& param_info) {
                           std::string name = param_info.param.term;
                           // GoogleTest allows no hyphen in a parameter name. The ending added
                           // below keeps the two settings of one terminal apart, since the names
                           // must be unique.
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name + (param_info.param.render_often ? "_often" : "_at_end");
                         });

TEST(RendererTest, EveryBellSoundsUpToAFewPerRender) {
  Rig rig("xterm-256color");
  rig.screen.ClearScreen();
  rig.Render();
  rig.screen.WriteChar(control::kBell);
  rig.screen.WriteChar(control::kBell);
  rig.Render();
  EXPECT_EQ(rig.emulator.Bells(), 2);
  // A bell already sounded must not sound again with the next render.
  rig.Render();
  EXPECT_EQ(rig.emulator.Bells(), 2);
  // Only eight of the thousand sound, which makes 2 + 8 = 10: a flood of bells is cut off within a
  // render, not saved up.
  for (int bell = 0; bell < 1000; ++bell) rig.screen.WriteChar(control::kBell);
  rig.Render();
  EXPECT_EQ(rig.emulator.Bells(), 10);
}

TEST(RendererTest, CursorShapesOnAnXtermLikeTerminal) {
  Rig rig("xterm-256color");
  rig.screen.ClearScreen();
  rig.screen.ShowCursor(CursorShape::kUnderline);
  rig.Render();
  EXPECT_EQ(rig.emulator.CursorShape(), harness::CursorLook::kUnderline);
  rig.screen.ShowCursor(CursorShape::kHalfBlock);
  rig.Render();
  // Terminals of the xterm kind have block, underline and bar cursors but no half block, so the
  // full block stands in for it.
  EXPECT_EQ(rig.emulator.CursorShape(), harness::CursorLook::kBlock);
}

TEST(RendererTest, LinuxConsoleShapesUseItsOwnSequences) {
  Rig rig("linux");
  rig.screen.ClearScreen();
  rig.screen.ShowCursor(CursorShape::kUnderline);
  rig.Render();
  EXPECT_NE(rig.last_bytes.find("\033[?2c"), std::string::npos);
  rig.screen.ShowCursor(CursorShape::kHalfBlock);
  rig.Render();
  EXPECT_NE(rig.last_bytes.find("\033[?4c"), std::string::npos);
}

// Draws a screen of menu-like text, as the program shows it, and renders it.
void DrawTextScreen(Rig& rig) {
  rig.screen.SetColor(7, 1);
  rig.screen.ClearScreen();
  // Each line has its own letter, from B in the first to Y in the 24th, so text shown a row too
  // high or too low is a mismatch. At 79 characters no line reaches the last column.
  for (int row = 1; row <= 24; ++row) {
    rig.screen.PrintText(Text(79, static_cast<char>('A' + row % 26)), true);
  }
  rig.Render();
}

TEST(RendererTest, ViewportScrollAfterOneLineEndCostsAFewBytes) {
  Rig rig("xterm-256color");
  DrawTextScreen(rig);
  rig.screen.PrintText("", true);  // the first scroll also sets the scroll region
  rig.Render();
  rig.screen.PrintText("", true);
  const std::size_t bytes = rig.Render();
  // Sending the moved text again would take well over a thousand bytes, so this limit holds only
  // if the terminal does the scrolling itself.
  EXPECT_LT(bytes, 16u) << ::testing::PrintToString(rig.last_bytes);
  rig.ExpectShowsModel();
}

TEST(RendererTest, OneCharacterChangeCostsAFewBytes) {
  Rig rig("xterm-256color");
  DrawTextScreen(rig);
  for (const bool cursor_shown : {false, true}) {
    rig.screen.Locate(17, 23);
    if (cursor_shown) rig.screen.ShowCursor(CursorShape::kUnderline);
    // Settles the cursor's place and shape first, so that the render measured below pays only for
    // the one character.
    rig.Render();
    rig.screen.Locate(12, 40);
    // The second round needs another character, because the same one in the same cell would be no
    // change. With the cursor shown, the bytes must also bring it back to 17,23.
    rig.screen.PrintText(cursor_shown ? "#" : "*", false);
    rig.screen.Locate(17, 23);
    const std::size_t bytes = rig.Render();
    EXPECT_LT(bytes, 16u) << ::testing::PrintToString(rig.last_bytes);
    rig.ExpectShowsModel();
  }
}

TEST(RendererTest, ChangesAwayFromTheShownCursorKeepTheColoursRight) {
  Rig rig("xterm-256color");
  DrawTextScreen(rig);
  rig.screen.Locate(17, 23);
  rig.screen.ShowCursor(CursorShape::kUnderline);
  rig.Render();
  struct Change {
    int foreground;
    int background;
    int row;
    int column;
  };
  // The second change reuses the colours of the first: they must really be set again.
  const Change changes[] = {
      {14, 4, 12, 40}, {14, 4, 12, 42}, {7, 1, 12, 41}, {30, 2, 3, 3}, {7, 1, 3, 4},
  };
  // The cursor returns to 17,23 after each change, so every render has to leave it and come back.
  // The third change falls between the two cells drawn before it, in other colours than theirs.
  for (const Change& change : changes) {
    rig.screen.SetColor(change.foreground, change.background);
    rig.screen.Locate(change.row, change.column);
    rig.screen.PrintText("%", false);
    rig.screen.Locate(17, 23);
    rig.Render();
    rig.ExpectShowsModel();
  }
}

TEST(RendererTest, FullRepaintOfTextInOneColourFitsItsBudget) {
  Rig rig("xterm-256color");
  DrawTextScreen(rig);
  rig.screen.Locate(25, 1);
  rig.screen.PrintText(Text(80, 'z'), false);
  // Without this only row 25 would be sent, as the renderer knows the other rows are already on
  // the terminal.
  rig.renderer.Invalidate();
  const std::size_t bytes = rig.Render();
  // The screen has 25 x 80 = 2000 cells, so the lower limit is one byte for each. The upper one
  // leaves less than 400 bytes for cursor moves and colours, about 16 a row.
  EXPECT_GE(bytes, 2000u);
  EXPECT_LT(bytes, 2400u);
  rig.ExpectShowsModel();
}

TEST(RendererTest, ClearedScreenIsErasedRatherThanDrawn) {
  Rig rig("xterm-256color");
  DrawTextScreen(rig);
  rig.screen.ClearScreen();
  const std::size_t bytes = rig.Render();
  // Drawing the blanks one by one would take about 2000 bytes.
  EXPECT_LT(bytes, 400u);
  rig.ExpectShowsModel();
}

TEST(RendererTest, UnchangedScreenSendsNothing) {
  Rig rig("xterm-256color");
  DrawTextScreen(rig);
  EXPECT_EQ(rig.Render(), 0u);
}

struct Size {
  int rows;
  int columns;
};

TEST(RendererTest, OtherTerminalSizesShowWhatFits) {
  for (const Size size : {Size{24, 80}, Size{20, 60}, Size{30, 100}, Size{25, 132}}) {
    SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.columns));
    Rig rig("xterm-256color", size.rows, size.columns);
    rig.screen.SetColor(7, 1);
    rig.screen.ClearScreen();
    for (int line = 0; line < 30; ++line) {
      // The lengths run from 70 to 80, so some lines fill the model's width exactly, and all of
      // them are cut on the terminal with 60 columns.
      rig.screen.PrintText(Text(static_cast<std::size_t>(70 + line % 11), 'a'), true);
      rig.Render();
    }
    rig.screen.Locate(25, 80);
    rig.screen.PrintText("Q", false);
    rig.screen.ShowCursor(CursorShape::kUnderline);
    rig.Render();
    // Compares only the area that the model and the terminal share: 20 x 60 on the smallest one,
    // 25 x 80 on the larger ones.
    rig.ExpectShowsModel(std::min(size.rows, 25), std::min(size.columns, 80));
  }
}

// The line feeds come once, first of all, one fewer than the terminal has rows: from the
// cursor they scroll every row above it into the scrollback.
TEST(RendererTest, FirstDrawingBeginsWithLineFeedsThatKeepTheUserScreen) {
  for (const Size size : {Size{25, 80}, Size{24, 80}, Size{40, 120}}) {
    Rig rig("xterm-256color", size.rows, size.columns);
    rig.screen.SetColor(7, 1);
    rig.screen.ClearScreen();
    rig.Render();
    const std::string feeds(static_cast<std::size_t>(size.rows - 1), '\n');
    // The escape right after the feeds proves that there is not one too many: 25 rows give exactly
    // 24.
    EXPECT_EQ(rig.last_bytes.substr(0, feeds.size() + 1), feeds + "\x1b") << size.rows;
    rig.ExpectShowsModel(std::min(size.rows, 25), 80);
    rig.screen.ClearScreen();
    rig.screen.PrintText("x", false);
    rig.Render();
    EXPECT_EQ(rig.last_bytes.find('\n'), std::string::npos);
  }
  Rig rig("xterm-256color");
  // Asked for directly, the line feeds are handed out once as well; the second call returns an
  // empty string.
  EXPECT_EQ(rig.renderer.KeepUserScreen(), std::string(24, '\n'));
  EXPECT_EQ(rig.renderer.KeepUserScreen(), "");
}

// NO_COLOR: the monochrome form, whatever colours the terminal has.
TEST(RendererTest, WithoutColoursNoColourIsSent) {
  TerminalCaps caps = TerminalCaps::Load("xterm-256color", -1);
  caps.DropColours();
  EXPECT_EQ(caps.Colours(), 0);
  EXPECT_TRUE(caps.Foreground(1).empty());
  Renderer renderer(caps, Glyphs(true));
  TextScreen screen;
  screen.SetColor(7, 1);
  screen.ClearScreen();
  screen.PrintText("Menu", true);
  std::string bytes;
  renderer.Render(screen, bytes);
  EXPECT_NE(bytes.find("Menu"), std::string::npos);
  // Colours 7 on 1 are white on blue, in ANSI numbers 37 and 44; 34 and 47 are the same two
  // colours exchanged.
  for (const char* colour : {"[44", ";44", "[37", ";37", "[34", "[47"}) {
    EXPECT_EQ(bytes.find(colour), std::string::npos) << colour;
  }
}

TEST(TerminalCapsTest, OnlyTerminalsThatAddressTheCursorCanShowTheScreen) {
  EXPECT_FALSE(TerminalCaps::Load("dumb", -1).CanPlaceCursor());
  EXPECT_TRUE(TerminalCaps::Load("xterm-256color", -1).CanPlaceCursor());
  EXPECT_TRUE(TerminalCaps::Load("vt100", -1).CanPlaceCursor());
  EXPECT_TRUE(TerminalCaps::Load("linux", -1).CanPlaceCursor());
  // One terminfo does not know is taken for a plain ANSI terminal.
  EXPECT_TRUE(TerminalCaps::Load("no-such-terminal", -1).CanPlaceCursor());
}

TEST(RendererTest, ResizeDrawsEverythingAgain) {
  Rig rig("xterm-256color");
  DrawTextScreen(rig);
  // The size is the same as before, so the call itself must make the renderer forget what the
  // terminal shows.
  rig.renderer.SetSize(25, 80);
  EXPECT_GE(rig.Render(), 24u * 79u);  // every glyph of the text is sent again
  rig.ExpectShowsModel();
}

TEST(RendererTest, EndSequenceShowsTheCursorAndRestoresModes) {
  Rig rig("xterm-256color");
  DrawTextScreen(rig);
  rig.screen.Locate(9, 33);
  rig.Render();
  EXPECT_FALSE(rig.emulator.CursorVisible());
  // The model's cursor is hidden here, but its position still decides where the user's cursor is
  // left.
  rig.emulator.Feed(rig.renderer.EndSequence(rig.screen));
  EXPECT_TRUE(rig.emulator.CursorVisible());
  EXPECT_EQ(rig.emulator.CursorRow(), 9);
  EXPECT_EQ(rig.emulator.CursorColumn(), 33);
  // No cell changed; autowrap is back and the scroll region is the whole screen.
  rig.ExpectShowsModel(25, 80, false);
  // The A goes into the last cell, and the B must wrap and scroll. Without autowrap the B would
  // not reach row 25, column 1; with a scroll region ending at row 24, the A would not move up.
  rig.emulator.Feed("\033[25;80HAB");
  EXPECT_EQ(rig.emulator.Cell(25, 1).code_point, U'B');
  EXPECT_EQ(rig.emulator.Cell(24, 80).code_point, U'A');  // the whole screen scrolled
}

TEST(RendererTest, RestoreSequenceKeepsTheCursorWhereItIs) {
  Rig rig("xterm-256color");
  DrawTextScreen(rig);
  rig.screen.PrintText("", true);
  rig.Render();  // sets the scroll region
  // Moves the cursor without the renderer's knowledge. Setting a scroll region sends a terminal's
  // cursor to the top left corner, so the sequence has to bring it back to 7,7 by itself.
  rig.emulator.Feed("\033[7;7H");
  rig.emulator.Feed(rig.renderer.RestoreSequence());
  EXPECT_TRUE(rig.emulator.CursorVisible());
  EXPECT_EQ(rig.emulator.CursorRow(), 7);
  EXPECT_EQ(rig.emulator.CursorColumn(), 7);
}

TEST(TerminalCapsTest, UnknownTerminalFallsBackToAnsi) {
  const TerminalCaps caps = TerminalCaps::Load("no-such-terminal", -1);
  EXPECT_FALSE(caps.FromTerminfo());
  // Rows and columns count from 1 both in the call and in the sequence, so the numbers pass
  // through unchanged.
  EXPECT_EQ(caps.CursorTo(3, 7), "\033[3;7H");
  EXPECT_EQ(caps.Sequence(Capability::kAutowrapOff), "\033[?7l");
  EXPECT_EQ(caps.ScrollRegion(1, 24), "\033[1;24r");
}

TEST(TerminalCapsTest, KnownTerminalsComeFromTerminfo) {
  const TerminalCaps xterm = TerminalCaps::Load("xterm-256color", -1);
  // Holds only where the machine's terminfo has an entry for xterm-256color.
  EXPECT_TRUE(xterm.FromTerminfo());
  EXPECT_EQ(xterm.Kind(), TerminalKind::kXtermLike);
  EXPECT_GE(xterm.Colours(), 16);
  EXPECT_EQ(xterm.Shape(CursorShape::kUnderline), "\033[3 q");
  const TerminalCaps linux_console = TerminalCaps::Load("linux", -1);
  EXPECT_EQ(linux_console.Kind(), TerminalKind::kLinuxConsole);
  EXPECT_EQ(linux_console.Colours(), 8);
  EXPECT_EQ(linux_console.Sequence(Capability::kNormalShape), "\033[?0c");
}

}  // namespace
}  // namespace voradial
