/*
 * Compares two directory indexes by merging their pair numbers, both in ascending order, so that a
 * pair in both is looked at once. Each pair is then asked of both indexes, and only differing
 * answers reach the sink, followed by the counts.
 */
#include "app/directory_diff.hpp"

#include <array>
#include <cstdint>
#include <vector>

#include "runtime/byte_kernels.hpp"

namespace voradial {

namespace {

std::vector<std::uint32_t> PairsOf(const DirectoryIndex& index) {
  std::vector<std::uint32_t> pairs;
  index.ForEachAnswer(
      [&pairs](std::string_view area, std::string_view exchange, const PairAnswer&) {
        // Other codes have no pair number here, so they take no part in the comparison.
        if (IsThreeDigits(area) && IsThreeDigits(exchange))
          pairs.push_back(PairNumber(area, exchange));
      });
  return pairs;  // ascending: the index visits its pairs in byte order
}

}  // namespace

DiffCounts DiffDirectories(const DirectoryIndex& old_index, const DirectoryIndex& new_index,
                           AnswerSink& sink) {
  const std::vector<std::uint32_t> old_pairs = PairsOf(old_index);
  const std::vector<std::uint32_t> new_pairs = PairsOf(new_index);
  DiffCounts counts;
  std::size_t in_old = 0;
  std::size_t in_new = 0;
  while (in_old < old_pairs.size() || in_new < new_pairs.size()) {
    std::uint32_t pair = 0;
    // Takes the smaller head, with the size tests first so that neither list is read past its end.
    // Old 5, 9 and new 5, 7 give 5, 7, 9.
    if (in_new == new_pairs.size() ||
        (in_old < old_pairs.size() && old_pairs[in_old] <= new_pairs[in_new])) {
      pair = old_pairs[in_old];
    } else {
      pair = new_pairs[in_new];
    }
    // Both places move on when both lists hold the pair; otherwise it would come round again.
    if (in_old < old_pairs.size() && old_pairs[in_old] == pair) ++in_old;
    if (in_new < new_pairs.size() && new_pairs[in_new] == pair) ++in_new;
    const std::array<char, 6> digits = PairDigits(pair);
    // Both views point into digits, which lives for one turn of the loop.
    const std::string_view area(digits.data(), 3);
    const std::string_view exchange(digits.data() + 3, 3);
    DiffRecord record{DiffKind::kChanged, area, exchange, old_index.Find(area, exchange),
                      new_index.Find(area, exchange)};
    if (!record.old_answer.found) {
      record.kind = DiffKind::kAdded;
      ++counts.added;
    } else if (!record.new_answer.found) {
      record.kind = DiffKind::kRemoved;
      ++counts.removed;
    } else if (record.old_answer.city != record.new_answer.city ||
               record.old_answer.area_entry != record.new_answer.area_entry) {
      // The kind is already kChanged from the record's making.
      ++counts.changed;
    } else {
      continue;
    }
    sink.Difference(record);
  }
  sink.DifferenceSummary(counts);
  return counts;
}

}  // namespace voradial
