// Fuzzes the directory check: for any directory file (lines of every kind and every line
// end, or bytes as they come) read in pieces of any size, the scanner hands the checks
// exactly the lines, and the line numbers, that the line reader gives the program, up to
// the first line too long for it; and the findings come in file order, each within the
// file's lines, with a message made from its code's format, and never more shown than
// counted; and the whole check, with the search's index, shows or counts every finding
// once, as its summary counts them.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/answer_sink.hpp"
#include "app/directory_check.hpp"
#include "directory/directory_checker.hpp"
#include "directory/raw_line_scanner.hpp"
#include "fuzz_check.hpp"
#include "fuzz_line_end.hpp"
#include "runtime/line_reader.hpp"
#include "runtime/run_time_failure.hpp"
#include "scripted/bytes_file.hpp"

namespace voradial {
namespace {

constexpr CallSite kTestPlace{0x0001};

std::string BuiltDirectory(FuzzedDataProvider& data) {
  static constexpr const char* kLines[] = {"#201 NJ",
                                           "#2012 NJ",
                                           "#20",
                                           "*City",
                                           "*City",
                                           "*Route 200",
                                           "  200 216",
                                           "  200,216",
                                           "  200\t216",
                                           "  2x",
                                           "*201 Main",
                                           "\xef\xbb\xbf#201",
                                           "*Montr\xc3\xa9"
                                           "al",
                                           "  20\x7f"
                                           "0",
                                           "*C\t",
                                           ""};
  std::string file;
  const int lines = data.ConsumeIntegralInRange(0, 60);
  for (int count = 0; count < lines && data.remaining_bytes() > 0; ++count) {
    if (data.ConsumeIntegralInRange(0, 5) == 0) {
      file += data.ConsumeBytesAsString(data.ConsumeIntegralInRange<std::size_t>(0, 12));
    } else {
      file += kLines[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kLines) - 1)];
    }
    file += FuzzedLineEnd(data);
  }
  return file;
}

// The lines and numbers the scanner gives.
class KeptLines : public RawLineScanner::Sink {
 public:
  explicit KeptLines(DirectoryChecker& checker) : checker_(checker) {}
  void TakeLine(const ScannedLine& line) override {
    lines.emplace_back(line.text);
    numbers.push_back(line.number);
    checker_.TakeLine(line);
  }
  void DroppedNuls(LinePlace first, std::uint64_t count) override {
    checker_.DroppedNuls(first, count);
  }
  std::vector<std::string> lines;
  std::vector<std::uint32_t> numbers;

 private:
  DirectoryChecker& checker_;
};

// No search answers anything: the findings need only be well formed.
class NoAnswers : public SearchAnswers {
 public:
  PairAnswer OfPair(std::uint32_t) const override { return {}; }
  bool AnyOnLines(std::uint32_t, std::uint32_t) const override { return false; }
};

// What the whole check writes: the findings shown, the counts of those not shown, the
// summary.
class KeptReport : public AnswerSink {
 public:
  void CheckFinding(std::string_view, const Finding& finding) override { shown.push_back(finding); }
  void FindingsNotShown(std::string_view, FindingCode code, std::uint64_t count) override {
    Check(not_shown[static_cast<std::size_t>(code)] == 0);  // once for a code
    not_shown[static_cast<std::size_t>(code)] = count;
  }
  void FileSummary(const CheckSummary& written) override { summary = written; }
  std::vector<Finding> shown;
  std::array<std::uint64_t, kFindingCodeCount> not_shown{};
  CheckSummary summary;
};

void RunOne(FuzzedDataProvider& data) {
  const std::size_t piece = data.ConsumeIntegralInRange<std::size_t>(1, 70);
  const std::size_t limit = data.ConsumeIntegralInRange<std::size_t>(1, 5);
  const std::string file =
      data.ConsumeBool() ? BuiltDirectory(data) : data.ConsumeRemainingBytesAsString();

  // The model: the line reader's lines, up to a failure.
  std::vector<std::string> read;
  std::vector<std::uint32_t> read_numbers;
  bool refused = false;
  {
    testing::BytesFile bytes(file);
    LineReader reader(bytes);
    try {
      while (!reader.AtEnd(kTestPlace)) {
        read.emplace_back(reader.ReadLine(kTestPlace));
        read_numbers.push_back(reader.LineNumber());
      }
    } catch (const RunTimeFailure&) {
      refused = true;
    }
  }

  RawLineScanner scanner;
  DirectoryChecker checker(limit);
  KeptLines kept(checker);
  for (std::size_t at = 0; at < file.size(); at += piece) {
    scanner.Feed(std::string_view(file).substr(at, piece), kept);
  }
  scanner.End(kept);
  Check(kept.lines == read);
  Check(kept.numbers == read_numbers);
  Check(refused == scanner.OverLong().has_value());

  const FindingList findings = checker.Finish(scanner, NoAnswers());
  const std::vector<const Finding*> shown = findings.InFileOrder();
  std::array<std::uint64_t, kFindingCodeCount> of_code{};
  for (std::size_t at = 0; at < shown.size(); ++at) {
    const Finding& finding = *shown[at];
    if (at > 0) Check(!(finding.start < shown[at - 1]->start));
    Check(finding.start.line >= 1 && finding.start.line <= scanner.Lines());
    Check(!(finding.end < finding.start));
    Check(!FindingMessage(finding).empty());
    for (std::uint8_t argument = 0; argument < finding.argument_count; ++argument) {
      Check(finding.arguments[argument].kind != ArgumentKind::kSearching);
      Check(finding.arguments[argument].text.size() <= kKeptTextLength);
    }
    ++of_code[static_cast<std::size_t>(finding.code)];
  }
  for (std::size_t code = 0; code < kFindingCodeCount; ++code) {
    Check(of_code[code] <= limit);
    Check(of_code[code] <= findings.Total(static_cast<FindingCode>(code)));
  }

  // The whole check, with the search's own index for the answers (for one input in four:
  // it costs a thread and the index): every finding is shown or counted once, the answers
  // it quotes looked up.
  if (piece % 4 != 0) return;
  testing::BytesFile bytes(file, piece);
  KeptReport report;
  const bool found = CheckDirectoryFile(bytes, "f", limit, report);
  std::uint64_t errors = 0;
  std::uint64_t warnings = 0;
  std::array<std::uint64_t, kFindingCodeCount> shown_of_code{};
  for (const Finding& finding : report.shown) {
    ++shown_of_code[static_cast<std::size_t>(finding.code)];
    (KindOfFinding(finding.code).severity == Severity::kError ? errors : warnings) += 1;
    for (std::uint8_t argument = 0; argument < finding.argument_count; ++argument) {
      Check(finding.arguments[argument].kind != ArgumentKind::kSearching);
    }
  }
  for (std::size_t code = 0; code < kFindingCodeCount; ++code) {
    Check(shown_of_code[code] <= limit);
    (kFindingKinds[code].severity == Severity::kError ? errors : warnings) +=
        report.not_shown[code];
  }
  Check(errors == report.summary.errors && warnings == report.summary.warnings);
  Check(found == (errors + warnings != 0));
  Check(report.summary.counts.lines == scanner.Lines());
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  voradial::RunOne(data);
  return 0;
}
