// Where every question hands its answers: a method for each kind of record, each doing
// nothing unless a printer (or a test, or a front) wants that record. Whoever asks the
// question calls Begin before it and End after it (also when it answers nothing or
// fails); a printer writes each record in its own output form.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "app/answer_records.hpp"
#include "app/command_line.hpp"
#include "directory/check_finding.hpp"

namespace voradial {

class AnswerSink {
 public:
  virtual ~AnswerSink() = default;

  // Before the question's first record: which question it is, for a form whose columns
  // or header depend on it.
  virtual void Begin(Action /*question*/) {}
  // --search: the search's answer for the pair asked.
  virtual void Answer(const PairAnswer&) {}
  // --list: one city line, then the number of them.
  virtual void CityLine(const ListedCityRecord&) {}
  virtual void CityTotal(std::uint64_t /*cities*/) {}
  // --numbers: one line of a call log answered, then the tally of them.
  virtual void Number(const NumberRecord&) {}
  // The same for lines answered together, in order: a printer may look ahead of the one
  // it writes (at most NumbersQuestion::kBatch of them, valid for the call).
  virtual void Numbers(std::span<const NumberRecord> records) {
    for (const NumberRecord& record : records) Number(record);
  }
  virtual void NumbersSummary(const NumbersTally&) {}
  // --city, --area: a city picked, with its exchanges.
  virtual void City(const CityRecord&) {}
  // --answers: one pair the search finds, with its answer, in the table of them all.
  virtual void AnswerRow(const PairAnswer&) {}
  // --check: a finding shown; after the last one shown of a code, how many more of it
  // there are; the file's summary.
  virtual void CheckFinding(std::string_view /*file*/, const Finding&) {}
  virtual void FindingsNotShown(std::string_view /*file*/, FindingCode, std::uint64_t /*count*/) {}
  virtual void FileSummary(const CheckSummary&) {}
  // --diff: a pair answered differently, then the counts.
  virtual void Difference(const DiffRecord&) {}
  virtual void DifferenceSummary(const DiffCounts&) {}
  virtual void End() {}
};

}  // namespace voradial
