// The line level of a file: its bytes cut into lines, block by block.
#pragma once

#include <cstddef>
#include <memory>

#include "runtime/block_file.hpp"
#include "runtime/call_site.hpp"
#include "runtime/text.hpp"

namespace voradial {

// Hands out the lines of one open file. A carriage return ends a line and takes a line
// feed right after it along; any other line feed is data, and so is a carriage return
// right after a line feed stored in the line. NUL bytes are dropped. The data ends at the
// file's physical end or just before its first Ctrl-Z; from then on the end flag stays set
// and no further byte is delivered.
class LineReader {
 public:
  // The block size used by the channels: big blocks, few reads.
  static constexpr std::size_t kBlockSize = 64 * 1024;
  // The smallest block size accepted.
  static constexpr std::size_t kMinBlockSize = 512;
  // The longest line; one character more fails.
  static constexpr std::size_t kMaxLineLength = 32766;
  // The end-of-file mark, Ctrl-Z: the data ends just before it.
  static constexpr char kEndOfFileMark = '\x1A';

  // Reads file in blocks of block_size bytes (at least kMinBlockSize). Throws
  // std::bad_alloc when there is no memory for the buffer.
  explicit LineReader(BlockFile& file, std::size_t block_size = kBlockSize);

  // True when nothing is left to deliver; looks one byte ahead and consumes nothing.
  bool AtEnd(CallSite site) { return !HasNextByte(site); }
  // The next line; fails with 62 when no byte is left, 5 for an over-long line.
  Text ReadLine(CallSite site);
  // The same, into a text whose storage is used again: no allocation per line.
  void ReadLine(Text& line, CallSite site);
  // Whether the end flag is set.
  bool EndFlag() const { return end_flag_; }

 private:
  // True when a next byte can be taken at position_, reading a block if need be; sets
  // the end flag at the end of the file or at a Ctrl-Z.
  bool HasNextByte(CallSite site) {
    if (end_flag_) return false;
    if (position_ == count_) return TakeNextBlock(site);
    if (buffer_[position_] == kEndOfFileMark) {
      end_flag_ = true;  // the mark stays unread
      return false;
    }
    return true;
  }
  // Reads the next block into the empty buffer, then as HasNextByte.
  bool TakeNextBlock(CallSite site);
  // Appends n bytes to line, minding the line limit and the text storage.
  static void Append(Text& line, const char* bytes, std::size_t n, CallSite site);

  BlockFile& file_;
  std::size_t block_size_;
  std::unique_ptr<char[]> buffer_;
  std::size_t count_ = 0;
  std::size_t position_ = 0;
  bool end_flag_ = false;
};

// The length of the run of ordinary bytes at the start of [begin, end): the bytes before
// the first carriage return, line feed, NUL or Ctrl-Z.
std::size_t OrdinaryRunLength(const char* begin, const char* end);

}  // namespace voradial
