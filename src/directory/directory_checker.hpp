// The checks of the directory's lines: what the search and the listing make of each line
// as the line reader delivers it, against what the line seems to say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "directory/check_finding.hpp"
#include "directory/finding_list.hpp"
#include "directory/pair_answer.hpp"
#include "directory/raw_line_scanner.hpp"

namespace voradial {

// The search's answers for the file checked, as its index knows them.
class SearchAnswers {
 public:
  virtual ~SearchAnswers() = default;
  // The answer for an area code and an exchange of three digits each, given as one number
  // (area code * 1000 + exchange).
  virtual PairAnswer OfPair(std::uint32_t pair) const = 0;
  // Whether a search for some area code and exchange of three code characters stops on a
  // line numbered from first to last (as the line reader numbers them).
  virtual bool AnyOnLines(std::uint32_t first, std::uint32_t last) const = 0;
};

// How much the program reads of a file.
struct DirectoryCounts {
  std::uint32_t lines = 0;  // of the whole file, as an editor counts them
  std::uint64_t area_codes = 0;
  std::uint64_t cities = 0;
  std::uint64_t exchanges = 0;  // words of three digits on the exchange lines
};

// Takes the lines of one file in order (as a sink of RawLineScanner), then, given the
// search's answers for the same lines, gives the findings. Memory grows with the area
// codes and the exchanges listed under them, and with the findings kept.
class DirectoryChecker : public RawLineScanner::Sink {
 public:
  // Keeps at most limit findings of each code (the first ones in the file), counting all.
  explicit DirectoryChecker(std::size_t limit_per_code);
  ~DirectoryChecker() override;

  void TakeLine(const ScannedLine& line) override;
  void DroppedNuls(LinePlace first, std::uint64_t count) override;

  // After the last line: the findings, those of the line level that the scanner saw
  // included, with the messages that quote the search's answers.
  FindingList Finish(const RawLineScanner& scanner, const SearchAnswers& answers);
  // What the program reads (complete after Finish).
  const DirectoryCounts& Counts() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace voradial
