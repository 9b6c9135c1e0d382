/*
 * Builds the report's row from the error text, the module name and two hexadecimal numbers; offset
 * 0x0819 ends it with "1A2F:0819".
 */
#include "runtime/failure_report.hpp"

#include <cstdint>
#include <cstdio>

#include "runtime/error_table.hpp"

namespace voradial {
namespace {

std::string Hex4(std::uint16_t value) {
  // Four digits and the terminating null, enough for 16 bits.
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(value));
  return std::string(digits, 4);
}

}  // namespace

std::string FailureReport::Row() const {
  std::string row(ErrorMessage(number));
  row += " in ";
  row += "module ";
  row += kModuleName;
  row += " at address ";
  row += Hex4(kCodeBase);
  row += ":";
  row += Hex4(site.Offset());
  return row;
}

}  // namespace voradial
