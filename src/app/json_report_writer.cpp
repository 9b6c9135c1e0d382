/*
 * Builds each finding, difference or summary as one JSON object in line_ and hands it to out_ as a
 * whole line. The public methods add members through Text, Shown, Number and Answer, which all
 * rely on Member for the punctuation, and then call End. line_ is shared by all of them and has to
 * be empty when a new object starts.
 */
#include "app/json_report_writer.hpp"

#include <utility>

#include "app/json_text.hpp"

namespace voradial {

JsonReportWriter::JsonReportWriter(OutputBytes out, ShowDirectoryBytes show)
    : out_(std::move(out)), show_(std::move(show)) {}

void JsonReportWriter::Member(std::string_view name) {
  // An empty line_ means that no object is open, so the first member brings the brace and later
  // ones a comma: errors 2 then warnings 0 gives {"errors":2,"warnings":0.
  line_ += line_.empty() ? '{' : ',';
  AppendJsonString(line_, name);
  line_ += ':';
}

void JsonReportWriter::Text(std::string_view name, std::string_view text) {
  Member(name);
  AppendJsonString(line_, text);
}

void JsonReportWriter::Shown(std::string_view name, std::string_view directory_bytes) {
  // Emptied first, so nothing of the previous text can stay in front of this one.
  shown_.clear();
  show_(shown_, directory_bytes);
  Text(name, shown_);
}

void JsonReportWriter::Number(std::string_view name, std::uint64_t number) {
  Member(name);
  line_ += std::to_string(number);
}

void JsonReportWriter::End() {
  line_ += "}\n";
  out_(line_);
  // Without this the next object would start with a comma, since Member takes a filled line_ for
  // an open object.
  line_.clear();
}

void JsonReportWriter::WriteFinding(std::string_view file, const Finding& finding) {
  const FindingKind& kind = KindOfFinding(finding.code);
  Text("type", "finding");
  Text("file", file);
  Number("line", finding.start.line);
  Number("column", finding.start.column);
  Number("end_line", finding.end.line);
  Number("end_column", finding.end.column);
  Text("severity", SeverityName(kind.severity));
  Text("code", kind.name);
  Shown("message", FindingMessage(finding));
  End();
}

void JsonReportWriter::WriteMore(std::string_view file, FindingCode code, std::uint64_t count) {
  Text("type", "more");
  Text("file", file);
  Text("code", KindOfFinding(code).name);
  Number("count", count);
  End();
}

void JsonReportWriter::WriteCheckSummary(const CheckSummary& summary) {
  Text("type", "summary");
  Text("file", summary.file);
  Number("errors", summary.errors);
  Number("warnings", summary.warnings);
  Number("lines", summary.counts.lines);
  Number("area_codes", summary.counts.area_codes);
  Number("cities", summary.counts.cities);
  Number("exchanges", summary.counts.exchanges);
  End();
}

// Writes a nested object with the same helpers. The outer line is set aside so that Member sees an
// empty line_ and opens a new brace; the finished inner object is then appended to the outer line,
// which goes back into line_.
void JsonReportWriter::Answer(std::string_view name, const std::optional<DiffAnswer>& answer) {
  Member(name);
  if (!answer) {
    line_ += "null";
    return;
  }
  std::string outer = std::move(line_);
  // A moved-from string may hold anything, and Member needs it empty.
  line_.clear();
  Shown("city", answer->city);
  Shown("area_entry", answer->area_entry);
  Number("line", answer->line);
  line_ += '}';
  outer += line_;
  line_ = std::move(outer);
}

void JsonReportWriter::WriteDifference(const DiffRecord& record) {
  Text("type", record.kind == DiffKind::kAdded     ? "added"
               : record.kind == DiffKind::kRemoved ? "removed"
                                                   : "changed");
  Text("area_code", record.area_code);
  Text("exchange", record.exchange);
  // Both members are written whatever the kind; a side without an answer is null.
  Answer("old", record.old_answer);
  Answer("new", record.new_answer);
  End();
}

void JsonReportWriter::WriteDiffSummary(const DiffCounts& counts) {
  Text("type", "summary");
  Number("added", counts.added);
  Number("removed", counts.removed);
  Number("changed", counts.changed);
  End();
}

}  // namespace voradial
