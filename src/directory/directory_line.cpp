#include "directory/directory_line.hpp"

namespace voradial {

namespace {

constexpr int kKeyStart = 2;
constexpr int kKeyLength = 3;
constexpr int kEntryStart = 2;
constexpr int kEntryLength = 79;

}  // namespace

LineKind KindOf(const Text& line) {
  const Text first = LeftOf(line, 1);
  if (first == "#") return LineKind::kAreaCode;
  if (first == "*") return LineKind::kCity;
  return LineKind::kOther;
}

Text KeyOf(const Text& line) { return MidOf(line, kKeyStart, kKeyLength); }

Text EntryTextOf(const Text& line) { return TrimRight(MidOf(line, kEntryStart, kEntryLength)); }

}  // namespace voradial
