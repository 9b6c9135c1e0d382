#include "platform/terminal.hpp"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "platform/write_all.hpp"

namespace voradial {
namespace {

// Everything the signal handlers need, kept where they can reach it without allocating.
struct TtySettings {
  int fd = -1;
  termios saved{};
  termios raw{};
};

constexpr std::size_t kRestoreCapacity = 512;
// Signals whose default action ends the process: the terminal is given back first.
constexpr std::array<int, 15> kEndingSignals = {SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2,
                                                SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ,
                                                SIGSEGV, SIGBUS,    SIGFPE,  SIGILL,  SIGABRT};
constexpr std::array<int, 20> kHandledSignals = {
    SIGINT,  SIGPIPE,   SIGWINCH, SIGTSTP, SIGCONT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2,
    SIGALRM, SIGVTALRM, SIGPROF,  SIGXCPU, SIGXFSZ, SIGSEGV, SIGBUS, SIGFPE,  SIGILL,  SIGABRT};
// The keyboard's own signals: ignored from the moment the terminal is given back until
// the process has ended, so that a key typed during the last steps cannot kill it.
constexpr std::array<int, 2> kKeyboardSignals = {SIGINT, SIGQUIT};
// Room for the handlers of faults caused by a stack that has run out.
constexpr std::size_t kSignalStackSize = 64 * 1024;

TtySettings g_ttys[2];
volatile sig_atomic_t g_tty_count = 0;
volatile sig_atomic_t g_output_fd = -1;
char g_restore[2][kRestoreCapacity];
volatile sig_atomic_t g_restore_length[2] = {0, 0};
volatile sig_atomic_t g_restore_slot = 0;
volatile sig_atomic_t g_resized = 0;
// The pipe through which a signal wakes the program where it sleeps waiting for input:
// a resize that comes just before the sleep must not wait for the next key.
int g_wake[2] = {-1, -1};
volatile sig_atomic_t g_wake_write = -1;
struct sigaction g_previous[kHandledSignals.size()];
alignas(16) char g_signal_stack[kSignalStackSize];

void PutBackSettings() {
  for (sig_atomic_t i = 0; i < g_tty_count; ++i) {
    ::tcsetattr(g_ttys[i].fd, TCSADRAIN, &g_ttys[i].saved);
  }
}

// Raw mode again, unless the process now runs in the background (changing the settings
// from there would stop it).
void PutBackRawMode() {
  for (sig_atomic_t i = 0; i < g_tty_count; ++i) {
    if (::tcgetpgrp(g_ttys[i].fd) == ::getpgrp()) {
      ::tcsetattr(g_ttys[i].fd, TCSADRAIN, &g_ttys[i].raw);
    }
  }
}

// Runs in the signal handlers too, so WriteAll must stay async-signal-safe (it calls write
// and poll only); bytes the terminal refuses are given up.
void WriteRestoreSequence() {
  const sig_atomic_t slot = g_restore_slot;
  if (g_output_fd >= 0) {
    WriteAll(g_output_fd,
             std::string_view(g_restore[slot], static_cast<std::size_t>(g_restore_length[slot])));
  }
}

void SetAction(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_ONSTACK;
  ::sigaction(signal_number, &action, nullptr);
}

// Whether the signal was ignored when the program took the terminal over.
bool WasIgnored(int signal_number) {
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    if (kHandledSignals[i] == signal_number) {
      return (g_previous[i].sa_flags & SA_SIGINFO) == 0 && g_previous[i].sa_handler == SIG_IGN;
    }
  }
  return false;
}

bool IsKeyboardSignal(int signal_number) {
  return std::find(kKeyboardSignals.begin(), kKeyboardSignals.end(), signal_number) !=
         kKeyboardSignals.end();
}

// A stack of its own for the handlers, unless the process has one already: a fault from
// a stack that has run out still gives the terminal back.
void ProvideSignalStack() {
  stack_t current{};
  if (::sigaltstack(nullptr, &current) != 0 || (current.ss_flags & SS_DISABLE) == 0) return;
  stack_t own{};
  own.ss_sp = g_signal_stack;
  own.ss_size = sizeof g_signal_stack;
  own.ss_flags = 0;
  ::sigaltstack(&own, nullptr);
}

// Re-raises the signal with its default action, which ends or stops the process.
void RaiseDefault(int signal_number) {
  SetAction(signal_number, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal_number);
}

extern "C" void OnEndingSignal(int signal_number) {
  WriteRestoreSequence();
  PutBackSettings();
  RaiseDefault(signal_number);
  ::_exit(128 + signal_number);  // not reached: the default action ends the process
}

// Wakes a sleep waiting for input; async-signal-safe, and never blocks (a full pipe
// wakes the sleep all the same).
void Wake() {
  const int saved_errno = errno;
  const int fd = g_wake_write;
  if (fd >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(fd, &byte, 1);
  }
  errno = saved_errno;
}

void OpenWakePipe() {
  if (g_wake[0] >= 0) return;
  if (::pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    g_wake[0] = -1;
    g_wake[1] = -1;
    return;
  }
  g_wake_write = g_wake[1];
}

void CloseWakePipe() {
  g_wake_write = -1;
  for (int& fd : g_wake) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

extern "C" void OnResize(int) {
  g_resized = 1;
  Wake();
}

extern "C" void OnContinue(int) {
  const int saved_errno = errno;
  PutBackRawMode();
  g_resized = 1;
  Wake();
  errno = saved_errno;
}

extern "C" void OnStop(int signal_number) {
  const int saved_errno = errno;
  WriteRestoreSequence();
  PutBackSettings();
  RaiseDefault(signal_number);  // stops here until continued
  SetAction(signal_number, OnStop);
  PutBackRawMode();
  g_resized = 1;
  Wake();
  errno = saved_errno;
}

termios RawOf(const termios& settings) {
  termios raw = settings;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;  // reads are only made when poll says a byte waits
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool SameDevice(int a, int b) {
  struct stat first {};
  struct stat second {};
  return ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 && first.st_rdev == second.st_rdev;
}

}  // namespace

std::unique_ptr<Terminal> Terminal::Open() {
  const bool input_is_terminal = ::isatty(STDIN_FILENO) == 1;
  if (::isatty(STDOUT_FILENO) == 1) {
    return std::unique_ptr<Terminal>(
        new Terminal(STDOUT_FILENO, false, input_is_terminal ? STDIN_FILENO : -1));
  }
  if (!input_is_terminal) return nullptr;
  const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty >= 0) return std::unique_ptr<Terminal>(new Terminal(tty, true, STDIN_FILENO));
  return std::unique_ptr<Terminal>(new Terminal(STDIN_FILENO, false, STDIN_FILENO));
}

Terminal::Terminal(int output_fd, bool owns_output, int input_fd)
    : output_fd_(output_fd), owns_output_(owns_output), input_fd_(input_fd) {
  pending_.reserve(8192);
}

Terminal::~Terminal() {
  Restore();
  if (owns_output_) ::close(output_fd_);
}

bool Terminal::EnterProgramMode() {
  if (program_mode_) return true;
  g_tty_count = 0;
  const int candidates[2] = {input_fd_, output_fd_};
  for (int fd : candidates) {
    if (fd < 0 || ::isatty(fd) != 1) continue;
    if (g_tty_count == 1 && SameDevice(g_ttys[0].fd, fd)) continue;
    TtySettings& tty = g_ttys[g_tty_count];
    if (::tcgetattr(fd, &tty.saved) != 0) continue;
    tty.fd = fd;
    tty.raw = RawOf(tty.saved);
    g_tty_count = g_tty_count + 1;
  }
  if (g_tty_count == 0) return false;
  g_output_fd = output_fd_;
  g_resized = 0;
  OpenWakePipe();

  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    ::sigaction(kHandledSignals[i], nullptr, &g_previous[i]);
  }
  ProvideSignalStack();
  SetAction(SIGINT, SIG_IGN);
  SetAction(SIGPIPE, SIG_IGN);
  // A signal ignored when the program started (SIGHUP under nohup, SIGTERM or SIGTSTP by
  // a parent that ignores them) stays ignored, as its starter asked; every other one
  // gives the terminal back first.
  for (const int ending : kEndingSignals) {
    if (!WasIgnored(ending)) SetAction(ending, OnEndingSignal);
  }
  SetAction(SIGWINCH, OnResize);
  if (!WasIgnored(SIGTSTP)) SetAction(SIGTSTP, OnStop);
  SetAction(SIGCONT, OnContinue);

  bool all_set = true;
  for (sig_atomic_t i = 0; i < g_tty_count; ++i) {
    all_set = ::tcsetattr(g_ttys[i].fd, TCSADRAIN, &g_ttys[i].raw) == 0 && all_set;
  }
  program_mode_ = true;
  return all_set;
}

void Terminal::Restore() {
  if (!program_mode_) return;
  Flush();
  // No handler runs while the settings and the handling go back, and from here on the
  // interrupt and quit keys are ignored until the process has ended: the signal keys are
  // on again as soon as the settings are back, and a Ctrl-C typed in the last moments of
  // the program must not end it by a signal.
  sigset_t all{};
  sigset_t before{};
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &before);
  for (const int keyboard_signal : kKeyboardSignals) SetAction(keyboard_signal, SIG_IGN);
  PutBackSettings();
  CloseWakePipe();
  g_tty_count = 0;
  g_output_fd = -1;
  for (std::size_t i = 0; i < kHandledSignals.size(); ++i) {
    if (!IsKeyboardSignal(kHandledSignals[i]))
      ::sigaction(kHandledSignals[i], &g_previous[i], nullptr);
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  program_mode_ = false;
}

void Terminal::SendRestoreSequence() {
  Flush();
  WriteRestoreSequence();
}

void Terminal::SetRestoreSequence(std::string_view bytes) {
  const sig_atomic_t slot = g_restore_slot == 0 ? 1 : 0;
  const std::size_t length = std::min(bytes.size(), kRestoreCapacity);
  std::memcpy(g_restore[slot], bytes.data(), length);
  g_restore_length[slot] = static_cast<sig_atomic_t>(length);
  g_restore_slot = slot;
}

bool Terminal::Flush() {
  const bool ok = WriteAll(output_fd_, pending_);
  pending_.clear();
  return ok;
}

bool Terminal::ReadAvailable(std::string& out, bool known_ready) {
  if (input_fd_ < 0) return true;
  char buffer[512];
  for (;; known_ready = false) {
    if (!known_ready) {
      pollfd ready{input_fd_, POLLIN, 0};
      const int count = ::poll(&ready, 1, 0);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) return count == 0;
      if ((ready.revents & POLLNVAL) != 0) return false;
    }
    const ssize_t got = ::read(input_fd_, buffer, sizeof buffer);
    if (got > 0) {
      out.append(buffer, static_cast<std::size_t>(got));
      // A raw terminal hands over all it holds, up to the buffer's size: a read that
      // did not fill it has emptied the terminal for now.
      if (static_cast<std::size_t>(got) < sizeof buffer) return true;
      continue;
    }
    if (got == 0) return false;  // a terminal reads nothing only once it has hung up
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

bool Terminal::WaitForInput(int timeout_ms) {
  pollfd watched[2] = {{input_fd_, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
  const nfds_t count = g_wake[0] >= 0 ? 2 : 1;
  if (input_fd_ < 0 && count == 1) return false;
  if (input_fd_ < 0) watched[0].fd = -1;  // poll passes over a negative descriptor
  if (::poll(watched, count, timeout_ms) <= 0) return false;
  // What woke the sleep is looked at by the caller (the keys, TakeResized); the wake
  // bytes have done their part. A signal coming after this still leaves its mark.
  if (count == 2 && (watched[1].revents & POLLIN) != 0) {
    char drained[64];
    while (::read(g_wake[0], drained, sizeof drained) > 0) {
    }
  }
  return input_fd_ >= 0 && (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void Terminal::DiscardInput() {
  if (input_fd_ >= 0) ::tcflush(input_fd_, TCIFLUSH);
}

std::optional<TerminalSize> Terminal::WindowSize() const {
  winsize size{};
  if (::ioctl(output_fd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return TerminalSize{size.ws_row, size.ws_col};
}

bool Terminal::TakeResized() {
  if (g_resized == 0) return false;
  g_resized = 0;
  return true;
}

}  // namespace voradial
