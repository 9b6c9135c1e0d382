/*
 * Keeps the earliest findings in bounded memory: each code has a heap with its latest place in
 * front, so the one to give up is at hand. Add tightens two bounds, one per code and one for all
 * codes, which WouldKeep tests before the next Add; totals count dropped findings too.
 */
#include "directory/finding_list.hpp"

#include <algorithm>

namespace voradial {

namespace {

bool EarlierPlace(const Finding& a, const Finding& b) { return a.start < b.start; }

}  // namespace

FindingList::FindingList(std::size_t limit_per_code) : limit_(limit_per_code) {
  // A bound of 0 refuses every place, so with a limit of 0 Add never reaches back() of an empty
  // heap.
  for (PerCode& of_code : codes_) of_code.keeps_before = limit_ == 0 ? 0 : kAnyPlace;
}

std::size_t FindingList::CodeOfTheLastKept() const {
  std::size_t last = kFindingCodeCount;
  for (std::size_t code = 0; code < kFindingCodeCount; ++code) {
    // An empty heap has no front to compare.
    if (codes_[code].kept.empty()) continue;
    if (last == kFindingCodeCount ||
        codes_[last].kept.front().start < codes_[code].kept.front().start) {
      last = code;
    }
  }
  return last;
}

void FindingList::Add(Finding finding) {
  PerCode& of_code = codes_[Index(finding.code)];
  ++of_code.total;
  if (of_code.kept.size() == limit_) {
    // Keeps said it comes before the last one kept, which gives way.
    std::pop_heap(of_code.kept.begin(), of_code.kept.end(), EarlierPlace);
    of_code.kept.back() = std::move(finding);
  } else {
    of_code.kept.push_back(std::move(finding));
    ++kept_;
  }
  std::push_heap(of_code.kept.begin(), of_code.kept.end(), EarlierPlace);
  if (of_code.kept.size() == limit_) of_code.keeps_before = Packed(of_code.kept.front().start);
  if (kept_ > kMostFindingsShown) {
    // The last of all gives way, and no later place is kept from now on.
    PerCode& last = codes_[CodeOfTheLastKept()];
    // This code's own bound may now be too late, but the common bound set below is tighter.
    std::pop_heap(last.kept.begin(), last.kept.end(), EarlierPlace);
    last.kept.pop_back();
    --kept_;
  }
  if (kept_ == kMostFindingsShown) {
    keeps_before_ = Packed(codes_[CodeOfTheLastKept()].kept.front().start);
  }
}

std::uint64_t FindingList::Total(Severity severity) const {
  std::uint64_t total = 0;
  for (std::size_t code = 0; code < kFindingCodeCount; ++code) {
    if (kFindingKinds[code].severity == severity) total += codes_[code].total;
  }
  return total;
}

std::vector<const Finding*> FindingList::InFileOrder() const {
  std::vector<const Finding*> all;
  all.reserve(kept_);
  for (const PerCode& of_code : codes_) {
    for (const Finding& finding : of_code.kept) all.push_back(&finding);
  }
  // Heap order is not file order; findings at one place go by code.
  std::stable_sort(all.begin(), all.end(), [](const Finding* a, const Finding* b) {
    if (a->start != b->start) return a->start < b->start;
    return a->code < b->code;
  });
  return all;
}

}  // namespace voradial
