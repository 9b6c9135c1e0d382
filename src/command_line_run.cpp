#include "command_line_run.hpp"

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "app/command_line.hpp"
#include "app/directory_file_name.hpp"
#include "app/one_shot_lookup.hpp"
#include "directory_check_run.hpp"
#include "platform/block_output.hpp"
#include "platform/file_failure_message.hpp"
#include "platform/files.hpp"
#include "platform/glyphs.hpp"
#include "platform/locale_charset.hpp"
#include "platform/program_message.hpp"
#include "platform/working_directory.hpp"
#include "question_runs.hpp"
#include "runtime/error_table.hpp"
#include "runtime/failure_report.hpp"
#include "runtime/quoted_text.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/runtime.hpp"
#include "runtime/silent_console.hpp"
#include "service/service_dispatch.hpp"

namespace voradial {

namespace {

constexpr int kNotFoundStatus = 1;

// What --help and --version print, to standard output: 0, or kUsageStatus when it
// cannot be written.
int PrintText(std::string_view text) {
  BlockOutput output;
  output.Add(text);
  return output.Flush() ? 0 : ReportWriteError(output.WriteError(), kUsageStatus);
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

// One lookup without a screen: 0 (or 1 for an exchange not found), or 255 with
// "voradial: voradial.dat: REASON" on standard error when the directory file cannot be
// read.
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
    return ReportFileFailure(kDirectoryFileName, failure);
  } catch (const std::bad_alloc&) {
    output.Flush();
    WriteProgramMessage(ErrorMessage(error::kOutOfMemory));
    return FailureReport::kExitStatus;
  }
  if (!output.Flush()) return ReportWriteError(output.WriteError(), FailureReport::kExitStatus);
  return status;
}

}  // namespace

std::optional<int> RunCommandLine(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  switch (command.action) {
    case Action::kUsageError:
      return ReportUsageError(command.message);
    case Action::kHelp:
      return PrintText(UsageText());
    case Action::kVersion:
      return PrintText(VersionText());
    default:
      break;
  }
  for (const std::string& directory : command.directories) {
    if (const int error = ChangeDirectory(directory); error != 0) {
      WriteProgramMessage("cannot change to directory " + Quoted(directory) + ": " +
                          std::strerror(error));
      return kUsageStatus;
    }
  }
  if (command.action == Action::kServe) return RunServeCommand(command);
  if (command.action == Action::kCheck) return RunCheck(command);
  if (command.action == Action::kDiff) return RunDiff(command);
  if (command.json || command.action == Action::kNumbers || command.action == Action::kCities) {
    return RunQuestion(command);
  }
  if (command.action == Action::kSearch || command.action == Action::kList)
    return RunLookup(command);
  return std::nullopt;
}

}  // namespace voradial
