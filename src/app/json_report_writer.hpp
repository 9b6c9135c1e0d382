// The check's findings and the comparison's differences as JSON Lines on standard output:
// one object a line, each with its "type", the summaries included.
#pragma once

#include "app/check_report.hpp"

namespace voradial {

class JsonReportWriter : public ReportWriter {
 public:
  // out: standard output; show: the directory's bytes as UTF-8 glyphs.
  JsonReportWriter(OutputBytes out, ShowDirectoryBytes show);

  void WriteFinding(std::string_view file, const Finding& finding) override;
  void WriteMore(std::string_view file, FindingCode code, std::uint64_t count) override;
  void WriteCheckSummary(const CheckSummary& summary) override;
  void WriteDifference(const DiffRecord& record) override;
  void WriteDiffSummary(const DiffCounts& counts) override;

 private:
  void Member(std::string_view name);
  void Text(std::string_view name, std::string_view text);
  void Shown(std::string_view name, std::string_view directory_bytes);
  void Number(std::string_view name, std::uint64_t number);
  void Answer(std::string_view name, const std::optional<DiffAnswer>& answer);
  void End();

  OutputBytes out_;
  ShowDirectoryBytes show_;
  std::string line_;
  std::string shown_;
};

}  // namespace voradial
