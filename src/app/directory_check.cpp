#include "app/directory_check.hpp"

#include <memory>

#include "directory/directory_checker.hpp"
#include "directory/directory_index.hpp"
#include "directory/raw_line_scanner.hpp"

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
  void DroppedNul(LinePlace place) override { checker_.DroppedNul(place); }

 private:
  DirectoryIndex::Builder& index_;
  DirectoryChecker& checker_;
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
  const FindingList findings = checker.Finish(scanner, [&index](std::uint32_t pair) {
    char text[6];
    for (int digit = 5; digit >= 0; --digit, pair /= 10)
      text[digit] = static_cast<char>('0' + pair % 10);
    // The codes are this call's own: the answer keeps none of them.
    PairAnswer answer = index.Find(std::string_view(text, 3), std::string_view(text + 3, 3));
    answer.area_code = answer.exchange = {};
    return answer;
  });

  const std::vector<Finding> shown = findings.InFileOrder();
  std::array<std::size_t, kFindingCodeCount> left{};  // of each code, still to come
  for (const Finding& finding : shown) ++left[static_cast<std::size_t>(finding.code)];
  for (const Finding& finding : shown) {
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
