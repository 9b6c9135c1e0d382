#include "app/directory_check.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "directory/directory_checker.hpp"
#include "directory/directory_index.hpp"
#include "directory/raw_line_scanner.hpp"
#include "runtime/byte_kernels.hpp"

namespace voradial {

namespace {

constexpr std::size_t kReadSize = 256 * 1024;
constexpr CallSite kCheckRead{0x3030};

// Every line goes to the checks and to the search's index, which numbers the lines as
// the line reader does, as --search shows them.
class CheckPass : public RawLineScanner::Sink {
 public:
  CheckPass(DirectoryIndex::Builder& index, DirectoryChecker& checker)
      : index_(index), checker_(checker) {}

  void TakeLine(const ScannedLine& line) override {
    index_.TakeLine(line.text, line.number);
    checker_.TakeLine(line);
  }
  void DroppedNuls(LinePlace first, std::uint64_t count) override {
    checker_.DroppedNuls(first, count);
  }

 private:
  DirectoryIndex::Builder& index_;
  DirectoryChecker& checker_;
};

// The search's answers as its index gives them.
class IndexAnswers : public SearchAnswers {
 public:
  explicit IndexAnswers(const DirectoryIndex& index) : index_(index) {}

  PairAnswer OfPair(std::uint32_t pair) const override {
    const std::array<char, 6> digits = PairDigits(pair);
    // The codes are this call's own: the answer keeps none of them.
    PairAnswer answer =
        index_.Find(std::string_view(digits.data(), 3), std::string_view(digits.data() + 3, 3));
    answer.area_code = answer.exchange = {};
    return answer;
  }
  bool AnyOnLines(std::uint32_t first, std::uint32_t last) const override {
    if (!lines_) {
      // Asked only about cities that may be empty: the lines are gathered the first time.
      lines_.emplace();
      index_.ForEachAnswer([this](std::string_view, std::string_view, const PairAnswer& answer) {
        lines_->push_back(answer.line);
      });
      std::sort(lines_->begin(), lines_->end());
    }
    const auto from = std::lower_bound(lines_->begin(), lines_->end(), first);
    return from != lines_->end() && *from <= last;
  }

 private:
  const DirectoryIndex& index_;
  mutable std::optional<std::vector<std::uint32_t>> lines_;
};

}  // namespace

bool CheckDirectoryFile(BlockFile& file, std::string_view name, std::size_t limit,
                        AnswerSink& sink) {
  RawLineScanner scanner;
  DirectoryChecker checker(limit);
  // One pass: every block read goes to the checks and to the index of the search's
  // answers (a second thread that built the index was slower on one core).
  DirectoryIndex::Builder builder;
  CheckPass pass(builder, checker);
  const auto block = std::make_unique_for_overwrite<char[]>(kReadSize);
  for (;;) {
    const std::size_t got = file.ReadBlock(block.get(), kReadSize, kCheckRead);
    if (got == 0) break;
    scanner.Feed(std::string_view(block.get(), got), pass);
  }
  scanner.End(pass);
  const DirectoryIndex index = std::move(builder).Finish();
  const IndexAnswers answers(index);
  const FindingList findings = checker.Finish(scanner, answers);

  const std::vector<const Finding*> shown = findings.InFileOrder();
  std::array<std::size_t, kFindingCodeCount> left{};  // of each code, still to come
  for (const Finding* finding : shown) ++left[static_cast<std::size_t>(finding->code)];
  for (const Finding* kept : shown) {
    const Finding& finding = *kept;
    sink.CheckFinding(name, finding);
    if (--left[static_cast<std::size_t>(finding.code)] == 0 &&
        findings.NotKept(finding.code) != 0) {
      sink.FindingsNotShown(name, finding.code, findings.NotKept(finding.code));
    }
  }
  // Codes of which none is shown (a limit of 0).
  for (std::size_t code = 0; code < kFindingCodeCount; ++code) {
    const auto finding_code = static_cast<FindingCode>(code);
    if (findings.Total(finding_code) != 0 &&
        findings.NotKept(finding_code) == findings.Total(finding_code)) {
      sink.FindingsNotShown(name, finding_code, findings.Total(finding_code));
    }
  }
  CheckSummary summary{name, findings.Total(Severity::kError), findings.Total(Severity::kWarning),
                       checker.Counts()};
  sink.FileSummary(summary);
  return summary.errors + summary.warnings != 0;
}

}  // namespace voradial
