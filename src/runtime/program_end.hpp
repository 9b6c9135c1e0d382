// The three ways the program ends, and the console set-up they rely on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/call_site.hpp"
#include "runtime/console_device.hpp"
#include "runtime/failure_report.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/plain_output.hpp"
#include "runtime/program_ended.hpp"
#include "runtime/text_screen.hpp"

namespace voradial {

class FileChannels;

// Each end writes what it has to say, waits for its key where it has one, takes the key
// line off row 25 and shows the screen as the program leaves it; then it throws
// ProgramEnded with the exit status. The entry point catches that, calls GiveBackConsole
// and returns the status: the console is handed back only by the process's last steps.
class ProgramEnd {
 public:
  // The terminal has gone away: the status of an end by hang-up.
  static constexpr int kLostConsoleExitStatus = 129;

  ProgramEnd(ConsoleDevice& device, TextScreen& screen, Keyboard& keyboard, FileChannels& channels);

  // Notes whether standard input and output are terminals and puts the console into the
  // program's mode. Writes nothing.
  void StartUp();

  // The user's own end: exit status 0, no report, no key wait.
  [[noreturn]] void EndProgram();
  // A service failed: the report, the key wait, the report's exit status.
  [[noreturn]] void RunTimeError(const FailureReport& report);
  // Ctrl-C or Ctrl-Break during a number entry: "*Break*", the key wait, exit status 0.
  [[noreturn]] void EndOnBreak();
  // The terminal has gone away: nothing to write and no key to wait for.
  [[noreturn]] void EndOnLostConsole();

  // The console as it was found, the cursor visible where the screen has it: the last
  // step of every end, made once the end has unwound. Never fails.
  void GiveBackConsole() noexcept;

 private:
  static constexpr int kBreakMarker = 0x10000;  // distinct from every error number

  void WritePlain(std::string_view bytes) noexcept;
  void DiscardWaitingKeys() noexcept;
  void WaitForAnyKey() noexcept;
  void CloseChannels() noexcept;
  [[noreturn]] void ClosingSequence();

  ConsoleDevice& device_;
  TextScreen& screen_;
  Keyboard& keyboard_;
  FileChannels& channels_;
  // Where the report and the key line go on a terminal, from the first of them on.
  std::optional<PlainOutput> plain_;
  bool console_input_ = false;
  bool console_output_ = false;
  int current_error_number_ = 0;
  int exit_status_ = 0;
};

}  // namespace voradial
