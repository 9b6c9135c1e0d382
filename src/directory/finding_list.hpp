// The findings of one file that are shown: the first ones of each code, in file order,
// and how many there are of each in all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "directory/check_finding.hpp"

namespace voradial {

// Keeps the limit first findings of each code by their place in the file, whatever order
// they are added in, and counts all of them. Memory grows with the limit, not the file.
class FindingList {
 public:
  explicit FindingList(std::size_t limit_per_code) : limit_(limit_per_code) {
    for (PerCode& of_code : codes_) of_code.keeps_before = limit_ == 0 ? 0 : kAnyPlace;
  }

  // Whether a finding of the code at the place would be kept; when not, it is counted
  // (so a caller can skip making its message).
  [[gnu::always_inline]] bool Keeps(FindingCode code, LinePlace place) {
    PerCode& of_code = codes_[Index(code)];
    if (Packed(place) < of_code.keeps_before) [[unlikely]]
      return true;
    ++of_code.total;
    return false;
  }
  // Adds a finding that Keeps accepted.
  void Add(Finding finding);
  // Keeps and adds it when it is among the first, or counts it.
  void Offer(Finding finding) {
    if (Keeps(finding.code, finding.place)) Add(std::move(finding));
  }
  // Counts findings that are never shown (those beyond the limit by construction).
  void CountMore(FindingCode code, std::uint64_t count) { codes_[Index(code)].total += count; }

  // Lets complete change each finding kept (its message).
  template <typename Change>
  void ChangeEach(Change&& complete) {
    for (PerCode& of_code : codes_) {
      for (Finding& finding : of_code.kept) complete(finding);
    }
  }

  std::uint64_t Total(FindingCode code) const { return codes_[Index(code)].total; }
  std::uint64_t Total(Severity severity) const;
  // The findings kept, of every code, in file order.
  std::vector<Finding> InFileOrder() const;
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

  std::size_t limit_;
  std::array<PerCode, kFindingCodeCount> codes_;
};

}  // namespace voradial
