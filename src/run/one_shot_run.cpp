#include "run/one_shot_run.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/answers_question.hpp"
#include "app/cities_question.hpp"
#include "app/directory_check.hpp"
#include "app/directory_diff.hpp"
#include "app/directory_file_name.hpp"
#include "app/directory_index_load.hpp"
#include "app/exit_status.hpp"
#include "app/list_question.hpp"
#include "app/numbers_question.hpp"
#include "app/printers.hpp"
#include "app/search_question.hpp"
#include "platform/file_failure_message.hpp"
#include "platform/files.hpp"
#include "platform/glyphs.hpp"
#include "platform/input_file.hpp"
#include "platform/input_lines.hpp"
#include "platform/locale_charset.hpp"
#include "platform/program_message.hpp"
#include "platform/working_directory.hpp"
#include "run/descriptor_destination.hpp"
#include "run/diff_indexes.hpp"
#include "runtime/error_table.hpp"
#include "runtime/failure_report.hpp"
#include "runtime/quoted_text.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/runtime.hpp"
#include "runtime/silent_console.hpp"
#include "service/service_dispatch.hpp"

namespace voradial {

static_assert(ExitStatusOf(Outcome::kUsage) == kUsageStatus);
static_assert(ExitStatusOf(Outcome::kTrouble) == FailureReport::kExitStatus);

namespace {

constexpr CallSite kInputRead{0x3040};

// The glyph tables of the printers, made from the platform's glyphs.
class GlyphTables {
 public:
  explicit GlyphTables(bool utf8) : shown_(utf8), utf8_(true) {
    for (std::size_t code = 0; code < 256; ++code) {
      shown_table_[code] = shown_.Of(static_cast<std::uint8_t>(code));
      utf8_table_[code] = utf8_.Of(static_cast<std::uint8_t>(code));
    }
  }
  PrinterGlyphs Printer() const { return {shown_table_, utf8_table_}; }

 private:
  Glyphs shown_;
  Glyphs utf8_;
  GlyphTable shown_table_{};
  GlyphTable utf8_table_{};
};

// Standard error takes what it can: a failing write of a message is no reason to stop.
class Forgiving final : public BlockDestination {
 public:
  explicit Forgiving(BlockDestination& to) : to_(to) {}
  bool Write(std::string_view block, int& error) override {
    to_.Write(block, error);
    return true;
  }

 private:
  BlockDestination& to_;
};

// The one output of a run: the answers in blocks, the notes and the messages.
class RunOutput {
 public:
  explicit RunOutput(RunStreams& streams)
      : err_(streams.err), out_(streams.out), notes_(err_), glyphs_(streams.utf8) {}

  OutputBlocks& Out() { return out_; }
  OutputBlocks& Notes() { return notes_; }
  PrinterGlyphs Glyphs() const { return glyphs_.Printer(); }

  // "voradial: MESSAGE" on standard error, after the answers given so far.
  void Message(std::string_view message) {
    out_.FlushQuietly();
    notes_.Add("voradial: ");
    notes_.Add(message);
    notes_.Add('\n');
    notes_.FlushQuietly();
  }
  // The answers could not be written: nothing for a reader that went away.
  void WriteFailed(int error) {
    if (error == EPIPE) return;
    Message(std::string("write error") + (error != 0 ? ": " : "") +
            (error != 0 ? std::strerror(error) : ""));
  }

 private:
  Forgiving err_;
  OutputBlocks out_;
  OutputBlocks notes_;
  GlyphTables glyphs_;
};

// The name the directory file is shown by in messages: with the directories of -C that
// led to it, so that the user sees where it was looked for.
std::string ShownDirectoryFile(const CommandLine& command) {
  std::string path;
  for (const std::string& directory : command.directories) {
    if (directory.starts_with('/')) {
      path = directory;
    } else if (!directory.empty()) {
      if (!path.empty() && !path.ends_with('/')) path += '/';
      path += directory;
    }
  }
  if (path.empty() || path == ".") return kDirectoryFileName;
  if (!path.ends_with('/')) path += '/';
  return path + kDirectoryFileName;
}

// Closes what OpenInputLines opened on every way out.
struct InputLinesCloser {
  int fd;
  ~InputLinesCloser() { CloseInputLines(fd); }
};

// Every line of one input of --numbers; false, with a message naming it, when it cannot
// be read.
bool AnswerInput(const std::string& name, NumbersQuestion& question, RunOutput& output) {
  const int fd = OpenInputLines(name);
  if (fd < 0) {
    output.Message(FileFailureMessage(name, errno));
    return false;
  }
  const InputLinesCloser closer{fd};
  InputLines lines(fd, [&output] { output.Out().Flush(); });
  std::array<std::string_view, NumbersQuestion::kBatch> batch;
  while (const std::size_t count = lines.NextLines(batch)) {
    question.TakeLines(std::span(batch).first(count));
  }
  if (lines.Error() != 0) {
    output.Message(FileFailureMessage(name, lines.Error()));
    return false;
  }
  return true;
}

Outcome AskCheck(const CommandLine& command, AnswerSink& sink, RunOutput& output) {
  std::vector<std::string> files = command.check_files;
  if (files.empty()) files.emplace_back(kDirectoryFileName);
  Outcome outcome = Outcome::kDone;
  for (const std::string& name : files) {
    OpenedInput input = OpenInputFile(name);
    if (!input.file) {
      // The directory file, looked for under -C, is named as it was looked for.
      const bool directory_file = command.check_files.empty();
      output.Message(
          FileFailureMessage(directory_file ? ShownDirectoryFile(command) : name, input.error));
      outcome = Outcome::kTrouble;
      continue;
    }
    try {
      if (CheckDirectoryFile(*input.file, input.name, command.max_findings, sink)) {
        outcome = Worse(outcome, Outcome::kNegative);
      }
    } catch (const RunTimeFailure& failure) {
      output.Message(input.file->LastError() != 0
                         ? FileFailureMessage(name, input.file->LastError())
                         : FileFailureMessage(name, failure));
      outcome = Outcome::kTrouble;
    }
  }
  return outcome;
}

Outcome AskDiff(const CommandLine& command, AnswerSink& sink, RunOutput& output) {
  if (NameTheSameFile(command.diff_old, command.diff_new)) {
    // One file named twice (a pipe, a terminal, a file): read once, it differs in nothing.
    const LoadedIndex once = LoadIndex(command.diff_old, kInputRead);
    if (!once.problem.empty()) {
      output.Message(once.problem);
      return Outcome::kTrouble;
    }
    DiffDirectories(once.index, once.index, sink);
    return Outcome::kDone;
  }
  const auto [old_index, new_index] =
      LoadBothIndexes(command.diff_old, command.diff_new, kInputRead);
  // The first file that cannot be read is named, as when they are read in turn.
  for (const LoadedIndex* loaded : {&old_index, &new_index}) {
    if (!loaded->problem.empty()) {
      output.Message(loaded->problem);
      return Outcome::kTrouble;
    }
  }
  const DiffCounts counts = DiffDirectories(old_index.index, new_index.index, sink);
  return counts.added + counts.removed + counts.changed == 0 ? Outcome::kDone : Outcome::kNegative;
}

// The question of the command line, its records handed to sink.
Outcome Ask(const CommandLine& command, AnswerSink& sink, RunOutput& output) {
  SilentConsole console;
  HostFiles files;
  switch (command.action) {
    case Action::kSearch: {
      Runtime runtime(console, files);
      return AskSearch(runtime, command.area_code, command.exchange, sink) ? Outcome::kDone
                                                                           : Outcome::kNegative;
    }
    case Action::kList: {
      Runtime runtime(console, files);
      AskList(runtime, sink);
      return Outcome::kDone;
    }
    case Action::kCity:
    case Action::kArea: {
      const CitySelection selection =
          command.action == Action::kArea
              ? CitySelection{CitySelection::By::kAreaCode, command.question_text}
              : CitiesNamed(CodesOfTypedText(command.question_text, LocaleIsUtf8()));
      return AnswerCities(files, selection, sink) > 0 ? Outcome::kDone : Outcome::kNegative;
    }
    case Action::kNumbers: {
      output.Out().SetBlockSize(kLargeAnswersBlockSize);
      // A line too long to be read leaves the numbers the search answers before it
      // answered, and the others unanswered for that reason.
      std::optional<RunTimeFailure> cut;
      const DirectoryIndex index = LoadDirectoryIndexUpToLongLine(files, cut);
      const std::string unanswered =
          cut ? FileFailureMessage(ShownDirectoryFile(command), *cut) : std::string();
      if (cut) output.Message(unanswered);
      NumbersQuestion question(index, sink, unanswered);
      Outcome outcome = cut ? Outcome::kTrouble : Outcome::kDone;
      const std::vector<std::string> standard_input = {kStandardInputName};
      for (const std::string& name :
           command.number_files.empty() ? standard_input : command.number_files) {
        if (!AnswerInput(name, question, output)) outcome = Outcome::kTrouble;
      }
      question.Finish();
      return outcome;
    }
    case Action::kAnswers: {
      output.Out().SetBlockSize(kLargeAnswersBlockSize);
      // A line too long to be read leaves the pairs the search finds before it, and a
      // message that the table ends there.
      std::optional<RunTimeFailure> cut;
      AnswerEveryPair(LoadDirectoryIndexUpToLongLine(files, cut), sink);
      if (!cut) return Outcome::kDone;
      output.Message(FileFailureMessage(ShownDirectoryFile(command), *cut));
      return Outcome::kTrouble;
    }
    case Action::kCheck:
      return AskCheck(command, sink, output);
    case Action::kDiff:
      return AskDiff(command, sink, output);
    default:
      return Outcome::kDone;
  }
}

// Asks the question with the printer of the form, through the one catch of every way it
// can fail.
Outcome RunQuestion(const CommandLine& command, RunOutput& output) {
  try {
    const std::unique_ptr<AnswerSink> printer =
        MakePrinter(command.form, output.Out(), output.Notes(), output.Glyphs(), command.header);
    printer->Begin(command.action);
    Outcome outcome = Outcome::kDone;
    try {
      outcome = Ask(command, *printer, output);
    } catch (const RunTimeFailure& failure) {
      printer->End();
      output.Message(FileFailureMessage(ShownDirectoryFile(command), failure));
      return Outcome::kTrouble;
    }
    printer->End();
    output.Out().Flush();
    return outcome;
  } catch (const OutputRefused& refused) {
    output.WriteFailed(refused.error);
    return Outcome::kTrouble;
  } catch (const std::bad_alloc&) {
    output.Out().FlushQuietly();
    output.Message(ErrorMessage(error::kOutOfMemory));
    return Outcome::kTrouble;
  }
}

// What --help and --version print.
Outcome PrintText(std::string_view text, RunOutput& output) {
  try {
    output.Out().Add(text);
    output.Out().Flush();
    return Outcome::kDone;
  } catch (const OutputRefused& refused) {
    output.WriteFailed(refused.error);
    return Outcome::kTrouble;
  }
}

}  // namespace

std::optional<int> RunCommandLine(const CommandLine& command, RunStreams& streams) {
  RunOutput output(streams);
  switch (command.action) {
    case Action::kUsageError:
      output.Message(command.message);
      output.Notes().Add("Try 'voradial --help' for more information.\n");
      output.Notes().FlushQuietly();
      return ExitStatusOf(Outcome::kUsage);
    case Action::kHelp:
      return ExitStatusOf(PrintText(UsageText(), output));
    case Action::kVersion:
      return ExitStatusOf(PrintText(VersionText(), output));
    default:
      break;
  }
  for (const std::string& directory : command.directories) {
    if (const int error = ChangeDirectory(directory); error != 0) {
      output.Message("cannot change to directory " + Quoted(directory) + ": " +
                     std::strerror(error));
      return ExitStatusOf(Outcome::kUsage);
    }
  }
  if (command.action == Action::kScreen) return std::nullopt;
  if (command.action == Action::kServe) return RunServeCommand(command);
  return ExitStatusOf(RunQuestion(command, output));
}

std::optional<int> RunCommandLine(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  DescriptorDestination out(STDOUT_FILENO);
  DescriptorDestination err(STDERR_FILENO);
  RunStreams streams{out, err, LocaleIsUtf8()};
  return RunCommandLine(command, streams);
}

}  // namespace voradial
