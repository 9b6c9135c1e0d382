// Output gathered in memory for in-process tests of the printers, the questions and the
// runs: a destination of blocks that keeps them (or refuses them), and the glyph tables
// the printers take.
#pragma once

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/glyph_table.hpp"
#include "app/output_blocks.hpp"
#include "platform/glyphs.hpp"

namespace voradial::testing {

class StringDestination : public BlockDestination {
 public:
  bool Write(std::string_view block, int& error) override {
    if (refuse_after_ == 0) {
      error = refusal_;
      return false;
    }
    --refuse_after_;
    bytes += block;
    return true;
  }
  // Refuses every block after the next `count` ones, with the host's reason.
  void RefuseAfter(std::size_t count, int refusal = ENOSPC) {
    refuse_after_ = count;
    refusal_ = refusal;
  }

  std::string bytes;

 private:
  std::size_t refuse_after_ = static_cast<std::size_t>(-1);
  int refusal_ = 0;
};

// A destination and the blocks that go to it.
struct Gathered {
  StringDestination destination;
  OutputBlocks out{destination, 1 << 20};
  const std::string& Text() {
    out.Flush();
    return destination.bytes;
  }
};

inline GlyphTable GlyphTableOf(const Glyphs& glyphs) {
  GlyphTable table{};
  for (std::size_t code = 0; code < table.size(); ++code) {
    table[code] = glyphs.Of(static_cast<std::uint8_t>(code));
  }
  return table;
}

// The lines of a text, without their line feeds.
inline std::vector<std::string> LinesOf(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace voradial::testing
