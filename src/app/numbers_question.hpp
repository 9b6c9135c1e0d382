// --numbers: the lines of call logs, each answered from the index of the search's
// answers as `--search AREA EXCHANGE` answers the number's area code and exchange.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "app/answer_sink.hpp"
#include "app/phone_number.hpp"
#include "directory/directory_index.hpp"

namespace voradial {

class NumbersQuestion {
 public:
  // unanswered: empty when the index holds every answer of the directory; else the index
  // holds those of its lines before one it cannot be read past (LoadDirectoryIndex
  // UpToLongLine), and a number it does not find is unanswered, for this reason.
  NumbersQuestion(const DirectoryIndex& index, AnswerSink& sink, std::string_view unanswered = {})
      : index_(index), sink_(sink), unanswered_(unanswered) {}

  // One line of a call log, without its line end (a carriage return before the line
  // feed is taken off here). Blank lines are passed over; a line longer than
  // kLongestNumberLine bytes is answered by its first kLongestNumberLine bytes, so a
  // reader may give no more of it than that and one byte. Allocates nothing.
  void TakeLine(std::string_view line) { TakeLines(std::span<const std::string_view>(&line, 1)); }
  // Lines in order, at most kBatch at a time: all are looked up before any is written,
  // so that the look-ups, each far apart in memory, overlap.
  static constexpr std::size_t kBatch = 32;
  void TakeLines(std::span<const std::string_view> lines);
  // After the last line: the summary.
  void Finish() { sink_.NumbersSummary(summary_); }

  const NumbersTally& Summary() const { return summary_; }

 private:
  const DirectoryIndex& index_;
  AnswerSink& sink_;
  std::string_view unanswered_;
  NumbersTally summary_;
  // A batch's numbers and records, kept from one batch to the next: every field is set
  // for each line.
  std::array<PhoneNumber, kBatch> numbers_;
  std::array<NumberRecord, kBatch> records_;
};

}  // namespace voradial
