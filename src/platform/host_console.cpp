#include "platform/host_console.hpp"

#include <errno.h>
#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <termios.h>

#include <algorithm>
#include <clocale>
#include <cstring>

#include "platform/terminal_caps.hpp"
#include "platform/terminfo_keys.hpp"

namespace voradial {

namespace {

// While the program is busy, the terminal is brought up to date at least this often.
constexpr auto kShowInterval = std::chrono::milliseconds(50);

bool LocaleIsUtf8() {
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

HostConsole::HostConsole()
    : input_is_terminal_(isatty(STDIN_FILENO) == 1), output_is_terminal_(isatty(STDOUT_FILENO) == 1) {}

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
  // Keys typed before the program took the keyboard were read by the terminal's line
  // discipline, which turned Enter into a line feed; they are given back as typed.
  termios found{};
  const bool enter_was_translated = terminal_->InputFd() >= 0 &&
                                    tcgetattr(terminal_->InputFd(), &found) == 0 &&
                                    (found.c_iflag & ICRNL) != 0;
  terminal_->EnterProgramMode();
  if (terminal_->InputFd() >= 0) {
    if (!terminal_->ReadAvailable(pending_input_)) EndOnLostTerminal();
    if (enter_was_translated) std::replace(pending_input_.begin(), pending_input_.end(), '\n', '\r');
    last_input_ = Clock::now();
  }
  renderer_ = std::make_unique<Renderer>(TerminalCaps::Load(nullptr, terminal_->OutputFd()), Glyphs(utf8));
  decoder_ = std::make_unique<KeyDecoder>(utf8);
  AddTerminfoKeys(*decoder_);
  FollowSize();
  terminal_->Write(renderer_->StartSequence());
  terminal_->Flush();
  last_flush_ = Clock::now();
}

void HostConsole::FollowSize() {
  if (const auto size = terminal_->WindowSize()) renderer_->SetSize(size->rows, size->columns);
  renderer_->Invalidate();
  terminal_->SetRestoreSequence(renderer_->RestoreSequence());
}

void HostConsole::Show(TextScreen& screen, bool now) {
  if (!renderer_) return;
  const Clock::time_point time = Clock::now();
  if (!now && time - last_flush_ < kShowInterval) return;
  if (terminal_->TakeResized()) FollowSize();
  output_.clear();
  renderer_->Render(screen, output_);
  if (!output_.empty()) {
    terminal_->Write(output_);
    terminal_->Flush();
  }
  last_flush_ = time;
}

void HostConsole::CollectKeys(std::deque<Key>& keys, int wait_ms) {
  if (!input_is_terminal_ || !terminal_) return;
  ReadKeys(keys);
  if (!keys.empty() || wait_ms <= 0) return;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  for (;;) {
    Clock::time_point until = deadline;
    // A key sequence cut short is taken as it stands once its time is up.
    if (!pending_input_.empty()) until = std::min(until, last_input_ + kKeySequenceTimeout);
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    terminal_->WaitReadable(static_cast<int>(std::max<long long>(left, 0)));
    ReadKeys(keys);
    if (!keys.empty() || Clock::now() >= deadline) return;
  }
}

void HostConsole::ReadKeys(std::deque<Key>& keys) {
  const std::size_t before = pending_input_.size();
  if (!terminal_->ReadAvailable(pending_input_)) EndOnLostTerminal();
  const Clock::time_point now = Clock::now();
  if (pending_input_.size() != before) last_input_ = now;
  DecodePending(keys);
  if (!pending_input_.empty() && now - last_input_ >= kKeySequenceTimeout) {
    decoded_.clear();
    decoder_->DecodeInto(pending_input_, decoded_, true);
    for (Key& key : decoded_) keys.push_back(std::move(key));
  }
}

void HostConsole::DecodePending(std::deque<Key>& keys) {
  decoded_.clear();
  decoder_->DecodeInto(pending_input_, decoded_, false);
  for (Key& key : decoded_) keys.push_back(std::move(key));
}

void HostConsole::DiscardTypedAhead() {
  if (!terminal_ || !input_is_terminal_) return;
  terminal_->DiscardInput();
  std::string dropped;
  if (!terminal_->ReadAvailable(dropped)) EndOnLostTerminal();
  pending_input_.clear();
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
  while (!bytes.empty()) {
    const ssize_t wrote = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return;  // a failing report changes nothing of the end
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
}

void HostConsole::Restore(TextScreen& screen) {
  if (!terminal_) return;
  terminal_->Write(renderer_->EndSequence(screen));
  terminal_->Flush();
  terminal_->Restore();
}

void HostConsole::EndOnLostTerminal() {
  // Nobody is left to see or type anything: end as a hang-up would.
  terminal_->Restore();
  signal(SIGHUP, SIG_DFL);
  raise(SIGHUP);
  _exit(128 + SIGHUP);
}

}  // namespace voradial
