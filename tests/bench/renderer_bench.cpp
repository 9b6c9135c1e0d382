// How many bytes, and how much time, the renderer spends on the screen changes the
// program makes most: a full repaint, a viewport scroll, a one-character change.
//
//   renderer_bench [--quick] [Google Benchmark's options: --benchmark_filter=REGEX, --help]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/glyphs.hpp"
#include "platform/renderer.hpp"
#include "platform/terminal_caps.hpp"
#include "quick_benchmark_main.hpp"
#include "runtime/text_screen.hpp"

namespace voradial {
namespace {

// A screen of ASCII text in one colour, already shown by the renderer.
void FillAndShow(TextScreen& screen, Renderer& renderer) {
  screen.SetColor(7, 1);
  screen.ClearScreen();
  for (int row = 1; row <= 24; ++row) {
    screen.PrintText(Text(79, static_cast<char>('A' + row % 26)), true);
  }
  screen.Locate(25, 1);
  screen.PrintText(Text(80, 'z'), false);
  std::string out;
  renderer.Render(screen, out);
  screen.Locate(24, 1);
  screen.PrintText("", true);  // sets the scroll region once
  renderer.Render(screen, out);
}

Renderer MakeRenderer(const char* term) {
  return Renderer(TerminalCaps::Load(term, -1), Glyphs(true));
}

// Renders one change of the screen per iteration and counts the bytes the last one cost.
template <typename Change>
void MeasureRender(benchmark::State& state, const char* term, Change change) {
  TextScreen screen;
  Renderer renderer = MakeRenderer(term);
  FillAndShow(screen, renderer);
  std::string out;
  for (auto _ : state) {
    out.clear();
    change(screen, renderer);
    renderer.Render(screen, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}

// The next letter of a one-character change, so that every change is a real one.
char NextLetter() {
  static char next = 'a';
  next = next == 'z' ? 'a' : static_cast<char>(next + 1);
  return next;
}

void FullRepaint(benchmark::State& state, const char* term) {
  MeasureRender(state, term, [](TextScreen&, Renderer& renderer) { renderer.Invalidate(); });
}

void ViewportScroll(benchmark::State& state, const char* term) {
  MeasureRender(state, term, [](TextScreen& screen, Renderer&) {
    screen.PrintText("", true);  // a line end on row 24
  });
}

void OneCharacter(benchmark::State& state, const char* term) {
  MeasureRender(state, term, [](TextScreen& screen, Renderer&) {
    screen.Locate(12, 40);
    screen.PrintText(Text(1, NextLetter()), false);
  });
}

// The same changes while the cursor shows at the number entry's place, so that the
// terminal cursor must travel there and back each time.
void ViewportScrollWithCursor(benchmark::State& state, const char* term) {
  MeasureRender(state, term, [](TextScreen& screen, Renderer&) {
    screen.HideCursor();
    screen.Locate(24, 1);
    screen.PrintText("", true);
    screen.Locate(7, 20);
    screen.ShowCursor(CursorShape::kUnderline);
  });
}

void OneCharacterWithCursor(benchmark::State& state, const char* term) {
  MeasureRender(state, term, [](TextScreen& screen, Renderer&) {
    screen.Locate(12, 40);
    screen.PrintText(Text(1, NextLetter()), false);
    screen.Locate(7, 20);
    screen.ShowCursor(CursorShape::kUnderline);
  });
}

void UnchangedScreen(benchmark::State& state, const char* term) {
  MeasureRender(state, term, [](TextScreen&, Renderer&) {});
}

BENCHMARK_CAPTURE(FullRepaint, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(ViewportScroll, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(OneCharacter, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(ViewportScrollWithCursor, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(OneCharacterWithCursor, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(UnchangedScreen, xterm_256color, "xterm-256color");
BENCHMARK_CAPTURE(FullRepaint, linux, "linux");
BENCHMARK_CAPTURE(ViewportScroll, linux, "linux");
BENCHMARK_CAPTURE(OneCharacter, linux, "linux");

}  // namespace
}  // namespace voradial

VORADIAL_BENCHMARK_MAIN();
