#include "app/output_blocks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voradial {
namespace {

// Keeps every block written to it.
class KeptBlocks : public BlockDestination {
 public:
  bool Write(std::string_view block, int& /*error*/) override {
    bytes += block;
    sizes.push_back(block.size());
    return true;
  }
  std::string bytes;
  std::vector<std::size_t> sizes;
};

// Fields of every length from 0 to 40 (short ones copied inline, long ones by a call),
// into blocks small enough that a field outgrows the room: the blocks written out, in
// order, are the fields one after the other.
TEST(OutputBlocks, WriteOutEveryFieldInOrderWhateverItsLength) {
  for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
    KeptBlocks kept;
    OutputBlocks blocks(kept, block);
    std::string expected;
    for (std::size_t length = 0; length <= 40; ++length) {
      const std::string field(length, static_cast<char>('a' + length % 26));
      blocks.Add(field);
      blocks.Add('|');
      blocks.EndRecord();
      expected += field + "|";
    }
    blocks.Flush();
    EXPECT_EQ(kept.bytes, expected) << "blocks of " << block;
    for (const std::size_t size : kept.sizes) EXPECT_GT(size, 0u);
  }
}

}  // namespace
}  // namespace voradial
