// How many bytes, and how much time, the renderer spends on the screen changes the
// program makes most: a full repaint, a viewport scroll, a one-character change.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/glyphs.hpp"
#include "platform/renderer.hpp"
#include "platform/terminal_caps.hpp"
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

void FullRepaint(benchmark::State& state, const char* term) {
  TextScreen screen;
  Renderer renderer = MakeRenderer(term);
  FillAndShow(screen, renderer);
  std::string out;
  std::size_t bytes = 0;
  for (auto _ : state) {
    out.clear();
    renderer.Invalidate();
    renderer.Render(screen, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void ViewportScroll(benchmark::State& state, const char* term) {
  TextScreen screen;
  Renderer renderer = MakeRenderer(term);
  FillAndShow(screen, renderer);
  std::string out;
  std::size_t bytes = 0;
  for (auto _ : state) {
    out.clear();
    screen.PrintText("", true);  // a line end on row 24
    renderer.Render(screen, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void OneCharacter(benchmark::State& state, const char* term) {
  TextScreen screen;
  Renderer renderer = MakeRenderer(term);
  FillAndShow(screen, renderer);
  std::string out;
  std::size_t bytes = 0;
  char next = 'a';
  for (auto _ : state) {
    out.clear();
    screen.Locate(12, 40);
    screen.PrintText(Text(1, next), false);
    next = next == 'z' ? 'a' : static_cast<char>(next + 1);
    renderer.Render(screen, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The same changes while the cursor shows at the number entry's place, so that the
// terminal cursor must travel there and back each time.
void ViewportScrollWithCursor(benchmark::State& state, const char* term) {
  TextScreen screen;
  Renderer renderer = MakeRenderer(term);
  FillAndShow(screen, renderer);
  std::string out;
  std::size_t bytes = 0;
  for (auto _ : state) {
    out.clear();
    screen.HideCursor();
    screen.Locate(24, 1);
    screen.PrintText("", true);
    screen.Locate(7, 20);
    screen.ShowCursor(CursorShape::kUnderline);
    renderer.Render(screen, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void OneCharacterWithCursor(benchmark::State& state, const char* term) {
  TextScreen screen;
  Renderer renderer = MakeRenderer(term);
  FillAndShow(screen, renderer);
  std::string out;
  std::size_t bytes = 0;
  char next = 'a';
  for (auto _ : state) {
    out.clear();
    screen.Locate(12, 40);
    screen.PrintText(Text(1, next), false);
    next = next == 'z' ? 'a' : static_cast<char>(next + 1);
    screen.Locate(7, 20);
    screen.ShowCursor(CursorShape::kUnderline);
    renderer.Render(screen, out);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void UnchangedScreen(benchmark::State& state, const char* term) {
  TextScreen screen;
  Renderer renderer = MakeRenderer(term);
  FillAndShow(screen, renderer);
  std::string out;
  for (auto _ : state) {
    out.clear();
    renderer.Render(screen, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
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

BENCHMARK_MAIN();
