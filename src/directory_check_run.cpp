#include "directory_check_run.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <future>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <utility>

#include "app/directory_check.hpp"
#include "app/directory_diff.hpp"
#include "app/directory_file_name.hpp"
#include "app/json_report_writer.hpp"
#include "app/text_report_writer.hpp"
#include "directory/raw_line_scanner.hpp"
#include "platform/block_output.hpp"
#include "platform/file_failure_message.hpp"
#include "platform/glyphs.hpp"
#include "platform/input_file.hpp"
#include "platform/locale_charset.hpp"
#include "platform/program_message.hpp"
#include "platform/write_all.hpp"
#include "runtime/byte_kernels.hpp"
#include "runtime/error_table.hpp"
#include "runtime/line_reader.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {

namespace {

constexpr int kFindingsStatus = 1;
constexpr int kUnreadableStatus = 255;
constexpr CallSite kDiffRead{0x3040};

void WriteError(const std::string& message) { WriteProgramMessage(message); }

std::string FileProblem(const std::string& name, int host_error) {
  return FileFailureMessage(name, host_error);
}

// Standard output in blocks, standard error at once, and the writer of the form asked for.
class ReportOutput {
 public:
  explicit ReportOutput(bool json) : glyphs_(json || LocaleIsUtf8()) {
    const OutputBytes out = [this](std::string_view bytes) { out_.Add(bytes); };
    const ShowDirectoryBytes show = [this](std::string& to, std::string_view bytes) {
      // The printable ASCII codes are their own glyphs, appended a run at a time.
      std::size_t at = 0;
      while (at < bytes.size()) {
        const std::size_t run = at + PrintableRunLength(bytes.substr(at));
        to.append(bytes.data() + at, run - at);
        if (run == bytes.size()) break;
        to += glyphs_.Of(static_cast<std::uint8_t>(bytes[run]));
        at = run + 1;
      }
    };
    if (json) {
      writer_ = std::make_unique<JsonReportWriter>(out, show);
    } else {
      writer_ = std::make_unique<TextReportWriter>(
          out,
          [this](std::string_view bytes) {
            out_.Flush();  // what came before it shows first
            WriteAll(STDERR_FILENO, bytes);
          },
          show);
    }
  }
  ReportWriter& Writer() { return *writer_; }
  // False when standard output refused the bytes (with the message written).
  bool Finish() {
    if (out_.Flush()) return true;
    ReportWriteError(out_.WriteError(), 0);
    return false;
  }
  void Flush() { out_.Flush(); }

 private:
  Glyphs glyphs_;
  BlockOutput out_;
  std::unique_ptr<ReportWriter> writer_;
};

// The index of the search's answers for one file, read as the line reader reads it, or
// the message saying why it cannot be read.
struct LoadedIndex {
  DirectoryIndex index;
  std::string problem;  // empty when the file was read
};
LoadedIndex LoadIndex(const std::string& name) {
  LoadedIndex loaded;
  OpenedInput input = OpenInputFile(name);
  if (!input.file) {
    loaded.problem = FileProblem(name, input.error);
    return loaded;
  }
  try {
    LineReader reader(*input.file);
    DirectoryIndex::Builder builder;
    while (!reader.AtEnd(kDiffRead)) {
      // The reader numbers its lines as the index does: the index need not count again.
      const std::string_view line = reader.ReadLine(kDiffRead);
      builder.TakeLine(line, reader.LineNumber());
    }
    loaded.index = std::move(builder).Finish();
  } catch (const RunTimeFailure& failure) {
    loaded.problem = input.file->LastError() != 0 ? FileProblem(name, input.file->LastError())
                                                  : FileFailureMessage(name, failure);
  }
  return loaded;
}

// The indexes of the two files, each read on a thread of its own where it can be: both
// at once, unless both are standard input, which is read for the old one first.
std::pair<LoadedIndex, LoadedIndex> LoadBoth(const std::string& old_name,
                                             const std::string& new_name) {
  if (old_name != kStandardInputName || new_name != kStandardInputName) {
    std::future<LoadedIndex> new_load;
    try {
      new_load = std::async(std::launch::async, LoadIndex, new_name);
    } catch (const std::system_error&) {
      // No thread to be had: one after the other.
    }
    if (new_load.valid()) {
      LoadedIndex old_index = LoadIndex(old_name);
      return {std::move(old_index), new_load.get()};
    }
  }
  LoadedIndex old_index = LoadIndex(old_name);
  return {std::move(old_index), LoadIndex(new_name)};
}

}  // namespace

int RunCheck(const CommandLine& command) {
  std::vector<std::string> files = command.check_files;
  if (files.empty()) files.emplace_back(kDirectoryFileName);
  ReportOutput output(command.json);
  int status = 0;
  try {
    for (const std::string& name : files) {
      OpenedInput input = OpenInputFile(name);
      if (!input.file) {
        output.Flush();
        WriteError(FileProblem(name, input.error));
        status = kUnreadableStatus;
        continue;
      }
      try {
        if (CheckDirectoryFile(*input.file, input.name, command.max_findings, output.Writer()) &&
            status == 0) {
          status = kFindingsStatus;
        }
      } catch (const RunTimeFailure&) {
        output.Flush();
        WriteError(FileProblem(name, input.file->LastError()));
        status = kUnreadableStatus;
      }
    }
  } catch (const std::bad_alloc&) {
    output.Flush();
    WriteError(std::string(ErrorMessage(error::kOutOfMemory)));
    return kUnreadableStatus;
  }
  if (!output.Finish()) return kUnreadableStatus;
  return status;
}

int RunDiff(const CommandLine& command) {
  try {
    if (NameTheSameFile(command.diff_old, command.diff_new)) {
      // One file named twice (a pipe, a terminal, a file): read once, it differs in nothing.
      const LoadedIndex once = LoadIndex(command.diff_old);
      if (!once.problem.empty()) {
        WriteError(once.problem);
        return kUnreadableStatus;
      }
      ReportOutput output(command.json);
      DiffDirectories(once.index, once.index, output.Writer());
      return output.Finish() ? 0 : kUnreadableStatus;
    }
    const auto [old_index, new_index] = LoadBoth(command.diff_old, command.diff_new);
    // The first file that cannot be read is named, as when they are read in turn.
    for (const LoadedIndex* loaded : {&old_index, &new_index}) {
      if (!loaded->problem.empty()) {
        WriteError(loaded->problem);
        return kUnreadableStatus;
      }
    }
    ReportOutput output(command.json);
    const DiffCounts counts = DiffDirectories(old_index.index, new_index.index, output.Writer());
    if (!output.Finish()) return kUnreadableStatus;
    return counts.added + counts.removed + counts.changed == 0 ? 0 : kFindingsStatus;
  } catch (const std::bad_alloc&) {
    WriteError(std::string(ErrorMessage(error::kOutOfMemory)));
    return kUnreadableStatus;
  }
}

}  // namespace voradial
