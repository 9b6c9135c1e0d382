#include "runtime/runtime.hpp"

#include <optional>
#include <utility>

#include "runtime/failure_report.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {

Runtime::Runtime(ConsoleDevice& device, FileOpener& files)
    : device_(device),
      channels_(files),
      keyboard_(device, screen_),
      ends_(device, screen_, keyboard_, channels_),
      number_entry_(screen_, keyboard_, ends_) {}

void Runtime::SetColor(int foreground, int background, CallSite site) {
  screen_.SetColor(foreground, background, site);
}

void Runtime::ClearScreen() {
  screen_.ClearScreen();
  ShowWhenDue();
}

void Runtime::Locate(int row, int column, CallSite site) { screen_.Locate(row, column, site); }

void Runtime::PrintText(std::string_view text, bool end_line) {
  screen_.PrintText(text, end_line);
  ShowWhenDue();
}

void Runtime::PrintNumber(float value) {
  screen_.PrintNumber(value);
  ShowWhenDue();
}

Key Runtime::PollKey() {
  // Waiting for a key, the program may see a file change under an open channel: from
  // then on the channel reads as a reader of 512-byte blocks would.
  if (channels_.HoldReadAhead() && !keyboard_.KeyWaiting()) channels_.DropReadAhead();
  std::optional<Key> key = keyboard_.PollKey();
  // A redirected standard input that has run out ends the program as choice 3 does.
  if (!key) ends_.EndProgram();
  return std::move(*key);
}

void Runtime::OpenInput(int channel, const Text& name, CallSite site) {
  device_.Show(screen_, true);
  channels_.OpenInput(channel, name, site);
}

bool Runtime::AtEndOfFile(int channel, CallSite site) {
  return channels_.AtEndOfFile(channel, site);
}

std::string_view Runtime::ReadLine(int channel, CallSite site) {
  return channels_.ReadLine(channel, site);
}

std::uint32_t Runtime::LineNumber(int channel, CallSite site) {
  return channels_.LineNumber(channel, site);
}

void Runtime::KeepReadable(int channel, KeptLine& line, CallSite site) {
  channels_.KeepReadable(channel, line, site);
}

void Runtime::CloseAll(CallSite site) { channels_.CloseAll(site); }

void Runtime::Run(const Application& application) {
  try {
    ends_.StartUp();
  } catch (const ConsoleLost&) {
    ends_.EndOnLostConsole();
  }
  std::optional<FailureReport> failure;
  try {
    failure = ReportFailureOf([&] {
      application(*this);
      ends_.EndProgram();
    });
  } catch (const ConsoleLost&) {
    ends_.EndOnLostConsole();
  }
  // Every end throws, EndProgram included: what comes back is a failure's report.
  ends_.RunTimeError(failure.value());
}

}  // namespace voradial
