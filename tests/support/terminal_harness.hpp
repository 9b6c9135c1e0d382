// A program run on a pseudo-terminal and watched through a terminal emulator, for
// end-to-end tests: the test types keys and reads back the screen cell by cell.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text.hpp"
#include "screen_reader.hpp"

namespace voradial::harness {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

// Where one of the child's standard streams goes instead of the terminal.
enum class StreamKind {
  kTerminal,    // the pseudo-terminal, as in normal use
  kPipe,        // standard input only: a pipe fed with SessionOptions::stdin_bytes
  kDevNull,     // /dev/null
  kFile,        // a file: stdin reads SessionOptions::stdin_path; stdout goes to a
                // temporary file that StdoutContents() reads back
  kDevFull,     // standard output only: /dev/full, which refuses every write (ENOSPC)
  kClosedPipe,  // standard output only: a pipe whose reader has gone (SIGPIPE, EPIPE)
};

// How to start the program.
struct SessionOptions {
  std::vector<std::string> argv;  // argv[0] is looked up in PATH
  int rows = 25;
  int columns = 80;
  std::string term = "xterm-256color";
  std::string locale = "C.UTF-8";                  // LANG and LC_ALL
  std::string working_directory;                   // empty: the test's own
  std::map<std::string, std::string> environment;  // set on top of the test's own
  std::vector<std::string> unset_environment;      // removed from the child's
  StreamKind stdin_kind = StreamKind::kTerminal;
  Text stdin_bytes;              // for kPipe
  bool close_stdin_pipe = true;  // kPipe: end of file after stdin_bytes
  std::string stdin_path;        // for kFile
  StreamKind stdout_kind = StreamKind::kTerminal;
  StreamKind stderr_kind = StreamKind::kTerminal;  // kFile: StderrContents() reads it back
  // What the terminal shows before the program starts, as bytes for the emulator (say, a
  // shell's earlier output); the cursor stays where they leave it.
  std::string screen_before;
  bool record_scrollback = false;  // keep the rows that scroll off the top: Scrollback()
  bool emulator_utf8 = true;       // the emulator decodes UTF-8
  // Signals the program starts with ignored, as nohup starts a program with SIGHUP.
  std::vector<int> ignored_signals;
};

// One cell as the screen shows it, with the code-page-437 code of its glyph.
struct CellView : ShownCell {
  int code = 32;  // code-page-437 code, or kNoCp437Code
};

class TerminalSession {
 public:
  // Starts the program on a fresh pseudo-terminal; throws std::runtime_error on failure.
  explicit TerminalSession(SessionOptions options);
  // Shorthand: the program with its arguments and the default options.
  explicit TerminalSession(std::vector<std::string> argv);
  // Kills the program if it still runs, reaps it and closes everything.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Sends bytes as typed keys; large pastes are written while output is read.
  void Type(std::string_view bytes);
  // Writes more bytes into the standard-input pipe (kPipe only).
  void FeedStdin(std::string_view bytes);
  // Closes the standard-input pipe, so that the program meets the end of its input.
  void CloseStdin();

  // Reads the program's output for up to the given time; true if any byte arrived.
  bool Pump(Milliseconds timeout = 10ms);
  // Pumps until the condition holds (true) or the time runs out (false).
  bool WaitFor(const std::function<bool()>& condition, Milliseconds timeout = 5000ms);
  // Waits until the text stands at row and column (counted from 1), as code-page-437 bytes.
  bool WaitForText(int row, int column, const Text& text, Milliseconds timeout = 5000ms);
  // Waits until the row, without trailing blanks, is exactly the text.
  bool WaitForRowText(int row, const Text& text, Milliseconds timeout = 5000ms);
  // Waits until the text stands anywhere on the screen.
  bool WaitForScreenText(const Text& text, Milliseconds timeout = 5000ms);
  // Waits until the program has ended and all its output has been read.
  bool WaitForExit(Milliseconds timeout = 5000ms);
  // Pumps until no byte has arrived for the quiet time; false if that never happened
  // within the limit.
  bool Quiet(Milliseconds quiet_time, Milliseconds limit = 10000ms);

  // The code-page-437 code at row and column (from 1); a blank or never written cell is 32.
  int CodeAt(int row, int column) const;
  // Everything about one cell.
  CellView CellAt(int row, int column) const;
  // The PC colour numbers and attributes of one cell.
  int ForegroundAt(int row, int column) const;
  int BackgroundAt(int row, int column) const;
  bool BlinkAt(int row, int column) const;
  bool BoldAt(int row, int column) const;
  // The row as code-page-437 bytes (a glyph without a code shows as '?').
  Text RowText(int row, bool trim_right = false) const;
  // length cells from row and column as code-page-437 bytes.
  Text TextAt(int row, int column, int length) const;
  // Whether the text stands anywhere on the screen; its position (row, column) if so.
  std::optional<std::pair<int, int>> FindText(const Text& text) const;
  // The whole screen as readable UTF-8 lines with the cursor, for failure messages.
  std::string Dump() const;

  // The cursor, counted from 1; a pending line wrap shows as the last column.
  int CursorRow() const;
  int CursorColumn() const;
  bool CursorVisible() const { return screen_.CursorVisible(); }
  CursorLook CursorShape() const { return screen_.CursorShape(); }
  int BellCount() const { return screen_.Bells(); }
  int Rows() const { return screen_.Rows(); }
  int Columns() const { return screen_.Columns(); }

  // Every byte the program wrote to the terminal so far.
  const std::string& Received() const { return received_; }
  // What the program wrote to standard output, or standard error, when that went to a
  // file.
  std::string StdoutContents() const;
  std::string StderrContents() const;
  // The rows that scrolled off the top of the terminal into its scrollback, oldest first,
  // as code-page-437 bytes without trailing blanks (with SessionOptions::record_scrollback).
  const std::vector<Text>& Scrollback() const { return scrollback_; }

  pid_t Pid() const { return pid_; }
  // Whether the program still runs (as far as the last pump saw).
  bool Running() const { return !exit_status_.has_value(); }
  // The exit code, or 128 + the signal number; empty while it runs.
  std::optional<int> ExitStatus() const { return exit_status_; }
  // Sends a signal to the program.
  void Signal(int signal_number);
  // Whether the terminal's settings (input, output and line modes, and the signal keys)
  // are now as they were when the session started: what a program hands back at its end.
  bool SettingsAsStarted() const;
  // The terminal's modes as `stty` names them, for failure messages.
  std::string SettingsDump() const;
  // Gives the terminal a new size, which the program learns by SIGWINCH.
  void Resize(int rows, int columns);

 private:
  void Start(const SessionOptions& options);
  void Feed(const char* bytes, std::size_t length);
  void Reap(bool wait);
  void FlushStdin();
  void WriteToMaster(const char* bytes, std::size_t length);

  int master_fd_ = -1;
  termios start_settings_{};
  bool master_open_ = false;  // false once EOF or EIO was seen
  int stdin_pipe_fd_ = -1;
  std::string pending_stdin_;
  bool close_stdin_when_flushed_ = false;
  std::string stdout_path_;
  std::string stderr_path_;
  std::vector<Text> scrollback_;
  pid_t pid_ = -1;
  std::optional<int> exit_status_;
  ScreenReader screen_;
  std::string received_;
  bool emulator_utf8_ = true;
  std::string unfinished_utf8_;  // the start of a character whose other bytes are to come
};

}  // namespace voradial::harness
