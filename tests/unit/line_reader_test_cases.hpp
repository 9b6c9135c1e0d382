// Files whose line-end, NUL and Ctrl-Z bytes fall right at a block boundary, with the lines they
// give.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "runtime/line_reader.hpp"
#include "runtime/text.hpp"

namespace voradial {

struct BoundaryCase {
  const char* rule;
  Text content;
  std::vector<Text> lines;
};

// Whole lines of 'A', then the start of one more line, so that the next byte falls at
// offset size.
struct Lead {
  Text bytes;
  std::vector<Text> lines;  // the whole lines
  Text open_line;           // the line begun last
};

inline Lead LeadOf(std::size_t size) {
  Lead lead;
  while (size - lead.bytes.size() > 1000) {
    const Text line(998, 'A');
    lead.bytes += line + "\r\n";
    lead.lines.push_back(line);
  }
  lead.open_line = Text(size - lead.bytes.size(), 'A');
  lead.bytes += lead.open_line;
  return lead;
}

// The cases for blocks of block bytes: each case's CR, LF, NUL or Ctrl-Z is the first byte of the
// second block.
inline std::vector<BoundaryCase> BoundaryCases(std::size_t block) {
  const Lead lead = LeadOf(block - 1);
  const auto lines = [&](std::initializer_list<Text> more) {
    std::vector<Text> all = lead.lines;
    all.insert(all.end(), more);
    return all;
  };
  const Lead before_mark = LeadOf(block);
  std::vector<Text> before_mark_lines = before_mark.lines;
  before_mark_lines.push_back(before_mark.open_line);
  const Text spanning(std::min(3 * block + 5, LineReader::kMaxLineLength), 'y');
  const Lead half = LeadOf(block / 2 + 100);
  std::vector<Text> spanning_lines = half.lines;
  spanning_lines.insert(spanning_lines.end(), {half.open_line, spanning, "Z"});
  return {
      {"CR last of a block, LF first of the next", lead.bytes + "\r\nB",
       lines({lead.open_line, "B"})},
      {"LF last of a block, CR first of the next", lead.bytes + "\n\rB\r",
       lines({lead.open_line + "\n\rB"})},
      {"CR last of a block, Ctrl-Z first of the next",
       lead.bytes + "\r\x1A"
                    "B",
       lines({lead.open_line})},
      {"Ctrl-Z first of a block mid-line",
       before_mark.bytes + "\x1A"
                           "B\r\n",
       before_mark_lines},
      {"line over block boundaries", half.bytes + "\r\n" + spanning + "\r\nZ", spanning_lines},
  };
}

}  // namespace voradial
