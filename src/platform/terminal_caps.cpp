#include "platform/terminal_caps.hpp"

#include <cstdlib>
#include <string_view>

// The terminfo interface defines many lower-case macros; it comes last.
#include <term.h>

namespace voradial {
namespace {

// A string capability of the terminal set up last, empty when absent or cancelled.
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
      "xterm", "screen", "tmux", "rxvt", "vte", "gnome", "konsole", "alacritty",
      "kitty", "foot", "st-", "st", "wezterm", "iterm", "contour"};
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
  caps.cursor_address_ = "\033[%i%p1%d;%p2%dH";
  caps.parm_right_ = "\033[%p1%dC";
  caps.parm_left_ = "\033[%p1%dD";
  caps.change_scroll_region_ = "\033[%i%p1%d;%p2%dr";
  caps.set_foreground_ = "\033[3%p1%dm";
  caps.set_background_ = "\033[4%p1%dm";
  caps.cursor_invisible_ = "\033[?25l";
  caps.cursor_normal_ = "\033[?25h";
  caps.blink_ = "\033[5m";
  caps.bold_ = "\033[1m";
  caps.reset_attributes_ = "\033[m";
  caps.bell_ = "\a";
  caps.erase_line_ = "\033[K";
  caps.save_cursor_ = "\0337";
  caps.restore_cursor_ = "\0338";
  caps.carriage_return_ = "\r";
  caps.cursor_down_ = "\n";
  caps.cursor_left_ = "\b";
  caps.scroll_forward_ = "\n";
  caps.clear_ = "\033[H\033[2J";
  caps.Finish();
  return caps;
}

TerminalCaps TerminalCaps::Load(const char* term_name, int fd) {
  const char* name = term_name != nullptr ? term_name : std::getenv("TERM");
  const Text given = name != nullptr ? Text(name) : Text();
  if (given.empty()) return Ansi();

  TERMINAL* previous = cur_term;
  int status = 0;
  if (setupterm(given.c_str(), fd, &status) != 0 || status != 1) {
    TerminalCaps caps = Ansi();
    caps.name_ = given;
    caps.kind_ = KindOfTerminal(given);
    // A failure that reports 1 is terminfo's word for a hard-copy terminal.
    caps.places_cursor_ = status != 1;
    caps.Finish();
    return caps;
  }
  if (previous != nullptr && previous != cur_term) del_curterm(previous);

  TerminalCaps caps;
  caps.name_ = given;
  caps.from_terminfo_ = true;
  caps.kind_ = KindOfTerminal(given);
  const int colour_count = tigetnum("colors");
  caps.colours_ = colour_count > 0 ? colour_count : 0;
  caps.back_colour_erase_ = tigetflag("bce") > 0;

  caps.cursor_address_ = StringCap("cup");
  caps.column_address_ = StringCap("hpa");
  caps.row_address_ = StringCap("vpa");
  caps.parm_right_ = StringCap("cuf");
  caps.parm_left_ = StringCap("cub");
  caps.change_scroll_region_ = StringCap("csr");
  caps.set_foreground_ = StringCap("setaf");
  caps.set_background_ = StringCap("setab");
  caps.set_shape_ = StringCap("Ss");
  caps.normal_shape_ = WithoutPadding(StringCap("Se"));
  caps.cursor_invisible_ = WithoutPadding(StringCap("civis"));
  caps.cursor_normal_ = WithoutPadding(StringCap("cnorm"));
  caps.autowrap_off_ = WithoutPadding(StringCap("rmam"));
  caps.autowrap_on_ = WithoutPadding(StringCap("smam"));
  caps.blink_ = WithoutPadding(StringCap("blink"));
  caps.bold_ = WithoutPadding(StringCap("bold"));
  caps.reset_attributes_ = WithoutPadding(StringCap("sgr0"));
  caps.bell_ = WithoutPadding(StringCap("bel"));
  caps.erase_line_ = WithoutPadding(StringCap("el"));
  caps.save_cursor_ = WithoutPadding(StringCap("sc"));
  caps.restore_cursor_ = WithoutPadding(StringCap("rc"));
  caps.carriage_return_ = WithoutPadding(StringCap("cr"));
  caps.cursor_down_ = WithoutPadding(StringCap("cud1"));
  caps.cursor_left_ = WithoutPadding(StringCap("cub1"));
  caps.scroll_forward_ = WithoutPadding(StringCap("ind"));
  caps.clear_ = WithoutPadding(StringCap("clear"));
  caps.places_cursor_ = !caps.cursor_address_.empty() && tigetflag("hc") <= 0;
  if (caps.cursor_address_.empty()) caps.cursor_address_ = "\033[%i%p1%d;%p2%dH";
  if (caps.carriage_return_.empty()) caps.carriage_return_ = "\r";
  if (caps.scroll_forward_.empty()) caps.scroll_forward_ = "\n";
  if (caps.clear_.empty()) caps.clear_ = "\033[H\033[2J";
  caps.Finish();
  return caps;
}

void TerminalCaps::DropColours() {
  colours_ = 0;
  set_foreground_.clear();
  set_background_.clear();
  Finish();
}

// Settles what the sequences read so far leave open.
void TerminalCaps::Finish() {
  if (autowrap_off_.empty()) autowrap_off_ = "\033[?7l";
  if (autowrap_on_.empty()) autowrap_on_ = "\033[?7h";
  // A line feed that the renderer uses for a one-row move must not also return the
  // carriage or scroll differently: only a plain line feed qualifies.
  if (cursor_down_ != "\n") cursor_down_.clear();
  if (kind_ == TerminalKind::kXtermLike) {
    if (set_shape_.empty()) set_shape_ = "\033[%p1%d q";
    // Shape 0 is the shape the user has set up; terminfo's own reset is a fixed shape.
    normal_shape_ = "\033[0 q";
  }
  if (kind_ == TerminalKind::kLinuxConsole) {
    set_shape_.clear();
    normal_shape_ = "\033[?0c";
  }
  ansi_colours_ = colours_ >= 8 && Foreground(1) == "\033[31m" && Background(1) == "\033[41m";
  if (ansi_colours_ && colours_ >= 16) ansi_colours_ = Foreground(9) == "\033[91m";
}

Text TerminalCaps::CursorTo(int row, int column) const {
  return Expand(cursor_address_, row - 1, column - 1);
}
Text TerminalCaps::ColumnTo(int column) const { return Expand(column_address_, column - 1); }
Text TerminalCaps::RowTo(int row) const { return Expand(row_address_, row - 1); }
Text TerminalCaps::Right(int count) const { return Expand(parm_right_, count); }
Text TerminalCaps::Left(int count) const { return Expand(parm_left_, count); }
Text TerminalCaps::ScrollRegion(int top, int bottom) const {
  return Expand(change_scroll_region_, top - 1, bottom - 1);
}
Text TerminalCaps::Foreground(int n) const { return Expand(set_foreground_, n); }
Text TerminalCaps::Background(int n) const { return Expand(set_background_, n); }

Text TerminalCaps::Shape(CursorShape shape) const {
  if (kind_ == TerminalKind::kLinuxConsole) {
    return shape == CursorShape::kUnderline ? Text("\033[?2c") : Text("\033[?4c");
  }
  // Blinking underline, or a blinking block for the half block no such terminal has.
  return Expand(set_shape_, shape == CursorShape::kUnderline ? 3 : 1);
}

}  // namespace voradial
