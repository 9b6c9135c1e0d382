// The findings of one file that are shown: the first ones of each code, in file order,
// and how many there are of each in all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "directory/check_finding.hpp"

namespace voradial {

// The most findings one file keeps to show, of all codes together, whatever the limit of
// each code: the first ones in the file. The others are counted.
inline constexpr std::size_t kMostFindingsShown = 10000;

// Keeps the limit first findings of each code by their place in the file, whatever order
// they are added in, and at most kMostFindingsShown of them in all (again the first in the
// file), and counts all of them. Memory grows with what it keeps, not with the file.
class FindingList {
 public:
  explicit FindingList(std::size_t limit_per_code);

  // Whether a finding of the code at the place would be kept; when not, it is counted
  // (so a caller can skip making its arguments).
  [[gnu::always_inline]] bool Keeps(FindingCode code, LinePlace place) {
    if (WouldKeep(code, place)) [[unlikely]]
      return true;
    ++codes_[Index(code)].total;
    return false;
  }
  // The same, counting nothing: for a finding that is only known later.
  bool WouldKeep(FindingCode code, LinePlace place) const {
    const std::uint64_t packed = Packed(place);
    return packed < codes_[Index(code)].keeps_before && packed < keeps_before_;
  }
  // Adds a finding that Keeps accepted.
  void Add(Finding finding);
  // Keeps and adds it when it is among the first, or counts it.
  void Offer(Finding finding) {
    if (Keeps(finding.code, finding.start)) Add(std::move(finding));
  }
  // Counts findings that are never shown (those beyond the limit by construction).
  void CountMore(FindingCode code, std::uint64_t count) { codes_[Index(code)].total += count; }

  // Lets complete change each finding kept (its arguments), as long as its place stays.
  template <typename Change>
  void ChangeEach(Change&& complete) {
    for (PerCode& of_code : codes_) {
      for (Finding& finding : of_code.kept) complete(finding);
    }
  }

  std::uint64_t Total(FindingCode code) const { return codes_[Index(code)].total; }
  std::uint64_t Total(Severity severity) const;
  // The findings kept, of every code, in file order (valid while the list lives, unchanged).
  std::vector<const Finding*> InFileOrder() const;
  // The findings of the code counted but not kept.
  std::uint64_t NotKept(FindingCode code) const {
    const PerCode& of_code = codes_[Index(code)];
    return of_code.total - of_code.kept.size();
  }

 private:
  struct PerCode {
    std::vector<Finding> kept;  // a heap, the last place in front
    std::uint64_t total = 0;
    // The places before this one are kept: the last one kept once there are limit_.
    std::uint64_t keeps_before = 0;
  };
  static constexpr std::uint64_t kAnyPlace = ~std::uint64_t{0};
  // A place as one number, in the places' order.
  static std::uint64_t Packed(LinePlace place) {
    return std::uint64_t{place.line} << 32 | place.column;
  }
  static std::size_t Index(FindingCode code) { return static_cast<std::size_t>(code); }
  // The code whose last finding kept is the last of all, or kFindingCodeCount.
  std::size_t CodeOfTheLastKept() const;

  std::size_t limit_;
  std::array<PerCode, kFindingCodeCount> codes_;
  std::size_t kept_ = 0;  // of every code
  // The places before this one are kept: the last one kept once kMostFindingsShown are.
  std::uint64_t keeps_before_ = kAnyPlace;
};

}  // namespace voradial
