// Fuzzes the text screen and its renderer with any screen operations, arguments in range
// and out of it, rendered at any points for plain ANSI and xterm terminals, UTF-8 or not:
// the screen's cursor stays on the screen, and the bytes sent to the terminal never hold
// a control character that could act on it by itself (only ESC, CR, LF, BS and BEL, and
// no DEL or 8-bit C1 byte), nor broken UTF-8, nor any non-ASCII byte without UTF-8; and
// a terminal emulator fed with those bytes shows what the screen holds.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <source_location>
#include <string>

#include "fuzz_check.hpp"
#include "platform/glyphs.hpp"
#include "platform/renderer.hpp"
#include "platform/terminal_caps.hpp"
#include "runtime/plain_output.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/text_screen.hpp"
#include "screen_reader.hpp"

namespace voradial {
namespace {

bool AllowedControl(unsigned char byte) {
  return byte == 0x1B || byte == 0x0D || byte == 0x0A || byte == 0x08 || byte == 0x07;
}

// Checks the bytes sent to the terminal.
void CheckTerminalBytes(const std::string& out, bool utf8) {
  std::size_t i = 0;
  while (i < out.size()) {
    const auto byte = static_cast<unsigned char>(out[i]);
    Check(byte >= 0x20 || AllowedControl(byte));
    Check(byte != 0x7F);
    if (byte < 0x80) {
      ++i;
      continue;
    }
    // Outside ASCII only whole UTF-8 sequences, and only for a UTF-8 terminal.
    Check(utf8);
    std::size_t continuation;
    if (byte >= 0xC2 && byte <= 0xDF) {
      continuation = 1;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      continuation = 2;
    } else {
      Check(byte >= 0xF0 && byte <= 0xF4);
      continuation = 3;
    }
    Check(i + continuation < out.size());
    for (std::size_t k = 1; k <= continuation; ++k) {
      const auto next = static_cast<unsigned char>(out[i + k]);
      Check(next >= 0x80 && next <= 0xBF);
    }
    i += continuation + 1;
  }
}

void CheckCursor(const TextScreen& screen, const std::optional<PlainOutput>& plain) {
  Check(screen.Row() >= 1 && screen.Row() <= TextScreen::kRows);
  Check(screen.Column() >= 1 && screen.Column() <= TextScreen::kPendingColumn);
  Check(screen.CursorRow() >= 1 && screen.CursorRow() <= TextScreen::kRows);
  Check(screen.CursorColumn() >= 1 && screen.CursorColumn() <= TextScreen::kColumns);
  if (!plain) return;
  Check(plain->Row() >= 1 && plain->Row() <= TextScreen::kRows);
  Check(plain->Column() >= 1 && plain->Column() <= TextScreen::kColumns);
}

// Whether the emulator's cell shows the model's cell: its glyph and its colours.
bool Shows(const harness::ScreenReader& emulator, bool utf8, int row, int column,
           const ScreenCell& model) {
  const harness::ShownCell cell = emulator.Cell(row, column);
  if (utf8) {
    const std::uint8_t code = model.code == 0 ? 32 : model.code;
    if (CodeOfGlyph(cell.code_point) != std::optional<std::uint8_t>(code)) return false;
  } else if (cell.code_point != static_cast<char32_t>(AsciiGlyph(model.code))) {
    return false;
  }
  return cell.foreground == model.foreground && cell.background == model.background &&
         cell.blink == model.blink;
}

// Checks that the emulator shows the part of the screen that fits on the terminal, with
// the cursor where the screen has it while it is visible.
void CheckShown(const TextScreen& screen, const harness::ScreenReader& emulator, bool utf8,
                int rows, int columns) {
  for (int row = 1; row <= std::min(rows, TextScreen::kRows); ++row) {
    for (int column = 1; column <= std::min(columns, TextScreen::kColumns); ++column) {
      Check(Shows(emulator, utf8, row, column, screen.Cell(row, column)));
    }
  }
  Check(emulator.CursorVisible() == screen.CursorVisible());
  if (screen.CursorVisible()) {
    Check(emulator.CursorRow() == std::min(screen.Row(), rows));
    Check(emulator.CursorColumn() == std::min({screen.Column(), TextScreen::kColumns, columns}));
  }
}

// A renderer as it starts for a plain ANSI, an xterm or a 256-colour xterm terminal,
// UTF-8 or not. Made once: working out a terminal's sequences takes long.
const Renderer& FreshRenderer(int kind, bool utf8) {
  static const Renderer fresh[3][2] = {
      {Renderer(TerminalCaps::Ansi(), Glyphs(false)), Renderer(TerminalCaps::Ansi(), Glyphs(true))},
      {Renderer(TerminalCaps::Load("xterm", -1), Glyphs(false)),
       Renderer(TerminalCaps::Load("xterm", -1), Glyphs(true))},
      {Renderer(TerminalCaps::Load("xterm-256color", -1), Glyphs(false)),
       Renderer(TerminalCaps::Load("xterm-256color", -1), Glyphs(true))},
  };
  return fresh[kind][utf8 ? 1 : 0];
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voradial;
  FuzzedDataProvider input(data, size);

  const bool utf8 = input.ConsumeBool();
  Renderer renderer = FreshRenderer(input.ConsumeIntegralInRange(0, 2), utf8);
  const int start_row = input.ConsumeIntegralInRange(1, TextScreen::kRows);
  const int start_column = input.ConsumeIntegralInRange(1, TextScreen::kColumns);
  TextScreen screen(start_row, start_column);
  std::optional<PlainOutput> plain;  // from the first plain byte on, as the report writes

  int rows = TextScreen::kRows;
  int columns = TextScreen::kColumns;
  harness::ScreenReader emulator(rows, columns, utf8);
  // Sends bytes to the terminal, checking them.
  const auto send = [&](const std::string& bytes) {
    CheckTerminalBytes(bytes, utf8);
    emulator.Feed(bytes);
  };

  std::string out = renderer.StartSequence();
  send(out);
  while (input.remaining_bytes() > 0) {
    try {
      switch (input.ConsumeIntegralInRange(0, 15)) {
        case 0:
        case 1:
          screen.WriteChar(input.ConsumeIntegral<std::uint8_t>());
          break;
        case 2:
          screen.Locate(input.ConsumeIntegralInRange(-1, TextScreen::kRows + 1),
                        input.ConsumeIntegralInRange(-1, TextScreen::kPendingColumn + 1));
          break;
        case 3:
          screen.SetColor(input.ConsumeIntegralInRange(-1, 33),
                          input.ConsumeIntegralInRange(-1, 17));
          break;
        case 4: {
          const bool end_line = input.ConsumeBool();
          screen.PrintText(input.ConsumeRandomLengthString(200), end_line);
          break;
        }
        case 5: {
          const std::uint32_t bits = input.ConsumeIntegral<std::uint32_t>();
          float value;
          std::memcpy(&value, &bits, sizeof value);
          screen.PrintNumber(value);
          break;
        }
        case 6:
          screen.ClearScreen();
          break;
        case 7:
          screen.ToggleKeyLine();
          break;
        case 8:
          screen.StepBack();
          break;
        case 9:
          if (!plain) plain.emplace(screen);
          plain->Write(input.ConsumeIntegral<std::uint8_t>());
          break;
        case 10:
          if (input.ConsumeBool()) {
            screen.ShowCursor(input.ConsumeBool() ? CursorShape::kHalfBlock
                                                  : CursorShape::kUnderline);
          } else {
            screen.HideCursor();
          }
          break;
        case 11:
          rows = input.ConsumeIntegralInRange(1, 30);
          columns = input.ConsumeIntegralInRange(1, 100);
          renderer.SetSize(rows, columns);
          emulator.SetSize(rows, columns);
          break;
        case 12:
          renderer.Invalidate();
          break;
        default:
          out.clear();
          renderer.Render(screen, out);
          send(out);
          Check(!screen.Changed());
          CheckShown(screen, emulator, utf8, rows, columns);
          break;
      }
    } catch (const RunTimeFailure& failure) {
      Check(failure.Number() == error::kIllegalFunctionCall);
    }
    CheckCursor(screen, plain);
  }
  out.clear();
  renderer.Render(screen, out);
  send(out);
  CheckShown(screen, emulator, utf8, rows, columns);
  CheckTerminalBytes(renderer.EndSequence(screen), utf8);
  CheckTerminalBytes(renderer.RestoreSequence(), utf8);
  return 0;
}
