#include "runtime/program_end.hpp"

#include <chrono>
#include <new>

#include "runtime/file_channel.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {

namespace {
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kHitAnyKey = "Hit any key to return to system";
constexpr std::string_view kBreakText = "*Break*";
// The short pause before the key wait, in which keys still arriving are dropped.
constexpr auto kKeyWaitPause = std::chrono::milliseconds(100);
}  // namespace

ProgramEnd::ProgramEnd(ConsoleDevice& device, TextScreen& screen, Keyboard& keyboard,
                       FileChannels& channels)
    : device_(device), screen_(screen), keyboard_(keyboard), channels_(channels) {}

void ProgramEnd::StartUp() {
  console_input_ = device_.InputIsTerminal();
  console_output_ = device_.OutputIsTerminal();
  device_.Start();
}

void ProgramEnd::EndProgram() {
  current_error_number_ = 0;
  CloseChannels();
  ClosingSequence();
}

void ProgramEnd::RunTimeError(const FailureReport& report) {
  current_error_number_ = report.number;
  exit_status_ = FailureReport::kExitStatus;
  try {
    std::string written(kLineBreak);
    written += report.Row();
    written += kLineBreak;
    WritePlain(written);
  } catch (const std::bad_alloc&) {
    // No room even for the report's row: the end goes on without it.
  }
  CloseChannels();
  ClosingSequence();
}

void ProgramEnd::EndOnBreak() {
  DiscardWaitingKeys();
  current_error_number_ = kBreakMarker;
  WritePlain(kBreakText);
  CloseChannels();
  ClosingSequence();
}

void ProgramEnd::EndOnLostConsole() {
  current_error_number_ = 0;  // nobody is left to answer a key wait
  exit_status_ = kLostConsoleExitStatus;
  CloseChannels();
  ClosingSequence();
}

void ProgramEnd::GiveBackConsole() noexcept { device_.Restore(screen_); }

void ProgramEnd::WritePlain(std::string_view bytes) noexcept {
  try {
    if (console_output_) {
      // The report starts at the screen's cursor; all that follows it goes on from there.
      if (!plain_) plain_.emplace(screen_);
      for (const char byte : bytes) plain_->Write(static_cast<std::uint8_t>(byte));
      device_.Show(screen_, true);
    } else {
      device_.WriteOutput(bytes);
    }
  } catch (...) {
    // A report that cannot be written changes nothing of the end.
  }
}

void ProgramEnd::DiscardWaitingKeys() noexcept {
  try {
    keyboard_.DiscardWaiting();
  } catch (...) {
    // A terminal gone away has no keys left to drop.
  }
}

void ProgramEnd::WaitForAnyKey() noexcept {
  try {
    keyboard_.WaitForKey(false, CursorShape::kUnderline);
  } catch (...) {
    // A terminal gone away ends the wait: no key will come.
  }
}

void ProgramEnd::CloseChannels() noexcept {
  try {
    channels_.CloseAll(kRunTimePlace);
  } catch (...) {
    // The program is ending: a file that will not close changes nothing of that.
  }
}

void ProgramEnd::ClosingSequence() {
  if (current_error_number_ != 0 && console_input_ && console_output_) {
    WritePlain(kLineBreak);
    WritePlain(kHitAnyKey);
    device_.Pause(kKeyWaitPause);
    DiscardWaitingKeys();
    WaitForAnyKey();
    DiscardWaitingKeys();
    WritePlain(kLineBreak);
  }
  if (screen_.KeyLineOn()) screen_.ToggleKeyLine();
  try {
    device_.Show(screen_, true);
  } catch (...) {
    // What cannot be shown any more stays as the terminal has it.
  }
  throw ProgramEnded(exit_status_);
}

}  // namespace voradial
