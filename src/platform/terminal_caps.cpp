#include "platform/terminal_caps.hpp"

#include <cstdlib>
#include <string_view>

// The terminfo interface defines many lower-case macros; it comes last.
#include <term.h>

namespace voradial {
namespace {

// A string capability of the terminal just set up, empty when absent or cancelled.
Text StringCap(const char* cap_name) {
  const char* value = tigetstr(cap_name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return Text();
  return Text(value);
}

// Removes the padding delays ("$<5>", "$<2*/>") that only a slow terminal needs.
Text WithoutPadding(std::string_view sequence) {
  Text out;
  out.reserve(sequence.size());
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    if (sequence[i] == '$' && i + 1 < sequence.size() && sequence[i + 1] == '<') {
      const std::size_t end = sequence.find('>', i + 2);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += sequence[i];
  }
  return out;
}

// Fills in a parametrised sequence; empty when there is no such sequence.
Text Expand(const Text& pattern, int first) {
  if (pattern.empty()) return Text();
  const char* result = tiparm(pattern.c_str(), first);
  return result == nullptr ? Text() : WithoutPadding(result);
}

Text Expand(const Text& pattern, int first, int second) {
  if (pattern.empty()) return Text();
  const char* result = tiparm(pattern.c_str(), first, second);
  return result == nullptr ? Text() : WithoutPadding(result);
}

bool StartsWith(const Text& name, std::string_view prefix) {
  return name.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

TerminalKind KindOfTerminal(const Text& name) {
  if (StartsWith(name, "linux")) return TerminalKind::kLinuxConsole;
  constexpr std::string_view kXtermFamilies[] = {
      "xterm", "screen", "tmux", "rxvt", "vte",     "gnome", "konsole", "alacritty",
      "kitty", "foot",   "st-",  "st",   "wezterm", "iterm", "contour"};
  for (std::string_view family : kXtermFamilies) {
    if (family == "st" ? name == "st" : StartsWith(name, family)) {
      return TerminalKind::kXtermLike;
    }
  }
  return TerminalKind::kOther;
}

TerminalCaps TerminalCaps::Ansi() {
  TerminalCaps caps;
  caps.colours_ = 8;
  caps.back_colour_erase_ = false;
  caps.FillAnsi(true);
  caps.Finish();
  return caps;
}

TerminalCaps TerminalCaps::Load(const char* term_name, int fd) {
  const char* name = term_name != nullptr ? term_name : std::getenv("TERM");
  const Text given = name != nullptr ? Text(name) : Text();
  if (given.empty()) return Ansi();

  TerminalCaps caps;
  caps.name_ = given;
  caps.kind_ = KindOfTerminal(given);
  TERMINAL* const previous = cur_term;
  int status = 0;
  if (setupterm(given.c_str(), fd, &status) == 0 && status == 1) {
    caps.from_terminfo_ = true;
    const int colour_count = tigetnum("colors");
    caps.colours_ = colour_count > 0 ? colour_count : 0;
    caps.back_colour_erase_ = tigetflag("bce") > 0;
    for (std::size_t i = 0; i < kCapabilityCount; ++i) {
      const CapabilityRow& row = kTerminalCapabilities[i];
      const Text value = StringCap(row.name);
      caps.strings_[i] = row.type == CapabilityType::kPlain ? WithoutPadding(value) : value;
    }
    caps.places_cursor_ =
        !caps.Sequence(Capability::kCursorAddress).empty() && tigetflag("hc") <= 0;
    caps.FillAnsi(false);
  } else {
    caps.colours_ = 8;
    caps.back_colour_erase_ = false;
    // A failure that reports 1 is terminfo's word for a hard-copy terminal.
    caps.places_cursor_ = status != 1;
    caps.FillAnsi(true);
  }
  // Everything is read: the entry goes, and the terminal set up before is current again.
  if (cur_term != previous) {
    TERMINAL* const loaded = cur_term;
    set_curterm(previous);
    if (loaded != nullptr) del_curterm(loaded);
  }
  caps.Finish();
  return caps;
}

void TerminalCaps::DropColours() {
  colours_ = 0;
  Slot(Capability::kSetForeground).clear();
  Slot(Capability::kSetBackground).clear();
  Finish();
}

void TerminalCaps::FillAnsi(bool unknown_terminal) {
  for (std::size_t i = 0; i < kCapabilityCount; ++i) {
    const CapabilityRow& row = kTerminalCapabilities[i];
    const bool stands_in = row.fallback == AnsiFallback::kAlways ||
                           (unknown_terminal && row.fallback == AnsiFallback::kUnknownTerminal);
    if (stands_in && strings_[i].empty()) strings_[i] = row.ansi;
  }
}

// Settles what the sequences read so far leave open.
void TerminalCaps::Finish() {
  // A line feed that the renderer uses for a one-row move must not also return the
  // carriage or scroll differently: only a plain line feed qualifies.
  if (Sequence(Capability::kCursorDown) != "\n") Slot(Capability::kCursorDown).clear();
  if (kind_ == TerminalKind::kXtermLike) {
    if (Sequence(Capability::kSetShape).empty()) Slot(Capability::kSetShape) = "\033[%p1%d q";
    // Shape 0 is the shape the user has set up; terminfo's own reset is a fixed shape.
    Slot(Capability::kNormalShape) = "\033[0 q";
  }
  if (kind_ == TerminalKind::kLinuxConsole) {
    Slot(Capability::kSetShape).clear();
    Slot(Capability::kNormalShape) = "\033[?0c";
  }
  ansi_colours_ = colours_ >= 8 && Foreground(1) == "\033[31m" && Background(1) == "\033[41m";
  if (ansi_colours_ && colours_ >= 16) ansi_colours_ = Foreground(9) == "\033[91m";
}

Text TerminalCaps::CursorTo(int row, int column) const {
  return Expand(Sequence(Capability::kCursorAddress), row - 1, column - 1);
}
Text TerminalCaps::ColumnTo(int column) const {
  return Expand(Sequence(Capability::kColumnAddress), column - 1);
}
Text TerminalCaps::RowTo(int row) const {
  return Expand(Sequence(Capability::kRowAddress), row - 1);
}
Text TerminalCaps::Right(int count) const {
  return Expand(Sequence(Capability::kParmRight), count);
}
Text TerminalCaps::Left(int count) const { return Expand(Sequence(Capability::kParmLeft), count); }
Text TerminalCaps::ScrollRegion(int top, int bottom) const {
  return Expand(Sequence(Capability::kScrollRegion), top - 1, bottom - 1);
}
Text TerminalCaps::Foreground(int n) const {
  return Expand(Sequence(Capability::kSetForeground), n);
}
Text TerminalCaps::Background(int n) const {
  return Expand(Sequence(Capability::kSetBackground), n);
}

Text TerminalCaps::Shape(CursorShape shape) const {
  if (kind_ == TerminalKind::kLinuxConsole) {
    return shape == CursorShape::kUnderline ? Text("\033[?2c") : Text("\033[?4c");
  }
  // Blinking underline, or a blinking block for the half block no such terminal has.
  return Expand(Sequence(Capability::kSetShape), shape == CursorShape::kUnderline ? 3 : 1);
}

}  // namespace voradial
