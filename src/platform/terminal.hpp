// The user's terminal as a device: which file descriptors reach it, raw mode in and out,
// buffered output, keys read without waiting, its size, and the signals that concern it.
//
// How the program uses it:
//
//   std::unique_ptr<Terminal> terminal = Terminal::Open();  // null: no screen at all
//   if (terminal) {
//     terminal->EnterProgramMode();            // raw: Ctrl-C arrives as byte 3
//     Renderer renderer(TerminalCaps::Load(nullptr, terminal->OutputFd()), Glyphs(utf8));
//     if (auto size = terminal->WindowSize()) renderer.SetSize(size->rows, size->columns);
//     terminal->SetRestoreSequence(renderer.RestoreSequence());
//     terminal->Write(renderer.StartSequence());
//     ...                                      // screen operations on a TextScreen
//     std::string bytes;
//     renderer.Render(screen, bytes);
//     terminal->Write(bytes);
//     terminal->Flush();
//     std::string keys;
//     terminal->WaitForInput(-1);             // sleeps until a key, a resize, a signal
//     if (!terminal->ReadAvailable(keys)) { /* gone */ }
//     if (terminal->TakeResized()) { /* WindowSize, SetSize, SetRestoreSequence again */ }
//     terminal->Write(renderer.EndSequence(screen));
//     terminal->Flush();
//     terminal->Restore();                     // termios and signals as found
//   }
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/text.hpp"

namespace voradial {

// The size of a terminal in character cells.
struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// Only one Terminal is open at a time: the signal handlers restore the one that is.
class Terminal {
 public:
  // Finds the terminal: standard output when it is one; otherwise, when standard input
  // is one, that terminal opened as /dev/tty for output. Null when neither is a terminal.
  // Keys come from standard input only when it is a terminal.
  static std::unique_ptr<Terminal> Open();
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  int OutputFd() const { return output_fd_; }
  // Standard input when it is a terminal, otherwise -1.
  int InputFd() const { return input_fd_; }

  // Saves the terminal settings and enters raw mode without signal keys; installs the
  // signal handling (interrupt and broken pipe ignored; terminate, hang-up, quit and the
  // faults (segmentation, bus, arithmetic, illegal instruction, abort) restore the
  // terminal and end the process by their signal; resize, stop and continue are noted).
  // False when the settings cannot be changed.
  bool EnterProgramMode();
  // Puts the settings and the signal handling back as EnterProgramMode found them, except
  // that interrupt and quit stay ignored: the last step of the program's end, after which
  // a Ctrl-C or Ctrl-\ typed before the process has ended does not end it by a signal.
  void Restore();
  // The bytes that an end by signal sends to the terminal before the settings are put
  // back; copied now, since a signal handler may not allocate.
  void SetRestoreSequence(std::string_view bytes);
  // Sends those bytes now, after what is buffered.
  void SendRestoreSequence();

  // Adds bytes to the output buffer.
  void Write(std::string_view bytes) { pending_.append(bytes); }
  // Sends the buffered bytes; false when the terminal refuses them (they are dropped).
  bool Flush();

  // Appends every byte waiting to be read, without waiting; false when the terminal has
  // gone away (hang-up, end of file or an input error). known_ready: WaitForInput has
  // just said that input waits, so there is no need to ask first.
  bool ReadAvailable(std::string& out, bool known_ready = false);
  // Sleeps until input waits (or the terminal's end), a signal arrives (a resize or a
  // continue after a stop, also one that came since the last sleep, wakes it at once)
  // or timeout_ms have passed; -1 waits without a time limit. True when input waits (or
  // the terminal has ended).
  bool WaitForInput(int timeout_ms);
  // Throws away every byte typed but not read yet.
  void DiscardInput();
  // The terminal's size, if it tells.
  std::optional<TerminalSize> WindowSize() const;
  // Whether the terminal was resized or the program continued after a stop since the
  // last call: the screen must be drawn again.
  bool TakeResized();

 private:
  Terminal(int output_fd, bool owns_output, int input_fd);

  int output_fd_;
  bool owns_output_;
  int input_fd_;
  bool program_mode_ = false;
  std::string pending_;
};

}  // namespace voradial
