#include "directory/directory_line.hpp"

namespace voradial {

namespace {

constexpr int kKeyStart = 2;
constexpr int kKeyLength = 3;
constexpr int kEntryStart = 2;
constexpr int kEntryLength = 79;

}  // namespace

LineKind KindOf(const Text& line) {
  if (line.empty()) return LineKind::kOther;
  if (line.front() == '#') return LineKind::kAreaCode;
  if (line.front() == '*') return LineKind::kCity;
  return LineKind::kOther;
}

std::string_view KeyOf(const Text& line) {
  if (line.size() < kKeyStart) return {};
  return std::string_view(line).substr(kKeyStart - 1, kKeyLength);
}

Text EntryTextOf(const Text& line) { return Text(EntryTextView(line)); }

std::string_view EntryTextView(const Text& line) {
  if (line.size() < kEntryStart) return {};
  const std::string_view entry = std::string_view(line).substr(kEntryStart - 1, kEntryLength);
  const auto last = entry.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : entry.substr(0, last + 1);
}

}  // namespace voradial
