/*
 * Finds an error's text by a linear search through a constant table. The returned views point at
 * string literals, so they stay valid for the whole run.
 */
#include "runtime/error_table.hpp"

#include <array>

namespace voradial {

namespace {
struct ErrorRow {
  int number;
  std::string_view text;
};
// The size has to match the rows: a spare element would hold number 0 with an empty text, and
// ErrorMessage(0) would return that in place of the fallback.
constexpr std::array<ErrorRow, 24> kErrorTable{{
    {5, "Illegal function call"},   {6, "Overflow"},
    {7, "Out of memory"},           {13, "Type mismatch"},
    {14, "Out of string space"},    {16, "String formula too complex"},
    {24, "Device timeout"},         {25, "Device fault"},
    {27, "Out of paper"},           {52, "Bad file name or number"},
    {53, "File not found"},         {54, "Bad file mode"},
    {55, "File already open"},      {57, "Device I/O error"},
    {62, "Input past end of file"}, {64, "Bad file name"},
    {67, "Too many files"},         {68, "Device unavailable"},
    {70, "Permission denied"},      {71, "Disk not ready"},
    {72, "Disk-media error"},       {75, "Path/File access error"},
    {76, "Path not found"},         {80, "Feature removed"},
}};
}  // namespace

std::string_view ErrorMessage(int number) {
  for (const ErrorRow& row : kErrorTable) {
    if (row.number == number) return row.text;
  }
  return "Unprintable error";
}

}  // namespace voradial
