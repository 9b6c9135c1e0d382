/*
 * Answers one lookup on standard output, as JSON lines or plain text. RunQuestion sets up the
 * output first, then the runtime, and hands both to Answer, which picks the question by the
 * command's action and gives the exit status. Records go from the question to a writer, then into
 * OutputBlocks, which passes blocks on to BlockOutput. Failures of the run are caught in
 * RunQuestion, which finishes the output before the message, so that answers already given come
 * first.
 */
#include "question_runs.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "app/cities_question.hpp"
#include "app/directory_index_load.hpp"
#include "app/glyph_table.hpp"
#include "app/json_lines_writer.hpp"
#include "app/numbers_question.hpp"
#include "app/one_shot_lookup.hpp"
#include "app/output_blocks.hpp"
#include "app/plain_text_writer.hpp"
#include "platform/block_output.hpp"
#include "platform/file_failure_message.hpp"
#include "platform/files.hpp"
#include "platform/glyphs.hpp"
#include "platform/input_lines.hpp"
#include "platform/locale_charset.hpp"
#include "platform/program_message.hpp"
#include "runtime/error_table.hpp"
#include "runtime/failure_report.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/runtime.hpp"
#include "runtime/silent_console.hpp"

namespace voradial {

namespace {

constexpr int kNotFoundStatus = 1;
constexpr int kUnreadInputStatus = 1;

// The glyphs of one output form as the writers take them.
class GlyphsOfOutput {
 public:
  explicit GlyphsOfOutput(bool utf8) : glyphs_(utf8) {
    for (std::size_t code = 0; code < table_.size(); ++code) {
      table_[code] = glyphs_.Of(static_cast<std::uint8_t>(code));
    }
  }
  const GlyphTable& Table() const { return table_; }

 private:
  Glyphs glyphs_;
  GlyphTable table_{};
};

// Standard output in blocks, and the writer of the form asked for.
class QuestionOutput {
 public:
  // JSON takes the UTF-8 glyphs whatever the locale; plain text takes them only where the locale
  // is UTF-8.
  explicit QuestionOutput(bool json)
      : glyphs_(json || LocaleIsUtf8()),
        blocks_(BlockOutput::kBlockSize,
                [this](std::string_view block) {
                  // Flushing with every block lets blocks_.Flush() alone push the answers on,
                  // which the callback in AnswerInput relies on.
                  output_.Add(block);
                  output_.Flush();
                }),
        json_(blocks_, glyphs_.Table()),
        plain_(blocks_, glyphs_.Table()),
        writer_(json ? static_cast<RecordWriter&>(json_) : plain_) {}

  OutputBlocks& Blocks() { return blocks_; }
  JsonLinesWriter& Json() { return json_; }
  RecordWriter& Writer() { return writer_; }
  // Writes out what is left; false, with a message, when the output refused a block.
  bool Finish() {
    // The rest must move from blocks_ to output_ before output_ is flushed, or the last answers
    // would miss that flush and its error check.
    blocks_.Flush();
    if (output_.Flush()) return true;
    ReportWriteError(output_.WriteError(), 0);
    return false;
  }

 private:
  // The order of these members matters: the writers are built on blocks_ and the glyph table, and
  // writer_ refers to one of them. The callback in blocks_ holds this, so a copied or moved object
  // would still write through the old one.
  GlyphsOfOutput glyphs_;
  BlockOutput output_;
  OutputBlocks blocks_;
  JsonLinesWriter json_;
  PlainTextWriter plain_;
  RecordWriter& writer_;
};

// Every line of one input of --numbers; false, with a message naming it, when it cannot
// be read.
bool AnswerInput(const std::string& name, NumbersQuestion& question, OutputBlocks& blocks) {
  const int fd = OpenInputLines(name);
  if (fd < 0) {
    WriteProgramMessage(FileFailureMessage(name, errno));
    return false;
  }
  InputLines lines(fd, [&blocks] { blocks.Flush(); });
  std::array<std::string_view, NumbersQuestion::kBatch> batch;
  // A count of 0 ends the loop at the end of the input and on a read error alike; lines.Error()
  // tells them apart below. A batch may be partly filled, so with 5 lines read only the first 5
  // views are passed on.
  while (const std::size_t count = lines.NextLines(batch)) {
    question.TakeLines(std::span(batch).first(count));
  }
  CloseInputLines(fd);
  if (lines.Error() != 0) {
    WriteProgramMessage(FileFailureMessage(name, lines.Error()));
    return false;
  }
  return true;
}

int Answer(const CommandLine& command, Runtime& runtime, FileOpener& files,
           QuestionOutput& output) {
  switch (command.action) {
    case Action::kSearch: {
      const SearchAnswer found =
          SearchRecordOnce(runtime, command.area_code, command.exchange,
                           [&](const SearchRecord& record) { output.Json().Search(record); });
      return found == SearchAnswer::kFound ? 0 : kNotFoundStatus;
    }
    case Action::kList: {
      const std::uint64_t cities = ListRecordsOnce(
          runtime, [&](const ListedCityRecord& record) { output.Json().ListedCity(record); });
      // The total is known only once every record has been written, so it comes last; an empty
      // list still gives status 0.
      output.Json().ListTotal(cities);
      return 0;
    }
    case Action::kCities: {
      const CitySelection selection =
          command.cities_by_area ? CitySelection{CitySelection::By::kAreaCode, command.city_text}
                                 : CitiesNamed(CodesOfTypedText(command.city_text, LocaleIsUtf8()));
      return AnswerCities(files, selection, output.Writer()) > 0 ? 0 : kNotFoundStatus;
    }
    case Action::kNumbers: {
      // A line too long to be read leaves the numbers the search answers before it
      // answered, and the others unanswered for that reason.
      std::optional<RunTimeFailure> cut;
      const DirectoryIndex index = LoadDirectoryIndexUpToLongLine(runtime, cut);
      const std::string unanswered = cut ? FileFailureMessage(kDirectoryFileName, *cut) : "";
      if (cut) ReportFileFailure(kDirectoryFileName, *cut);
      NumbersQuestion question(index, output.Writer(), unanswered);
      // The cut directory's status outranks that of an unread input: with both, the result stays
      // FailureReport::kExitStatus and not 1.
      int status = cut ? FailureReport::kExitStatus : 0;
      if (command.number_files.empty()) {
        if (!AnswerInput("-", question, output.Blocks()) && !cut) status = kUnreadInputStatus;
      }
      // An input that cannot be read does not stop the ones after it.
      for (const std::string& name : command.number_files) {
        if (!AnswerInput(name, question, output.Blocks()) && !cut) status = kUnreadInputStatus;
      }
      question.Finish();
      return status;
    }
    default:
      return 0;
  }
}

}  // namespace

int RunQuestion(const CommandLine& command) {
  // Declared outside the try block so that the handlers can still finish it.
  QuestionOutput output(command.json);
  int status = 0;
  try {
    SilentConsole console;
    HostFiles files;
    Runtime runtime(console, files);
    status = Answer(command, runtime, files, output);
  } catch (const RunTimeFailure& failure) {
    // The result is ignored here, as the status returned is that of the failure either way.
    output.Finish();
    return ReportFileFailure(kDirectoryFileName, failure);
  } catch (const std::bad_alloc&) {
    output.Finish();
    WriteProgramMessage(ErrorMessage(error::kOutOfMemory));
    return FailureReport::kExitStatus;
  }
  // A refused write replaces even the status of a successful lookup.
  if (!output.Finish()) return FailureReport::kExitStatus;
  return status;
}

}  // namespace voradial
