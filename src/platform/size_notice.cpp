/*
 * Builds the notice as one string of terminal sequences and text, taking its wording from
 * SizeNoticeLines and placing each line by cursor address.
 */
#include "platform/size_notice.hpp"

#include <algorithm>

namespace voradial {

using enum Capability;

namespace {
std::string SizeText(int columns, int rows) {
  return std::to_string(columns) + " x " + std::to_string(rows);
}
}  // namespace

bool LargeEnough(int rows, int columns) { return rows >= kLeastRows && columns >= kLeastColumns; }

std::vector<std::string> SizeNoticeLines(int rows, int columns) {
  return {"The terminal is too small.", "Needed: " + SizeText(kLeastColumns, kLeastRows),
          "Now: " + SizeText(columns, rows)};
}

Text SizeNotice(const TerminalCaps& caps, int rows, int columns) {
  // Attributes go back to normal before the clear, since many terminals erase with the current
  // background colour.
  Text out = caps.Sequence(kResetAttributes);
  out += caps.Sequence(kCursorInvisible);
  out += caps.Sequence(kClear);
  const std::vector<std::string> lines = SizeNoticeLines(rows, columns);
  const int count = static_cast<int>(lines.size());
  // With 20 rows and 3 lines this gives (20 - 3) / 2 + 1 = 9, so rows 9 to 11; max keeps a one-row
  // terminal from yielding row 0.
  const int first_row = std::max(1, (rows - count) / 2 + 1);
  for (int i = 0; i < count && first_row + i <= rows; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const int length = std::min(static_cast<int>(line.size()), columns);
    const int column = std::max(1, (columns - length) / 2 + 1);
    out += caps.CursorTo(first_row + i, column);
    out.append(line, 0, static_cast<std::size_t>(length));
  }
  return out;
}

}  // namespace voradial
