// The line level of a file: its bytes cut into lines, block by block.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "runtime/block_file.hpp"
#include "runtime/call_site.hpp"
#include "runtime/kept_line.hpp"
#include "runtime/text.hpp"

namespace voradial {

// Hands out the lines of one open file. A carriage return ends a line and takes a line
// feed right after it along; any other line feed is data, and so is a carriage return
// right after a line feed stored in the line. NUL bytes are dropped. The data ends at the
// file's physical end or just before its first Ctrl-Z; from then on the end flag stays set
// and no further byte is delivered.
//
// The file is read in large blocks, but what the reader delivers is what a reader of
// 512-byte blocks delivers: whenever the file may change under it (DropReadAhead), it
// keeps only the 512-byte block such a reader would hold at that moment and reads the
// rest again later, from the file as it then is.
class LineReader {
 public:
  // The block size used by the channels: big blocks, few reads.
  static constexpr std::size_t kBlockSize = 64 * 1024;
  // The block size whose reading the reader shows exactly, and the smallest one.
  static constexpr std::size_t kExactBlockSize = 512;
  static constexpr std::size_t kMinBlockSize = kExactBlockSize;
  // The longest line; one character more fails.
  static constexpr std::size_t kMaxLineLength = 32766;
  // The end-of-file mark, Ctrl-Z: the data ends just before it.
  static constexpr char kEndOfFileMark = '\x1A';

  // Reads file in blocks of block_size bytes, made a multiple of kExactBlockSize (so that
  // a block starts where a reader of 512-byte blocks starts one). Throws std::bad_alloc
  // when there is no memory for the buffer.
  explicit LineReader(BlockFile& file, std::size_t block_size = kBlockSize);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // True when nothing is left to deliver; looks one byte ahead and consumes nothing.
  bool AtEnd(CallSite site) {
    if (!HasNextByte(site)) return true;
    looked_ahead_ = true;
    return false;
  }
  // The next line, as a view into the reader's storage that stays valid until the
  // reader is used again; fails with 62 when no byte is left, 5 for an over-long line,
  // 14 when no storage is left for a line that has to be assembled.
  std::string_view ReadLine(CallSite site) {
    looked_ahead_ = false;
    if (!HasNextByte(site)) FailPastTheEnd(site);
    // Most lines lie whole in the buffer, a run of ordinary bytes ended by a carriage
    // return, with the byte after it in the buffer too.
    const std::size_t start = position_;
    const std::size_t end = NextLowByte(start);
    if (end + 1 < count_ && buffer_[end] == '\r' && end - start <= kMaxLineLength) {
      position_ = end + 1;
      const char next = buffer_[position_];
      if (next == '\n') {
        ++position_;
      } else if (next == kEndOfFileMark) {
        end_flag_ = true;  // the mark stays unread
      } else {
        looked_ahead_ = true;  // the byte begins the next line
      }
      line_number_ = next_line_number_++;
      return {buffer_.get() + start, end - start};
    }
    return AssembleLine(site);
  }
  // The number of the line delivered last, counted from 1 as a text editor counts the
  // file's lines (a NUL dropped between a carriage return and a line feed parts them);
  // 0 before the first.
  std::uint32_t LineNumber() const { return line_number_; }
  // Whether the end flag is set.
  bool EndFlag() const { return end_flag_; }

  // Keeps the line that `line` holds readable across later reads, until the handle or the
  // reader ends or the handle is released: before the reader reuses the storage the
  // line lies in, it copies the line into the handle. One handle at a time.
  void Keep(KeptLine& line);
  // Lets go of a handle kept so far.
  void LetGo(KeptLine& line);

  // Whether the reader holds bytes beyond the 512-byte block that a reader of such
  // blocks would hold now.
  bool HoldsReadAhead() const { return !end_flag_ && ExactlyHeld() < count_; }
  // Drops those bytes; the next read past the held block reads the file afresh from
  // there. The end flag, once set, stays set.
  void DropReadAhead() {
    if (!HoldsReadAhead()) return;
    count_ = ExactlyHeld();
    window_start_ = kNoWindow;
  }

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
  // The position of the first byte at or after `from` that is at most Ctrl-Z, or the end
  // of the buffer's bytes when there is none. Every byte the line rules act on (the
  // carriage return that ends a line, the line feed, NUL, the Ctrl-Z that ends the file)
  // is that low, so a line lies plainly in the buffer when that byte is its carriage return. The
  // bytes are looked at 64 at a time, and the window last looked at is kept, so that the
  // lines within it cost no new look.
  std::size_t NextLowByte(std::size_t from) {
    if ((from & ~kWindowEnd) == window_start_) {
      const std::uint64_t later = window_ >> (from & kWindowEnd);
      if (later != 0) return from + static_cast<std::size_t>(std::countr_zero(later));
    }
    return NextLowByteBeyond(from);
  }
  // The same, looking at new windows.
  std::size_t NextLowByteBeyond(std::size_t from);
  // One bit for each of the 64 bytes from start that is at most Ctrl-Z or lies at or
  // beyond count_.
  std::uint64_t LowBytesOfWindow(std::size_t start) const;
  [[noreturn]] static void FailPastTheEnd(CallSite site);
  // Reads the next block into the empty buffer, then as HasNextByte.
  bool TakeNextBlock(CallSite site);
  // A line that does not lie plainly in the buffer, built in assembled_.
  std::string_view AssembleLine(CallSite site);
  // The line assembled, its line ends counted for the next line's number.
  std::string_view Assembled(std::uint32_t line_ends);
  // Appends n bytes to assembled_, minding the line limit and the text storage.
  void Append(const char* bytes, std::size_t n, CallSite site);
  // Copies the kept line out of the buffer or assembled_, which are about to be reused.
  void SaveKeptLine(CallSite site);

  // The end, counted from the buffer's start, of the 512-byte block a reader of such
  // blocks would hold: the block of the last byte looked at. The buffer starts where
  // such a reader starts a block.
  std::size_t ExactlyHeld() const {
    const std::size_t looked_at = position_ + (looked_ahead_ ? 1 : 0);
    return (looked_at + kExactBlockSize - 1) / kExactBlockSize * kExactBlockSize;
  }

  BlockFile& file_;
  std::size_t block_size_;
  std::size_t read_size_;  // block_size_, or kExactBlockSize once a read has failed
  static constexpr std::size_t kWindow = 64;
  static constexpr std::size_t kWindowEnd = kWindow - 1;
  static constexpr std::size_t kNoWindow = ~std::size_t{0};

  std::unique_ptr<char[]> buffer_;  // block_size_ bytes, and a window's room after them
  std::size_t count_ = 0;           // the bytes held
  std::size_t position_ = 0;        // of the next byte to deliver
  bool looked_ahead_ = false;       // the byte at position_ has been looked at
  bool end_flag_ = false;
  std::uint64_t buffer_offset_ = 0;       // where in the file the buffer's first byte lies
  std::uint64_t file_offset_ = 0;         // where the file's next read starts
  std::size_t window_start_ = kNoWindow;  // the window of bytes last looked at
  std::uint64_t window_ = 0;              // its low bytes (LowBytesOfWindow)
  Text assembled_;                        // the last line that had to be assembled
  std::uint32_t line_number_ = 0;         // of the line delivered last
  std::uint32_t next_line_number_ = 1;    // of the line delivered next
  KeptLine* kept_ = nullptr;
};

}  // namespace voradial
