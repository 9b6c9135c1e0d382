/*
 * Formats counts for display.
 */
#include "directory/check_finding.hpp"

namespace voradial {

std::string GroupedNumber(std::uint64_t number) {
  std::string digits = std::to_string(number);
  // Works from the right: 1234567 becomes 1234,567, then 1,234,567.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

}  // namespace voradial
