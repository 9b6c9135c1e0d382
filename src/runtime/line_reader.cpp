#include "runtime/line_reader.hpp"

#include <algorithm>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/run_time_failure.hpp"

namespace voradial {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kNul = '\0';
constexpr char kEndOfFileMark = LineReader::kEndOfFileMark;

constexpr bool IsSpecial(char byte) {
  return byte == kCarriageReturn || byte == kLineFeed || byte == kNul || byte == kEndOfFileMark;
}

// The length of the run of ordinary bytes at the start of [begin, end).
[[gnu::always_inline]] inline std::size_t RunLength(const char* begin, const char* end) {
  const char* at = begin;
#if defined(__SSE2__)
  // Sixteen bytes at a time: a mask of the bytes equal to any of the four special ones.
  const __m128i carriage_returns = _mm_set1_epi8(kCarriageReturn);
  const __m128i line_feeds = _mm_set1_epi8(kLineFeed);
  const __m128i nuls = _mm_setzero_si128();
  const __m128i marks = _mm_set1_epi8(kEndOfFileMark);
  while (end - at >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, carriage_returns),
                                  _mm_cmpeq_epi8(bytes, line_feeds)),
                     _mm_or_si128(_mm_cmpeq_epi8(bytes, nuls), _mm_cmpeq_epi8(bytes, marks)));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return static_cast<std::size_t>(at - begin) + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    at += 16;
  }
#endif
  while (at != end && !IsSpecial(*at)) ++at;
  return static_cast<std::size_t>(at - begin);
}

}  // namespace

std::size_t OrdinaryRunLength(const char* begin, const char* end) { return RunLength(begin, end); }

LineReader::LineReader(BlockFile& file, std::size_t block_size)
    : file_(file),
      block_size_(std::max(block_size, kMinBlockSize)),
      buffer_(std::make_unique_for_overwrite<char[]>(block_size_)) {}

bool LineReader::TakeNextBlock(CallSite site) {
  count_ = file_.ReadBlock(buffer_.get(), block_size_, site);
  position_ = 0;
  if (count_ == 0) {
    end_flag_ = true;
    return false;
  }
  return HasNextByte(site);
}

void LineReader::Append(Text& line, const char* bytes, std::size_t n, CallSite site) {
  if (line.size() + n > kMaxLineLength) Fail(error::kIllegalFunctionCall, site);
  try {
    line.append(bytes, n);
  } catch (const std::bad_alloc&) {
    Fail(error::kOutOfStringSpace, site);
  }
}

Text LineReader::ReadLine(CallSite site) {
  Text line;
  ReadLine(line, site);
  return line;
}

void LineReader::ReadLine(Text& line, CallSite site) {
  if (!HasNextByte(site)) Fail(error::kInputPastEndOfFile, site);
  line.clear();
  {
    // Most lines lie whole in the buffer, a run of ordinary bytes ended by a carriage return.
    const char* run = buffer_.get() + position_;
    const std::size_t length = RunLength(run, buffer_.get() + count_);
    if (position_ + length < count_ && run[length] == kCarriageReturn && length <= kMaxLineLength) {
      Append(line, run, length, site);
      position_ += length + 1;
      if (HasNextByte(site) && buffer_[position_] == kLineFeed) ++position_;
      return;
    }
  }
  bool after_line_feed = false;  // the last byte stored is a line feed
  while (HasNextByte(site)) {
    const char* run = buffer_.get() + position_;
    const std::size_t length = RunLength(run, buffer_.get() + count_);
    if (length != 0) {
      Append(line, run, length, site);
      position_ += length;
      after_line_feed = false;
      continue;
    }
    const char byte = *run;
    ++position_;
    if (byte == kLineFeed) {
      Append(line, run, 1, site);
      after_line_feed = true;
    } else if (byte == kNul) {
      after_line_feed = false;
    } else if (after_line_feed) {  // a carriage return right after a stored line feed is data
      Append(line, run, 1, site);
      after_line_feed = false;
    } else {  // the carriage return that ends the line, with a line feed right after it
      if (HasNextByte(site) && buffer_[position_] == kLineFeed) ++position_;
      return;
    }
  }
  // The data ended within the line.
}

}  // namespace voradial
