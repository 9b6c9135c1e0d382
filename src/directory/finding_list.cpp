/*
 * Holds a bounded heap of findings per code with the latest place in front, ready to be evicted,
 * and merges the heaps into file order only on request.
 */
#include "directory/finding_list.hpp"

#include <algorithm>

namespace voradial {

namespace {

bool EarlierPlace(const Finding& a, const Finding& b) { return a.place < b.place; }

}  // namespace

void FindingList::Add(Finding finding) {
  PerCode& of_code = codes_[Index(finding.code)];
  ++of_code.total;
  // Relies on Keeps, which at limit 0 refuses every place: otherwise an empty heap would be
  // popped.
  if (of_code.kept.size() == limit_) {
    // Keeps said it comes before the last one kept, which gives way.
    std::pop_heap(of_code.kept.begin(), of_code.kept.end(), EarlierPlace);
    of_code.kept.back() = std::move(finding);
  } else {
    of_code.kept.push_back(std::move(finding));
  }
  std::push_heap(of_code.kept.begin(), of_code.kept.end(), EarlierPlace);
  if (of_code.kept.size() == limit_) of_code.keeps_before = Packed(of_code.kept.front().place);
}

std::uint64_t FindingList::Total(Severity severity) const {
  std::uint64_t total = 0;
  for (std::size_t code = 0; code < kFindingCodeCount; ++code) {
    if (kFindingKinds[code].severity == severity) total += codes_[code].total;
  }
  return total;
}

std::vector<Finding> FindingList::InFileOrder() const {
  std::vector<Finding> all;
  for (const PerCode& of_code : codes_)
    all.insert(all.end(), of_code.kept.begin(), of_code.kept.end());
  std::stable_sort(all.begin(), all.end(), [](const Finding& a, const Finding& b) {
    if (a.place != b.place) return a.place < b.place;
    return a.code < b.code;
  });
  return all;
}

}  // namespace voradial
