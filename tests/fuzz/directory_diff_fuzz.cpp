// Fuzzes the comparison of two directories against two index look-ups: for any two
// directory files, the differences written are exactly the pairs of three digits that
// either index answers and whose look-ups differ in city or area entry, or are answered
// by one index alone, in ascending order, each with both look-ups' answers; and the
// counts are theirs.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/answer_sink.hpp"
#include "app/directory_diff.hpp"
#include "directory/directory_index.hpp"
#include "directory/pair_answer.hpp"
#include "fuzz_check.hpp"
#include "fuzz_line_end.hpp"
#include "runtime/byte_kernels.hpp"

namespace voradial {
namespace {

std::string BuiltDirectory(FuzzedDataProvider& data) {
  static constexpr const char* kLines[] = {"#201 NJ", "#201 New Jersey", "#202 NY",   "*City",
                                           "*Town",   "*Route 300",      "  200 216", "  300",
                                           "  216",   "  2a0",           "*201 Main", "#20",
                                           ""};
  std::string file;
  const int lines = data.ConsumeIntegralInRange(0, 40);
  for (int count = 0; count < lines && data.remaining_bytes() > 0; ++count) {
    if (data.ConsumeIntegralInRange(0, 7) == 0) {
      file += data.ConsumeBytesAsString(data.ConsumeIntegralInRange<std::size_t>(0, 8));
    } else {
      file += kLines[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kLines) - 1)];
    }
    file += FuzzedLineEnd(data);
  }
  return file;
}

DirectoryIndex IndexOf(const std::string& file) {
  DirectoryIndex::Builder builder;
  std::size_t from = 0;
  // Lines cut at each carriage return: the index needs only some lines, not the reader's.
  while (from < file.size()) {
    std::size_t end = file.find('\r', from);
    if (end == std::string::npos) end = file.size();
    builder.TakeLine(std::string_view(file).substr(from, end - from));
    from = end + 1;
  }
  return std::move(builder).Finish();
}

struct Kept {
  DiffKind kind;
  std::string area_code, exchange;
  PairAnswer old_answer, new_answer;  // their names point into the indexes
};

class KeptDifferences : public AnswerSink {
 public:
  void CheckFinding(std::string_view, const Finding&) override { Check(false); }
  void Difference(const DiffRecord& record) override {
    records.push_back({record.kind, std::string(record.area_code), std::string(record.exchange),
                       record.old_answer, record.new_answer});
  }
  void DifferenceSummary(const DiffCounts& written) override { counts = written; }
  std::vector<Kept> records;
  DiffCounts counts;
};

void RunOne(FuzzedDataProvider& data) {
  const std::string old_file = BuiltDirectory(data);
  const std::string new_file = data.ConsumeBool() ? BuiltDirectory(data) : old_file;
  const DirectoryIndex old_index = IndexOf(old_file);
  const DirectoryIndex new_index = IndexOf(new_file);
  KeptDifferences written;
  const DiffCounts counts = DiffDirectories(old_index, new_index, written);

  // The model: every pair of three digits either index answers, looked up in both.
  std::set<std::uint32_t> pairs;
  for (const DirectoryIndex* index : {&old_index, &new_index}) {
    index->ForEachAnswer(
        [&pairs](std::string_view area, std::string_view exchange, const PairAnswer&) {
          if (IsThreeDigits(area) && IsThreeDigits(exchange))
            pairs.insert(PairNumber(area, exchange));
        });
  }
  std::size_t next = 0;
  DiffCounts expected;
  for (const std::uint32_t pair : pairs) {
    const std::array<char, 6> digits = PairDigits(pair);
    const std::string_view area(digits.data(), 3);
    const std::string_view exchange(digits.data() + 3, 3);
    const PairAnswer before = old_index.Find(area, exchange);
    const PairAnswer after = new_index.Find(area, exchange);
    DiffKind kind = DiffKind::kChanged;
    if (!before.found) {
      kind = DiffKind::kAdded;
      ++expected.added;
    } else if (!after.found) {
      kind = DiffKind::kRemoved;
      ++expected.removed;
    } else if (before.city != after.city || before.area_entry != after.area_entry) {
      ++expected.changed;
    } else {
      continue;
    }
    Check(next < written.records.size());
    const Kept& record = written.records[next++];
    Check(record.kind == kind && record.area_code == area && record.exchange == exchange);
    Check(SameAnswer(record.old_answer, before));
    Check(SameAnswer(record.new_answer, after));
  }
  Check(next == written.records.size());
  Check(counts.added == expected.added && counts.removed == expected.removed &&
        counts.changed == expected.changed);
  Check(written.counts.added == counts.added && written.counts.changed == counts.changed);
  if (old_file == new_file) Check(written.records.empty());
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  voradial::RunOne(data);
  return 0;
}
