/*
 * Cuts directory lines into key and entry text by positions counted from 1.
 */
#include "directory/directory_line.hpp"

namespace voradial {

namespace {

constexpr std::size_t kKeyStart = 2;
constexpr std::size_t kKeyLength = 3;
constexpr std::size_t kEntryStart = 2;
constexpr std::size_t kEntryLength = 79;

}  // namespace

std::string_view KeyOf(std::string_view line) {
  // On an empty line, substr would throw, since its start 1 lies past the end.
  if (line.size() < kKeyStart) return {};
  return line.substr(kKeyStart - 1, kKeyLength);
}

std::string_view EntryTextView(std::string_view line) {
  if (line.size() < kEntryStart) return {};
  const std::string_view entry = line.substr(kEntryStart - 1, kEntryLength);
  const auto last = entry.find_last_not_of(' ');
  // Only trailing blanks go: "*AB C  " gives "AB C", an all-blank entry "".
  return last == std::string_view::npos ? std::string_view() : entry.substr(0, last + 1);
}

Text EntryTextOf(std::string_view line) { return Text(EntryTextView(line)); }

}  // namespace voradial
