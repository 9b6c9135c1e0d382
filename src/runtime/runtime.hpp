// The run-time the application is written on: the screen, the keyboard and number
// entry, the file channels and the ends of the program, under the names the application
// calls them by.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "runtime/call_site.hpp"
#include "runtime/console_device.hpp"
#include "runtime/file_channel.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/number_entry.hpp"
#include "runtime/program_end.hpp"
#include "runtime/text.hpp"
#include "runtime/text_screen.hpp"

namespace voradial {

class Runtime {
 public:
  // What runs on the run-time: the application, or the steps of a test.
  using Application = std::function<void(Runtime&)>;

  Runtime(ConsoleDevice& device, FileOpener& files);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Screen.
  void SetColor(int foreground, int background, CallSite site);
  void ClearScreen();
  void Locate(int row, int column, CallSite site);
  void PrintText(std::string_view text, bool end_line);
  void PrintNumber(float value);
  int CursorRow() const { return screen_.CursorRow(); }
  int CursorColumn() const { return screen_.CursorColumn(); }
  // The screen model as the program has drawn it, shown or not yet.
  TextScreen& Screen() { return screen_; }

  // Keyboard and number entry.
  Key PollKey();
  float InputNumber(CallSite site) { return number_entry_.InputNumber(site); }

  // Files.
  void OpenInput(int channel, const Text& name, CallSite site);
  bool AtEndOfFile(int channel, CallSite site);
  // The channel's next line, as a view valid until the channel is used again.
  std::string_view ReadLine(int channel, CallSite site);
  // The number of the line the channel delivered last, as a text editor counts lines.
  std::uint32_t LineNumber(int channel, CallSite site);
  // Keeps the line that `line` holds readable while the channel reads on, until the
  // channel is closed or the handle ends or is released.
  void KeepReadable(int channel, KeptLine& line, CallSite site);
  void CloseAll(CallSite site);

  // Ends.
  // `StartUp`, then the application until it ends. Never returns: every end, also a
  // failure of a service and running past the application's last step, leaves by
  // throwing ProgramEnded. A failure of the start-up itself (no memory for the screen)
  // leaves as std::bad_alloc, with the console as it was found.
  [[noreturn]] void Run(const Application& application);
  [[noreturn]] void EndProgram() { ends_.EndProgram(); }
  // The last step of every end, once ProgramEnded has been caught.
  void GiveBackConsole() noexcept { ends_.GiveBackConsole(); }

 private:
  void ShowWhenDue() { device_.Show(screen_, false); }

  ConsoleDevice& device_;
  TextScreen screen_;
  FileChannels channels_;
  Keyboard keyboard_;
  ProgramEnd ends_;
  NumberEntry number_entry_;
};

}  // namespace voradial
