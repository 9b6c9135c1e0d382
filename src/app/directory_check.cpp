#include "app/directory_check.hpp"

#include <functional>
#include <future>
#include <memory>
#include <system_error>

#include "app/block_relay.hpp"
#include "directory/directory_checker.hpp"
#include "directory/directory_index.hpp"
#include "directory/raw_line_scanner.hpp"

namespace voradial {

namespace {

constexpr std::size_t kReadSize = 256 * 1024;
constexpr CallSite kCheckRead{0x3030};

// The blocks lent to the thread that builds the index: a megabyte.
constexpr std::size_t kRelayedBlocks = 4;

// Every line goes to the checks, and, where the index is built in the same pass, to the
// search's index.
class CheckPass : public RawLineScanner::Sink {
 public:
  CheckPass(DirectoryIndex::Builder* index, DirectoryChecker& checker)
      : index_(index), checker_(checker) {}

  void TakeLine(const ScannedLine& line) override {
    if (index_ != nullptr) index_->TakeLine(line.text, line.number);
    checker_.TakeLine(line);
  }
  void DroppedNul(LinePlace place) override { checker_.DroppedNul(place); }

 private:
  DirectoryIndex::Builder* index_;
  DirectoryChecker& checker_;
};

// Every line goes to the search's index alone.
class IndexPass : public RawLineScanner::Sink {
 public:
  explicit IndexPass(DirectoryIndex::Builder& index) : index_(index) {}

  // The index numbers the lines as the line reader does, as --search shows them.
  void TakeLine(const ScannedLine& line) override { index_.TakeLine(line.text, line.number); }
  void DroppedNul(LinePlace) override {}

 private:
  DirectoryIndex::Builder& index_;
};

// The index of the blocks the relay lends, cut into lines as the checks cut them.
DirectoryIndex IndexOfRelayedBlocks(BlockRelay& relay) {
  try {
    RawLineScanner scanner;
    DirectoryIndex::Builder builder;
    IndexPass pass(builder);
    for (std::string_view block = relay.Next(); !block.empty(); block = relay.Next()) {
      scanner.Feed(block, pass);
    }
    scanner.End(pass);
    return std::move(builder).Finish();
  } catch (...) {
    relay.Stop();
    throw;
  }
}

// The index of the file, built on a thread of its own from the blocks that read_blocks
// gives the relay, or, where no thread can be had, by the checks' own pass. Reads the
// file through read_blocks(builder or null, relay or null).
template <typename ReadBlocks>
DirectoryIndex IndexAlongside(bool alongside, ReadBlocks&& read_blocks) {
  BlockRelay relay(kRelayedBlocks, kReadSize);
  std::future<DirectoryIndex> index;
  if (alongside) {
    try {
      index = std::async(std::launch::async, IndexOfRelayedBlocks, std::ref(relay));
    } catch (const std::system_error&) {
      // No thread to be had: the index is built in the checks' own pass.
    }
  }
  if (!index.valid()) {
    DirectoryIndex::Builder builder;
    read_blocks(&builder, nullptr);
    return std::move(builder).Finish();
  }
  try {
    read_blocks(nullptr, &relay);
  } catch (...) {
    relay.Stop();
    throw;  // the future waits for the thread
  }
  relay.End();
  return index.get();
}

}  // namespace

bool CheckDirectoryFile(BlockFile& file, std::string_view name, std::size_t limit,
                        ReportWriter& writer, CheckPlan plan) {
  RawLineScanner scanner;
  DirectoryChecker checker(limit);
  // The checks read the file; the index of the search's answers is built beside them.
  const DirectoryIndex index = IndexAlongside(
      plan.index_alongside, [&](DirectoryIndex::Builder* builder, BlockRelay* relay) {
        CheckPass pass(builder, checker);
        const auto block = std::make_unique_for_overwrite<char[]>(kReadSize);
        for (;;) {
          const std::size_t got = file.ReadBlock(block.get(), kReadSize, kCheckRead);
          if (got == 0) break;
          if (relay != nullptr) relay->Put(std::string_view(block.get(), got));
          scanner.Feed(std::string_view(block.get(), got), pass);
        }
        scanner.End(pass);
      });
  const FindingList findings = checker.Finish(scanner, [&index](std::uint32_t pair) {
    char text[6];
    for (int digit = 5; digit >= 0; --digit, pair /= 10)
      text[digit] = static_cast<char>('0' + pair % 10);
    std::optional<SearchedAnswer> answer;
    if (const auto found = index.Find(std::string_view(text, 3), std::string_view(text + 3, 3)))
      answer = SearchedAnswer{found->city, found->line};
    return answer;
  });

  const std::vector<Finding> shown = findings.InFileOrder();
  std::array<std::size_t, kFindingCodeCount> left{};  // of each code, still to come
  for (const Finding& finding : shown) ++left[static_cast<std::size_t>(finding.code)];
  for (const Finding& finding : shown) {
    writer.WriteFinding(name, finding);
    if (--left[static_cast<std::size_t>(finding.code)] == 0 &&
        findings.NotKept(finding.code) != 0) {
      writer.WriteMore(name, finding.code, findings.NotKept(finding.code));
    }
  }
  // Codes of which none is shown (a limit of 0).
  for (std::size_t code = 0; code < kFindingCodeCount; ++code) {
    const auto finding_code = static_cast<FindingCode>(code);
    if (findings.Total(finding_code) != 0 &&
        findings.NotKept(finding_code) == findings.Total(finding_code)) {
      writer.WriteMore(name, finding_code, findings.Total(finding_code));
    }
  }
  CheckSummary summary{name, findings.Total(Severity::kError), findings.Total(Severity::kWarning),
                       checker.Counts()};
  writer.WriteCheckSummary(summary);
  return summary.errors + summary.warnings != 0;
}

}  // namespace voradial
