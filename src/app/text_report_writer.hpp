// The check's findings as a compiler gives its diagnostics, FILE:LINE:COLUMN: SEVERITY:
// MESSAGE [CODE], and the comparison's differences as lines of + (added), - (removed)
// and ~ (changed); the summaries go to standard error.
#pragma once

#include "app/check_report.hpp"

namespace voradial {

class TextReportWriter : public ReportWriter {
 public:
  // out: standard output; err: standard error; show: the directory's bytes as shown.
  TextReportWriter(OutputBytes out, OutputBytes err, ShowDirectoryBytes show);

  void WriteFinding(std::string_view file, const Finding& finding) override;
  void WriteMore(std::string_view file, FindingCode code, std::uint64_t count) override;
  void WriteCheckSummary(const CheckSummary& summary) override;
  void WriteDifference(const DiffRecord& record) override;
  void WriteDiffSummary(const DiffCounts& counts) override;

 private:
  void AppendAnswer(const DiffAnswer& answer);

  OutputBytes out_;
  OutputBytes err_;
  ShowDirectoryBytes show_;
  std::string line_;
  std::string message_;  // of the finding being written
};

}  // namespace voradial
