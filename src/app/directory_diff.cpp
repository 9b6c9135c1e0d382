#include "app/directory_diff.hpp"

#include <cstdint>
#include <vector>

namespace voradial {

namespace {

bool IsThreeDigits(std::string_view code) {
  if (code.size() != 3) return false;
  for (const char c : code) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A pair of three digits each as one number, ascending as the pairs are.
std::uint32_t PairNumber(std::string_view area, std::string_view exchange) {
  std::uint32_t number = 0;
  for (const char c : area) number = number * 10 + static_cast<std::uint32_t>(c - '0');
  for (const char c : exchange) number = number * 10 + static_cast<std::uint32_t>(c - '0');
  return number;
}

std::vector<std::uint32_t> PairsOf(const DirectoryIndex& index) {
  std::vector<std::uint32_t> pairs;
  index.ForEachAnswer(
      [&pairs](std::string_view area, std::string_view exchange, const PairAnswer&) {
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
  char text[7] = {};
  while (in_old < old_pairs.size() || in_new < new_pairs.size()) {
    std::uint32_t pair = 0;
    if (in_new == new_pairs.size() ||
        (in_old < old_pairs.size() && old_pairs[in_old] <= new_pairs[in_new])) {
      pair = old_pairs[in_old];
    } else {
      pair = new_pairs[in_new];
    }
    if (in_old < old_pairs.size() && old_pairs[in_old] == pair) ++in_old;
    if (in_new < new_pairs.size() && new_pairs[in_new] == pair) ++in_new;
    for (int digit = 5; digit >= 0; --digit, pair /= 10)
      text[digit] = static_cast<char>('0' + pair % 10);
    const std::string_view area(text, 3);
    const std::string_view exchange(text + 3, 3);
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
