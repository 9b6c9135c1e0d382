#include "command_line_run.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "app/command_line.hpp"
#include "app/one_shot_lookup.hpp"
#include "platform/block_output.hpp"
#include "platform/files.hpp"
#include "platform/glyphs.hpp"
#include "platform/locale_charset.hpp"
#include "platform/write_all.hpp"
#include "runtime/program_end.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/runtime.hpp"
#include "runtime/silent_console.hpp"
#include "version.hpp"

namespace voradial {

namespace {

constexpr int kUsageStatus = 2;
constexpr int kNotFoundStatus = 1;

void WriteError(std::string_view line) {
  std::string out(line);
  out += '\n';
  WriteAll(STDERR_FILENO, out);
}

// The answer of a lookup on standard output, each character shown by its glyph as the
// screen would show it; written in blocks.
class AnswerOutput {
 public:
  explicit AnswerOutput(bool utf8) : glyphs_(utf8) {}

  void Line(std::string_view line) {
    std::string& buffer = output_.Buffer();
    for (const char code : line) buffer += glyphs_.Of(static_cast<std::uint8_t>(code));
    buffer += '\n';
    output_.FlushIfFull();
  }
  // False once a write has failed.
  bool Flush() { return output_.Flush(); }
  int WriteError() const { return output_.WriteError(); }

 private:
  Glyphs glyphs_;
  BlockOutput output_;
};

// One lookup without a screen: 0 (or 1 for an exchange not found), or 255 with the
// report row on standard error when the directory file cannot be read.
int RunLookup(const CommandLine& command) {
  AnswerOutput output(LocaleIsUtf8());
  const AnswerLine answer = [&output](std::string_view line) { output.Line(line); };
  int status = 0;
  try {
    SilentConsole console;
    HostFiles files;
    Runtime runtime(console, files);
    if (command.action == Action::kSearch) {
      const SearchAnswer found = SearchOnce(runtime, command.area_code, command.exchange, answer);
      status = found == SearchAnswer::kFound ? 0 : kNotFoundStatus;
    } else {
      ListOnce(runtime, answer);
    }
  } catch (const RunTimeFailure& failure) {
    output.Flush();
    WriteError(ProgramEnd::ReportRow(failure.Number(), failure.Site()));
    return ProgramEnd::kErrorExitStatus;
  } catch (const std::bad_alloc&) {
    output.Flush();
    WriteError(ProgramEnd::ReportRow(error::kOutOfMemory, kRunTimePlace));
    return ProgramEnd::kErrorExitStatus;
  }
  if (!output.Flush()) {
    WriteError(std::string("voradial: cannot write the answer: ") + std::strerror(output.WriteError()));
    return ProgramEnd::kErrorExitStatus;
  }
  return status;
}

}  // namespace

std::optional<int> RunCommandLine(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  switch (command.action) {
    case Action::kUsageError:
      WriteAll(STDERR_FILENO, command.message + "\n" + UsageText());
      return kUsageStatus;
    case Action::kHelp:
      WriteAll(STDOUT_FILENO, UsageText());
      return 0;
    case Action::kVersion:
      WriteAll(STDOUT_FILENO, std::string(kProgramName) + " " + kProgramVersion + "\n");
      return 0;
    default:
      break;
  }
  for (const std::string& directory : command.directories) {
    if (::chdir(directory.c_str()) != 0) {
      WriteError("voradial: cannot change to directory '" + directory + "': " + std::strerror(errno));
      return kUsageStatus;
    }
  }
  if (command.action == Action::kSearch || command.action == Action::kList) return RunLookup(command);
  return std::nullopt;
}

}  // namespace voradial
