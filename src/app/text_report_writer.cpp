/*
 * Builds each finding or difference as one whole line and hands it to out_ in a single call, while
 * the summaries go to err_. line_ and message_ are kept between calls, so each method that uses
 * them resets them first; AppendAnswer only adds to the line already begun. File names have their
 * controls escaped, and the directory's names pass through show_.
 */
#include "app/text_report_writer.hpp"

#include <utility>

#include "runtime/quoted_text.hpp"

namespace voradial {

namespace {

// Zero takes the plural: 0 gives "0 errors", 1 gives "1 error", 1200 gives "1,200 errors".
std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return GroupedNumber(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

TextReportWriter::TextReportWriter(OutputBytes out, OutputBytes err, ShowDirectoryBytes show)
    : out_(std::move(out)), err_(std::move(err)), show_(std::move(show)) {}

void TextReportWriter::WriteFinding(std::string_view file, const Finding& finding) {
  const FindingKind& kind = KindOfFinding(finding.code);
  line_.assign(WithControlsEscaped(file));
  line_ +=
      ':' + std::to_string(finding.start.line) + ':' + std::to_string(finding.start.column) + ": ";
  line_ += SeverityName(kind.severity);
  line_ += ": ";
  // The message is built apart from the line because it holds raw directory bytes, and only these
  // are to go through show_.
  message_.clear();
  AppendFindingMessage(message_, finding);
  show_(line_, message_);
  line_ += " [";
  line_ += kind.name;
  line_ += "]\n";
  out_(line_);
}

void TextReportWriter::WriteMore(std::string_view file, FindingCode code, std::uint64_t count) {
  line_.assign(WithControlsEscaped(file));
  line_ += ": note: and " + GroupedNumber(count) + " more [";
  line_ += KindOfFinding(code).name;
  line_ += "]\n";
  out_(line_);
}

void TextReportWriter::WriteCheckSummary(const CheckSummary& summary) {
  line_.assign(WithControlsEscaped(summary.file));
  line_ += ": " + Counted(summary.errors, "error", "errors") + ", " +
           Counted(summary.warnings, "warning", "warnings") + " in " +
           Counted(summary.counts.lines, "line", "lines") + " (" +
           Counted(summary.counts.area_codes, "area code", "area codes") + ", " +
           Counted(summary.counts.cities, "city", "cities") + ", " +
           Counted(summary.counts.exchanges, "exchange", "exchanges") + ")\n";
  err_(line_);
}

void TextReportWriter::AppendAnswer(const DiffAnswer& answer) {
  show_(line_, answer.city);
  line_ += " (";
  show_(line_, answer.area_entry);
  line_ += ')';
}

void TextReportWriter::WriteDifference(const DiffRecord& record) {
  line_.clear();
  line_ += record.kind == DiffKind::kAdded ? '+' : record.kind == DiffKind::kRemoved ? '-' : '~';
  line_ += ' ';
  line_ += record.area_code;
  line_ += '-';
  line_ += record.exchange;
  line_ += ' ';
  // The kind decides which answers are read: the new one when added, the old one when removed,
  // both when changed. The record must hold those, as they are dereferenced unchecked. A change
  // reads "~ 201-555 OLD (AREA) -> NEW (AREA)".
  if (record.kind == DiffKind::kAdded) {
    AppendAnswer(*record.new_answer);
  } else {
    AppendAnswer(*record.old_answer);
    if (record.kind == DiffKind::kChanged) {
      line_ += " -> ";
      AppendAnswer(*record.new_answer);
    }
  }
  line_ += '\n';
  out_(line_);
}

void TextReportWriter::WriteDiffSummary(const DiffCounts& counts) {
  err_(GroupedNumber(counts.added) + " added, " + GroupedNumber(counts.removed) + " removed, " +
       GroupedNumber(counts.changed) + " changed\n");
}

}  // namespace voradial
