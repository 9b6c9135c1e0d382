// Drives the screen through the real terminal and renderer, for the end-to-end tests of
// what the terminal shows.
//
//   render_driver random SEED COUNT STATE_FILE   a long seeded run of screen operations
//   render_driver hostile STATE_FILE             texts full of control and escape codes
//
// Writes nothing but the screen. Once done it writes the screen's final state to
// STATE_FILE (the cursor line "cursor ROW COLUMN VISIBLE SHAPE", then 25 rows of 80
// cells "code,foreground,background,blink" in hexadecimal), waits for a key, restores the
// terminal and ends with status 0.
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "platform/glyphs.hpp"
#include "platform/renderer.hpp"
#include "platform/terminal.hpp"
#include "platform/terminal_caps.hpp"
#include "runtime/text_screen.hpp"

namespace voradial {
namespace {

class Driver {
 public:
  Driver(Terminal& terminal, bool utf8)
      : terminal_(terminal),
        renderer_(TerminalCaps::Load(nullptr, terminal.OutputFd()), Glyphs(utf8)) {
    if (auto size = terminal.WindowSize()) renderer_.SetSize(size->rows, size->columns);
    terminal_.SetRestoreSequence(renderer_.RestoreSequence());
    terminal_.Write(renderer_.StartSequence());
  }

  TextScreen& Screen() { return screen_; }

  // Draws the screen; sends it now or with a later flush.
  void Show(bool flush) {
    std::string bytes;
    renderer_.Render(screen_, bytes);
    terminal_.Write(bytes);
    if (flush) terminal_.Flush();
  }

  // Waits for a key, drawing the screen again whenever the terminal asks for it.
  void WaitForKey() {
    std::string keys;
    while (keys.empty()) {
      terminal_.WaitForInput(-1);
      if (terminal_.TakeResized()) {
        if (auto size = terminal_.WindowSize()) {
          renderer_.SetSize(size->rows, size->columns);
        } else {
          renderer_.Invalidate();
        }
        terminal_.SetRestoreSequence(renderer_.RestoreSequence());
        Show(true);
      }
      if (!terminal_.ReadAvailable(keys)) return;
    }
  }

  void End() {
    terminal_.Write(renderer_.EndSequence(screen_));
    terminal_.Flush();
    terminal_.Restore();
  }

 private:
  Terminal& terminal_;
  Renderer renderer_;
  TextScreen screen_;
};

Text RandomText(std::mt19937& random) {
  std::uniform_int_distribution<int> length(0, 120);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> kind(0, 3);
  Text text;
  const int n = length(random);
  const bool plain = kind(random) != 0;  // mostly letters, sometimes anything at all
  for (int i = 0; i < n; ++i) {
    text += static_cast<char>(plain && byte(random) < 230 ? 'a' + byte(random) % 26 : byte(random));
  }
  return text;
}

void RunRandom(Driver& driver, unsigned seed, int count) {
  std::mt19937 random(seed);
  TextScreen& screen = driver.Screen();
  std::uniform_int_distribution<int> choice(0, 99);
  std::uniform_int_distribution<int> row(1, 25);
  std::uniform_int_distribution<int> column(1, 80);
  std::uniform_int_distribution<int> foreground(0, 31);
  std::uniform_int_distribution<int> background(0, 15);
  std::uniform_int_distribution<int> code(0, 255);
  screen.SetColor(7, 1);
  screen.ClearScreen();
  for (int step = 0; step < count; ++step) {
    const int pick = choice(random);
    if (pick < 30) {
      screen.PrintText(RandomText(random), choice(random) < 30);
    } else if (pick < 40) {
      screen.WriteChar(static_cast<std::uint8_t>(code(random)));
    } else if (pick < 52) {
      int target = row(random);
      if (target == 25 && screen.KeyLineOn()) target = 24;
      screen.Locate(target, column(random));
    } else if (pick < 62) {
      screen.SetColor(foreground(random), background(random));
    } else if (pick < 74) {
      // Line ends on the bottom row of the viewport scroll it.
      screen.Locate(24, column(random));
      const int lines = 1 + choice(random) % 4;
      for (int line = 0; line < lines; ++line) screen.PrintText(RandomText(random), true);
    } else if (pick < 76) {
      screen.ClearScreen();
    } else if (pick < 79) {
      screen.ToggleKeyLine();
    } else if (pick < 83) {
      screen.ShowCursor(choice(random) < 50 ? CursorShape::kUnderline : CursorShape::kHalfBlock);
    } else if (pick < 86) {
      screen.HideCursor();
    } else if (pick < 88) {
      screen.PrintNumber(static_cast<float>(code(random)) / 7.0f);
    }
    if (choice(random) < 35) driver.Show(choice(random) < 50);
  }
}

void RunHostile(Driver& driver) {
  TextScreen& screen = driver.Screen();
  screen.SetColor(7, 1);
  screen.ClearScreen();
  Text all;
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  const Text hostile[] = {
      "\033[2J\033[H\033c",              // clear, home, reset
      "\033]0;title\007\033]2;x\033\\",  // window titles
      "\233"
      "2J\2330m\233?7h",                      // the same through the one-byte CSI
      "\033[?1049h\033[?25h\033[5n",          // alternate screen, cursor, a status request
      "\033(0lqk\033(B\016\017",              // line drawing set, shifts
      "\033P1$r\033\\\220q\234\x9d\x9e\x9f",  // device control and other C1 codes
      "\033[1;24r\033D\033M\033E\n\n\n",      // scroll region and scrolls
      all,
  };
  int row = 2;
  for (const Text& text : hostile) {
    screen.Locate(row, 1);
    screen.PrintText(text, false);
    driver.Show(true);
    row += 3;
  }
  screen.Locate(25, 1);
  screen.PrintText("row 25 stays", false);
}

int Main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const bool random_run = argc == 5 && std::strcmp(argv[1], "random") == 0;
  const bool hostile_run = argc == 3 && std::strcmp(argv[1], "hostile") == 0;
  if (!random_run && !hostile_run) {
    std::fprintf(stderr,
                 "usage: render_driver random SEED COUNT STATE_FILE | hostile STATE_FILE\n");
    return 2;
  }
  std::unique_ptr<Terminal> terminal = Terminal::Open();
  if (!terminal) return 3;
  terminal->EnterProgramMode();
  Driver driver(*terminal, utf8);
  if (random_run) {
    RunRandom(driver, static_cast<unsigned>(std::stoul(argv[2])), std::stoi(argv[3]));
  } else {
    RunHostile(driver);
  }
  driver.Show(true);

  const TextScreen& screen = driver.Screen();
  const char* state_path = argv[argc - 1];
  {
    std::ofstream state(std::string(state_path) + ".part");
    state << "cursor " << screen.Row() << ' ' << screen.Column() << ' '
          << (screen.CursorVisible() ? 1 : 0) << ' '
          << (screen.Shape() == CursorShape::kUnderline ? 0 : 1) << '\n';
    char cell_text[16];
    for (int r = 1; r <= TextScreen::kRows; ++r) {
      for (int c = 1; c <= TextScreen::kColumns; ++c) {
        const ScreenCell& cell = screen.Cell(r, c);
        std::snprintf(cell_text, sizeof cell_text, "%x,%x,%x,%d ", cell.code, cell.foreground,
                      cell.background, cell.blink ? 1 : 0);
        state << cell_text;
      }
      state << '\n';
    }
  }
  std::rename((std::string(state_path) + ".part").c_str(), state_path);

  driver.WaitForKey();
  driver.End();
  return 0;
}

}  // namespace
}  // namespace voradial

int main(int argc, char** argv) { return voradial::Main(argc, argv); }
