#include "platform/host_console.hpp"

#include <errno.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "platform/locale_charset.hpp"
#include "platform/size_notice.hpp"
#include "platform/terminal_caps.hpp"
#include "platform/terminfo_keys.hpp"
#include "platform/write_all.hpp"
#include "runtime/quoted_text.hpp"

namespace voradial {

namespace {

// While the program is busy, the terminal is brought up to date at least this often.
constexpr auto kShowInterval = std::chrono::milliseconds(50);

// NO_COLOR set and not empty: the user wants no colours.
bool ColoursRefused() {
  const char* value = std::getenv("NO_COLOR");
  return value != nullptr && *value != '\0';
}

}  // namespace

HostConsole::HostConsole(Clock& clock)
    : input_is_terminal_(isatty(STDIN_FILENO) == 1),
      output_is_terminal_(isatty(STDOUT_FILENO) == 1),
      clock_(clock) {}

HostConsole::~HostConsole() = default;

void HostConsole::Start() {
  const bool utf8 = LocaleIsUtf8();
  terminal_ = Terminal::Open();
  if (!terminal_) {
    // No screen at all: nothing will be shown; the interrupt key still only a key.
    signal(SIGINT, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);
    return;
  }
  // Everything that can fail (storage, the terminal's description) is set up before the
  // terminal is made raw: a start-up that fails leaves it as it was found.
  keys_ = std::make_unique<KeyCollector>(utf8);
  TerminalCaps caps = TerminalCaps::Load(nullptr, terminal_->OutputFd());
  if (!caps.CanPlaceCursor()) {
    throw TerminalUnfit("the terminal " + Quoted(caps.Name()) +
                        " cannot place the cursor, which the full screen needs (the options "
                        "that answer without a screen, listed by --help, work without it)");
  }
  if (ColoursRefused()) caps.DropColours();
  renderer_ = std::make_unique<Renderer>(std::move(caps), Glyphs(utf8));
  FollowSize();
  const Text start = renderer_->StartSequence();
  // Keys typed before the program took the keyboard were read by the terminal's line
  // discipline, which turned Enter into a line feed; they are given back as typed.
  termios found{};
  const bool enter_was_translated = terminal_->InputFd() >= 0 &&
                                    tcgetattr(terminal_->InputFd(), &found) == 0 &&
                                    (found.c_iflag & ICRNL) != 0;
  terminal_->EnterProgramMode();
  if (terminal_->InputFd() >= 0) {
    input_.clear();
    if (!terminal_->ReadAvailable(input_)) throw ConsoleLost();
    if (enter_was_translated) std::replace(input_.begin(), input_.end(), '\n', '\r');
    TakeInput();
  }
  terminal_->Write(start);
  terminal_->Flush();
  last_flush_ = clock_.Now();
}

void HostConsole::FollowSize() {
  if (const auto size = terminal_->WindowSize()) renderer_->SetSize(size->rows, size->columns);
  renderer_->Invalidate();
  terminal_->SetRestoreSequence(renderer_->RestoreSequence());
}

void HostConsole::Show(TextScreen& screen, bool now) {
  if (!renderer_) return;
  const Clock::TimePoint time = clock_.Now();
  if (!now && time - last_flush_ < kShowInterval) return;
  if (terminal_->TakeResized()) FollowSize();
  if (!LargeEnough(renderer_->Rows(), renderer_->Columns())) WaitUntilLargeEnough();
  output_.clear();
  renderer_->Render(screen, output_);
  if (!output_.empty()) {
    terminal_->Write(output_);
    terminal_->Flush();
  }
  last_flush_ = time;
}

void HostConsole::WaitUntilLargeEnough() {
  terminal_->Write(renderer_->KeepUserScreen());
  TerminalSize noticed{};
  while (!LargeEnough(renderer_->Rows(), renderer_->Columns())) {
    if (noticed.rows != renderer_->Rows() || noticed.columns != renderer_->Columns()) {
      noticed = TerminalSize{renderer_->Rows(), renderer_->Columns()};
      terminal_->Write(SizeNotice(renderer_->Caps(), noticed.rows, noticed.columns));
      terminal_->Flush();
    }
    // Keys typed meanwhile wait in the collector, in order, until the screen can be seen.
    // A terminal gone away ends the wait; the next look at the keys finds it gone.
    const bool ready = terminal_->WaitForInput(-1);
    if (terminal_->InputFd() >= 0) {
      input_.clear();
      if (!terminal_->ReadAvailable(input_, ready)) return;
      TakeInput();
    }
    if (terminal_->TakeResized()) FollowSize();
  }
}

void HostConsole::CollectKeys(std::deque<Key>& keys) {
  if (!input_is_terminal_ || !terminal_) return;
  ReadInput();
  keys_->TakeKeys(keys, clock_.Now());
}

void HostConsole::WaitForInput() {
  if (!input_is_terminal_ || !terminal_) return;
  int timeout_ms = -1;  // nothing is due: sleep until the user acts
  if (const auto due = keys_->Due()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - clock_.Now()).count();
    timeout_ms = static_cast<int>(std::max<long long>(left, 0));
  }
  input_ready_ = terminal_->WaitForInput(timeout_ms);
}

void HostConsole::ReadInput() {
  input_.clear();
  if (!terminal_->ReadAvailable(input_, std::exchange(input_ready_, false))) throw ConsoleLost();
  TakeInput();
}

void HostConsole::TakeInput() {
  if (input_.empty()) return;
  // The terminal's own key strings are first needed by the first bytes it sends.
  if (!terminal_keys_added_) {
    AddTerminfoKeys(keys_->Decoder(), renderer_->Caps());
    terminal_keys_added_ = true;
  }
  keys_->Add(input_, clock_.Now());
}

void HostConsole::Pause(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

void HostConsole::DiscardTypedAhead() {
  if (!terminal_ || !input_is_terminal_) return;
  terminal_->DiscardInput();
  input_ready_ = false;  // what the last sleep saw waiting is gone now
  input_.clear();
  if (!terminal_->ReadAvailable(input_)) throw ConsoleLost();
  input_.clear();
  keys_->Clear();
}

std::optional<std::uint8_t> HostConsole::ReadInputByte() {
  unsigned char byte = 0;
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    return std::nullopt;
  }
}

void HostConsole::WriteOutput(std::string_view bytes) {
  // A failing report changes nothing of the end.
  WriteAll(STDOUT_FILENO, bytes);
}

void HostConsole::Restore(TextScreen& screen) {
  if (!terminal_) return;
  if (renderer_) {
    try {
      terminal_->Write(renderer_->EndSequence(screen));
    } catch (const std::bad_alloc&) {
      // No room to work out the cursor's place: the fixed sequence that the ends by
      // signal send still gives the terminal back.
      terminal_->SendRestoreSequence();
    }
  }
  terminal_->Restore();
}

}  // namespace voradial
