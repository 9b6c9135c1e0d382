// The pseudo-terminal session: the program runs on the slave side, everything it writes
// is read from the master side into libvterm, which keeps the screen the test looks at.
#include "terminal_harness.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "cp437.hpp"
#include "platform/utf8_encoding.hpp"
#include "utf8_boundary.hpp"

// Advances the child process, its terminal and the emulated screen only inside calls made by the
// test; no thread works in the background. Start sets up the terminal and the redirected streams
// and forks, and from then on Pump is the step that moves things: it sends queued standard input,
// reads output through Feed into the emulator and collects the exit status with Reap. The waiting
// methods call Pump in a loop, and Type calls it while the terminal takes no more keys. The const
// queries read the emulator's state and the stored exit status as the last pump left them, so a
// test has to pump or wait before it looks.
extern char** environ;

namespace voradial::harness {

using Clock = std::chrono::steady_clock;

namespace {

// The message is built from errno, so this must run before another call can overwrite the value.
[[noreturn]] void Throw(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// Adds the flag to those already set. The read loop in Pump ends on EAGAIN, and Type and
// FlushStdin need the same answer from a full buffer; on a blocking descriptor they would hang
// there.
void SetNonBlocking(int fd) {
  int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// The -1 makes a second call harmless and tells checks such as master_fd_ >= 0 that the descriptor
// is gone.
void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Picks the inherited entries to leave out. COLUMNS and LINES go because a program may believe
// them over the real terminal size, and each LC_ variable because it could contradict the chosen
// locale. The unset list filters inherited entries only: a name that is also in
// options.environment is still set.
bool IsReplacedVariable(const std::string& entry, const SessionOptions& options) {
  // For an entry without '=', find gives npos and the whole entry counts as the name.
  std::string name = entry.substr(0, entry.find('='));
  if (name == "TERM" || name == "LANG" || name == "COLUMNS" || name == "LINES") return true;
  if (name.rfind("LC_", 0) == 0) return true;
  if (options.environment.count(name) != 0) return true;
  return std::find(options.unset_environment.begin(), options.unset_environment.end(), name) !=
         options.unset_environment.end();
}

std::vector<std::string> ChildEnvironment(const SessionOptions& options) {
  std::vector<std::string> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (!IsReplacedVariable(*entry, options)) entries.emplace_back(*entry);
  }
  entries.push_back("TERM=" + options.term);
  entries.push_back("LANG=" + options.locale);
  entries.push_back("LC_ALL=" + options.locale);
  for (const auto& [name, value] : options.environment) entries.push_back(name + "=" + value);
  return entries;
}

// The pointers lead into the given strings, so that vector must outlive the result and stay
// unchanged. The closing null is how execvpe finds the end of each list.
std::vector<char*> PointersOf(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Time for one poll, held between 0 and 10 ms: 3 s left gives 10, 4 ms left gives 4, a passed
// deadline gives 0. The cap matters because the child's exit alone need not wake poll; a waiting
// loop thus looks again soon.
int MillisecondsLeft(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<Milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 10));
}

}  // namespace

namespace {

SessionOptions OptionsFor(std::vector<std::string> argv) {
  SessionOptions options;
  options.argv = std::move(argv);
  return options;
}

}  // namespace

TerminalSession::TerminalSession(std::vector<std::string> argv)
    : TerminalSession(OptionsFor(std::move(argv))) {}

// The handlers capture this, which stays valid because a session can be neither copied nor moved.
// Ignoring SIGPIPE applies to the whole test process and outlasts the session.
TerminalSession::TerminalSession(SessionOptions options)
    : screen_(options.rows, options.columns, options.emulator_utf8),
      emulator_utf8_(options.emulator_utf8) {
  if (options.argv.empty()) throw std::invalid_argument("no program to start");
  // A write into a pipe whose reader has gone must fail, not end the test.
  signal(SIGPIPE, SIG_IGN);
  // Answers of the emulator, such as a cursor position report, go back to the program.
  screen_.OnAnswer([this](std::string_view bytes) { WriteToMaster(bytes.data(), bytes.size()); });
  // Only on request: with a scrollback to push to, libvterm handles scrolls that start at
  // the top row differently, which tests of the drawing itself must not depend on.
  if (options.record_scrollback) {
    screen_.OnScrolledOff([this](const std::u32string& points) {
      Text row;
      for (const char32_t point : points) {
        const int code = Cp437Code(point);
        row += code == kNoCp437Code ? '?' : static_cast<char>(code);
      }
      // A row of blanks has no last non-blank and becomes an empty string, so it still counts as a
      // row. For "ab" and two blanks, end is 1 and the row is cut from index 2.
      const std::size_t end = row.find_last_not_of(' ');
      row.erase(end == Text::npos ? 0 : end + 1);
      scrollback_.push_back(std::move(row));
    });
  }
  // The terminal is not open yet and master_fd_ is -1, so WriteToMaster drops any answer these
  // bytes call for instead of sending the program input it never asked for.
  screen_.Feed(options.screen_before);
  // The destructor does not run for an object whose constructor throws, so the members that Start
  // has already filled are released here.
  try {
    Start(options);
  } catch (...) {
    CloseFd(master_fd_);
    CloseFd(stdin_pipe_fd_);
    if (!stdout_path_.empty()) unlink(stdout_path_.c_str());
    if (!stderr_path_.empty()) unlink(stderr_path_.c_str());
    throw;
  }
}

// The order matters: the terminal comes first because it is the default for all three streams,
// everything the child needs is prepared before the fork, and the parent gives up the child's ends
// afterwards.
void TerminalSession::Start(const SessionOptions& options) {
  // The size comes from the emulator, so the program is told the same dimensions as the screen it
  // is judged by.
  winsize size{};
  size.ws_row = static_cast<unsigned short>(screen_.Rows());
  size.ws_col = static_cast<unsigned short>(screen_.Columns());
  int slave_fd = -1;
  if (openpty(&master_fd_, &slave_fd, nullptr, nullptr, &size) != 0) Throw("openpty");
  // Taken before the fork, while the program cannot have changed anything; SettingsAsStarted
  // compares against this copy.
  if (tcgetattr(master_fd_, &start_settings_) != 0) Throw("tcgetattr");
  // Close-on-exec keeps these descriptors out of the started program. The copies that dup2 makes
  // on 0, 1 and 2 do not inherit the flag and so survive the exec.
  fcntl(master_fd_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_fd, F_SETFD, FD_CLOEXEC);
  master_open_ = true;

  int stdin_fd = slave_fd;
  int stdin_read_fd = -1;
  if (options.stdin_kind == StreamKind::kPipe) {
    int fds[2];
    // Without O_CLOEXEC the program would hold the write end of its own input pipe and never meet
    // the end of file. The bytes are only queued here; FlushStdin sends them once the child
    // exists, since a pipe holds a limited amount.
    if (pipe2(fds, O_CLOEXEC) != 0) Throw("pipe");
    stdin_read_fd = fds[0];
    stdin_pipe_fd_ = fds[1];
    stdin_fd = fds[0];
    pending_stdin_ = options.stdin_bytes;
    close_stdin_when_flushed_ = options.close_stdin_pipe;
  } else if (options.stdin_kind == StreamKind::kDevNull) {
    stdin_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  } else if (options.stdin_kind == StreamKind::kFile) {
    stdin_fd = open(options.stdin_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (stdin_fd < 0) Throw("open " + options.stdin_path);
  }
  int stdout_fd = slave_fd;
  if (options.stdout_kind == StreamKind::kDevNull) {
    stdout_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  } else if (options.stdout_kind == StreamKind::kDevFull) {
    stdout_fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
  } else if (options.stdout_kind == StreamKind::kClosedPipe) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) Throw("pipe");
    close(fds[0]);
    stdout_fd = fds[1];
  } else if (options.stdout_kind == StreamKind::kFile) {
    char name[] = "/tmp/voradial-stdout-XXXXXX";
    // mkostemp replaces the X characters in name, so the path is stored after the call. A
    // non-empty stdout_path_ is also what makes the cleanup delete the file.
    stdout_fd = mkostemp(name, O_CLOEXEC);
    if (stdout_fd < 0) Throw("mkstemp");
    stdout_path_ = name;
  }
  int stderr_fd = slave_fd;
  if (options.stderr_kind == StreamKind::kFile) {
    char name[] = "/tmp/voradial-stderr-XXXXXX";
    stderr_fd = mkostemp(name, O_CLOEXEC);
    if (stderr_fd < 0) Throw("mkstemp");
    stderr_path_ = name;
  } else if (options.stderr_kind == StreamKind::kDevNull) {
    stderr_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  }
  if (stdin_fd < 0 || stdout_fd < 0 || stderr_fd < 0) Throw("open /dev/null or /dev/full");

  // Local copies, because execvpe wants pointers to non-const characters. They are built before
  // the fork so that the child need not assemble them.
  std::vector<std::string> arguments = options.argv;
  std::vector<std::string> environment = ChildEnvironment(options);
  std::vector<char*> argument_pointers = PointersOf(arguments);
  std::vector<char*> environment_pointers = PointersOf(environment);
  const char* directory =
      options.working_directory.empty() ? nullptr : options.working_directory.c_str();

  pid_ = fork();
  if (pid_ < 0) Throw("fork");
  if (pid_ == 0) {
    // The child: a new session whose controlling terminal is the slave side.
    setsid();
    // Only a session leader without a terminal can take one, hence setsid first. With it, keys
    // such as Ctrl-C become signals for the program.
    ioctl(slave_fd, TIOCSCTTY, 0);
    dup2(stdin_fd, 0);
    dup2(stdout_fd, 1);
    dup2(stderr_fd, 2);
    // Ignored signals stay ignored across exec, so the test's own SIGPIPE setting is undone first.
    // The caller's list comes after it and may ignore SIGPIPE again.
    signal(SIGPIPE, SIG_DFL);
    for (const int ignored : options.ignored_signals) signal(ignored, SIG_IGN);
    // The signal mask also survives exec; an inherited block would keep signals sent by the test
    // from arriving.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // The stdin file was opened before the fork, so a relative stdin_path counts from the test's
    // directory, not from this one.
    if (directory != nullptr && chdir(directory) != 0) {
      std::perror("chdir");
      _exit(127);
    }
    // Returns only on failure. The constructor does not throw then: the test sees exit status 127
    // and the message on the child's standard error. _exit keeps the child from running the test's
    // exit handlers or flushing its copied stdio buffers.
    execvpe(argument_pointers[0], argument_pointers.data(), environment_pointers.data());
    std::perror("exec");
    _exit(127);
  }
  // As long as the parent held the slave side, reading the master would never report that the last
  // writer has gone. Likewise, a read end kept here would hide that the program closed its input.
  close(slave_fd);
  if (stdin_fd != slave_fd) close(stdin_fd);
  if (stdout_fd != slave_fd) close(stdout_fd);
  if (stderr_fd != slave_fd) close(stderr_fd);
  (void)stdin_read_fd;
  SetNonBlocking(master_fd_);
  if (stdin_pipe_fd_ >= 0) {
    SetNonBlocking(stdin_pipe_fd_);
    FlushStdin();
  }
}

// The first kill reaches the child's process group, which exists once setsid has run; the second
// covers a child that has not got that far. An already reaped pid is left alone because the system
// may have given it to another process. Reap(true) blocks until the child is gone, so no zombie
// remains.
TerminalSession::~TerminalSession() {
  if (pid_ > 0 && Running()) {
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);
    Reap(true);
  }
  CloseFd(master_fd_);
  CloseFd(stdin_pipe_fd_);
  if (!stdout_path_.empty()) unlink(stdout_path_.c_str());
  if (!stderr_path_.empty()) unlink(stderr_path_.c_str());
}

// Sends the emulator's answers, so it can run in the middle of a Feed. For that reason it waits
// for room without pumping, which would enter the emulator again. Errors other than EINTR and
// EAGAIN drop the rest.
void TerminalSession::WriteToMaster(const char* bytes, std::size_t length) {
  while (length > 0 && master_fd_ >= 0) {
    ssize_t written = write(master_fd_, bytes, length);
    if (written <= 0) {
      if (written < 0 && errno == EINTR) continue;
      if (written < 0 && errno == EAGAIN) {
        pollfd out{master_fd_, POLLOUT, 0};
        poll(&out, 1, 10);
        continue;
      }
      return;
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Keys and output can block each other: a program stuck writing output reads no keys. Pumping
// between attempts breaks that, so screen and received bytes may change during the call. The 10
// seconds cover the whole call and are checked only when a write makes no progress.
void TerminalSession::Type(std::string_view bytes) {
  const auto deadline = Clock::now() + 10s;
  while (!bytes.empty() && master_fd_ >= 0) {
    ssize_t written = write(master_fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN) return;  // the terminal is gone
    if (Clock::now() > deadline) throw std::runtime_error("the program does not read its keys");
    // The program is busy: read its output so that it can go on and take more keys.
    pollfd fds{master_fd_, POLLIN | POLLOUT, 0};
    if (poll(&fds, 1, 10) > 0 && (fds.revents & (POLLIN | POLLHUP)) != 0) Pump(0ms);
  }
}

// With close_stdin_pipe left at true the pipe closes once the first bytes are out, and this
// throws; a test that feeds more later must set it to false. Bytes that do not fit stay queued for
// later pumps.
void TerminalSession::FeedStdin(std::string_view bytes) {
  if (stdin_pipe_fd_ < 0) throw std::logic_error("standard input is no open pipe");
  pending_stdin_.append(bytes);
  FlushStdin();
}

// Only asks for the closing: bytes still queued go out first, if need be during later pumps.
void TerminalSession::CloseStdin() {
  close_stdin_when_flushed_ = true;
  FlushStdin();
}

// Writes as much as the pipe takes. On EAGAIN the rest stays queued and the closing waits too, so
// the program never sees an end of file before the last byte.
void TerminalSession::FlushStdin() {
  while (stdin_pipe_fd_ >= 0 && !pending_stdin_.empty()) {
    ssize_t written = write(stdin_pipe_fd_, pending_stdin_.data(), pending_stdin_.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) return;
    if (written < 0) {  // the program closed its input
      // The queue is emptied because nobody will read it; otherwise WaitFor would go on waiting
      // for it to drain.
      pending_stdin_.clear();
      break;
    }
    pending_stdin_.erase(0, static_cast<std::size_t>(written));
  }
  if (stdin_pipe_fd_ >= 0 && pending_stdin_.empty() && close_stdin_when_flushed_) {
    CloseFd(stdin_pipe_fd_);
  }
}

// received_ gets the raw bytes at once, whole characters or not. In UTF-8 mode, if C3 arrives
// alone, nothing is shown and it is kept; when A9 follows, both go to the emulator together as one
// character.
void TerminalSession::Feed(const char* bytes, std::size_t length) {
  received_.append(bytes, length);
  if (!emulator_utf8_) {
    screen_.Feed(std::string_view(bytes, length));
    return;
  }
  // The emulator takes a character split between two reads for two broken ones, as no
  // real terminal does: the unfinished end waits for the rest of its bytes.
  unfinished_utf8_.append(bytes, length);
  const std::size_t complete = CompleteUtf8Length(unfinished_utf8_);
  screen_.Feed(std::string_view(unfinished_utf8_.data(), complete));
  unfinished_utf8_.erase(0, complete);
}

// The one place that sets exit_status_, and so what Running reports. Once it is set waitpid is not
// called again, as the pid no longer belongs to this child.
void TerminalSession::Reap(bool wait) {
  if (pid_ <= 0 || exit_status_.has_value()) return;
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid_, &status, wait ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  // With WNOHANG waitpid returns 0 while the child runs, which leaves the status empty.
  if (done != pid_) return;
  if (WIFEXITED(status)) {
    exit_status_ = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    // The way shells report it: a program killed by SIGKILL, signal 9, gives 137.
    exit_status_ = 128 + WTERMSIG(status);
  }
}

// One round: send queued input, wait up to the timeout for the terminal or the pipe, read all
// output that is there, then look for the exit. The result speaks of output only; sent input or an
// exit does not make it true.
bool TerminalSession::Pump(Milliseconds timeout) {
  FlushStdin();
  pollfd fds[2];
  nfds_t count = 0;
  // The master must come first, because the check after poll takes fds[0] for it. When it is no
  // longer open, slot 0 may hold the pipe, which is why that check tests master_open_ again.
  if (master_open_) fds[count++] = pollfd{master_fd_, POLLIN, 0};
  if (stdin_pipe_fd_ >= 0 && !pending_stdin_.empty()) {
    fds[count++] = pollfd{stdin_pipe_fd_, POLLOUT, 0};
  }
  if (count == 0 && !Running()) return false;  // nothing can happen any more
  // With nothing to watch but a child still running, poll merely sleeps for the timeout, which
  // keeps waiting loops from spinning.
  int ready = poll(count == 0 ? nullptr : fds, count, static_cast<int>(timeout.count()));
  bool got_bytes = false;
  if (ready > 0 && master_open_ && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
    char buffer[65536];
    for (;;) {
      ssize_t got = read(master_fd_, buffer, sizeof buffer);
      if (got > 0) {
        Feed(buffer, static_cast<std::size_t>(got));
        got_bytes = true;
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      if (got < 0 && errno == EAGAIN) break;
      // Only reading stops; master_fd_ stays open, so the terminal settings can still be queried
      // after the program has ended.
      master_open_ = false;  // EOF or EIO: every writer has gone
      break;
    }
  }
  FlushStdin();
  Reap(false);
  return got_bytes;
}

// The condition is tested at least once after a pump, even with a zero timeout, and before the
// deadline, so a change brought by the last pump still counts.
bool TerminalSession::WaitFor(const std::function<bool()>& condition, Milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  Pump(0ms);
  for (;;) {
    if (condition()) return true;
    if (Clock::now() >= deadline) return false;
    // Nothing can change the screen any more, so a failed wait ends here instead of using up its
    // timeout.
    if (!master_open_ && !Running() && pending_stdin_.empty()) return condition();
    Pump(Milliseconds(MillisecondsLeft(deadline)));
  }
}

bool TerminalSession::WaitForText(int row, int column, const Text& text, Milliseconds timeout) {
  return WaitFor(
      [&] {
        // Checked first because TextAt throws past the right edge. On 80 columns, three characters
        // from column 78 end at 80 and fit; four would end at 81, and the wait simply fails.
        return column + static_cast<int>(text.size()) - 1 <= Columns() &&
               TextAt(row, column, static_cast<int>(text.size())) == text;
      },
      timeout);
}

bool TerminalSession::WaitForRowText(int row, const Text& text, Milliseconds timeout) {
  return WaitFor([&] { return RowText(row, true) == text; }, timeout);
}

bool TerminalSession::WaitForScreenText(const Text& text, Milliseconds timeout) {
  return WaitFor([&] { return FindText(text).has_value(); }, timeout);
}

bool TerminalSession::WaitForExit(Milliseconds timeout) {
  // After the program has ended, its output is read to the end of the terminal; should
  // a left-over process keep the terminal open, a short silence counts as the end.
  auto quiet_since = Clock::now();
  // An exit alone is not enough, since output may still be unread. The 200 ms run from the last
  // check that saw the program alive.
  return WaitFor(
      [&] {
        if (Running()) {
          quiet_since = Clock::now();
          return false;
        }
        return !master_open_ || Clock::now() - quiet_since > 200ms;
      },
      timeout);
}

// Each arriving byte restarts the quiet time, while the limit runs from the start. With a quiet
// time of 50 ms and a last byte at 30 ms, it returns true at about 80 ms.
bool TerminalSession::Quiet(Milliseconds quiet_time, Milliseconds limit) {
  const auto start = Clock::now();
  auto last_byte = start;
  for (;;) {
    auto now = Clock::now();
    if (now - last_byte >= quiet_time) return true;
    if (now - start >= limit) return false;
    if (Pump(Milliseconds(MillisecondsLeft(last_byte + quiet_time)))) last_byte = Clock::now();
    if (!master_open_ && !Running()) {
      // Nothing can arrive any more; the rest of the quiet time is certain.
      return true;
    }
  }
}

// The cell and text queries go through here, so a position outside the screen throws rather than
// reading as blank.
CellView TerminalSession::CellAt(int row, int column) const {
  if (row < 1 || row > Rows() || column < 1 || column > Columns()) {
    throw std::out_of_range("no cell at row " + std::to_string(row) + ", column " +
                            std::to_string(column));
  }
  CellView view;
  // Fills the inherited part from the emulator; code is then derived from the code point.
  static_cast<ShownCell&>(view) = screen_.Cell(row, column);
  view.code = Cp437Code(view.code_point);
  return view;
}

int TerminalSession::CodeAt(int row, int column) const { return CellAt(row, column).code; }
int TerminalSession::ForegroundAt(int row, int column) const {
  return CellAt(row, column).foreground;
}
int TerminalSession::BackgroundAt(int row, int column) const {
  return CellAt(row, column).background;
}
bool TerminalSession::BlinkAt(int row, int column) const { return CellAt(row, column).blink; }
bool TerminalSession::BoldAt(int row, int column) const { return CellAt(row, column).bold; }

// Stays within one row: a length past the last column throws instead of wrapping. A glyph without
// a code cannot be told from a real '?' here; CodeAt can tell them apart.
Text TerminalSession::TextAt(int row, int column, int length) const {
  Text text;
  for (int c = column; c < column + length; ++c) {
    int code = CodeAt(row, c);
    text += code == kNoCp437Code ? '?' : static_cast<char>(code);
  }
  return text;
}

Text TerminalSession::RowText(int row, bool trim_right) const {
  Text text = TextAt(row, 1, Columns());
  if (trim_right) {
    std::size_t end = text.find_last_not_of(' ');
    text.erase(end == Text::npos ? 0 : end + 1);
  }
  return text;
}

// Searches from the top row down and gives the leftmost match in the first row that has one. Text
// that runs over a row's end is not found. Offsets count from 0, so a match at 4 is column 5.
std::optional<std::pair<int, int>> TerminalSession::FindText(const Text& text) const {
  for (int row = 1; row <= Rows(); ++row) {
    std::size_t at = RowText(row).find(text);
    if (at != Text::npos) return std::make_pair(row, static_cast<int>(at) + 1);
  }
  return std::nullopt;
}

std::string TerminalSession::Dump() const {
  std::ostringstream out;
  for (int row = 1; row <= Rows(); ++row) {
    std::string line;
    for (int column = 1; column <= Columns(); ++column) {
      AppendUtf8(line, CellAt(row, column).code_point);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << (row < 10 ? " " : "") << row << "|" << line << "\n";
  }
  out << "cursor row " << CursorRow() << ", column " << CursorColumn()
      << (CursorVisible() ? ", visible" : ", hidden") << "; ";
  if (exit_status_) {
    out << "exit status " << *exit_status_;
  } else {
    out << "running";
  }
  out << "; " << received_.size() << " bytes received\n";
  return out.str();
}

int TerminalSession::CursorRow() const { return screen_.CursorRow(); }
int TerminalSession::CursorColumn() const { return screen_.CursorColumn(); }

namespace {
// An empty path means the stream did not go to a file and gives an empty string. The file is read
// anew at each call, so a running program may have written only part of its output.
std::string FileContents(const std::string& path) {
  if (path.empty()) return {};
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}  // namespace

std::string TerminalSession::StdoutContents() const { return FileContents(stdout_path_); }
std::string TerminalSession::StderrContents() const { return FileContents(stderr_path_); }

// The check avoids signalling a pid that has been reaped. Unlike the destructor, this reaches the
// program alone and not its process group.
void TerminalSession::Signal(int signal_number) {
  if (pid_ > 0 && Running()) kill(pid_, signal_number);
}

// Compares the four mode words and four control characters; a change to line speeds or other keys
// goes unnoticed. Settings that cannot be read count as changed.
bool TerminalSession::SettingsAsStarted() const {
  termios now{};
  if (tcgetattr(master_fd_, &now) != 0) return false;
  return now.c_iflag == start_settings_.c_iflag && now.c_oflag == start_settings_.c_oflag &&
         now.c_lflag == start_settings_.c_lflag && now.c_cflag == start_settings_.c_cflag &&
         now.c_cc[VINTR] == start_settings_.c_cc[VINTR] &&
         now.c_cc[VQUIT] == start_settings_.c_cc[VQUIT] &&
         now.c_cc[VMIN] == start_settings_.c_cc[VMIN] &&
         now.c_cc[VTIME] == start_settings_.c_cc[VTIME];
}

std::string TerminalSession::SettingsDump() const {
  termios now{};
  if (tcgetattr(master_fd_, &now) != 0) return "no settings";
  struct Flag {
    const char* name;
    tcflag_t termios::*field;
    tcflag_t bit;
  };
  // Each entry pairs a mode word with one bit in it. A cleared bit gets a leading minus, so a
  // program in raw input mode might show "-icanon -echo".
  const Flag flags[] = {{"icrnl", &termios::c_iflag, ICRNL},   {"ixon", &termios::c_iflag, IXON},
                        {"opost", &termios::c_oflag, OPOST},   {"isig", &termios::c_lflag, ISIG},
                        {"icanon", &termios::c_lflag, ICANON}, {"echo", &termios::c_lflag, ECHO},
                        {"iexten", &termios::c_lflag, IEXTEN}};
  std::string dump;
  for (const Flag& flag : flags) {
    if (!dump.empty()) dump += ' ';
    if ((now.*flag.field & flag.bit) == 0) dump += '-';
    dump += flag.name;
  }
  return dump;
}

// The kernel sends SIGWINCH only if the size really changes. Output not yet read is drawn at the
// new size, so pump first if the old layout matters.
void TerminalSession::Resize(int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_fd_, TIOCSWINSZ, &size);
  screen_.SetSize(rows, columns);
}

}  // namespace voradial::harness
