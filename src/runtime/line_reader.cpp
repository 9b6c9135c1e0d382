#include "runtime/line_reader.hpp"

#include <algorithm>
#include <functional>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/line_ends.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kNul = '\0';
constexpr char kEndOfFileMark = LineReader::kEndOfFileMark;

constexpr bool IsLineRuleByte(char byte) {
  return byte == kCarriageReturn || byte == kLineFeed || byte == kNul || byte == kEndOfFileMark;
}

#if defined(__SSE2__)
// A mask of the bytes among sixteen that the line rules act on: carriage return, line
// feed, NUL and Ctrl-Z.
[[gnu::always_inline]] inline unsigned LineRuleByteMask(__m128i bytes) {
  const __m128i hits =
      _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(kCarriageReturn)),
                                _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kLineFeed))),
                   _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_setzero_si128()),
                                _mm_cmpeq_epi8(bytes, _mm_set1_epi8(kEndOfFileMark))));
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}

// Whether any of sixteen bytes is at most Ctrl-Z, the highest of the bytes the line
// rules act on: one test that rules out most blocks of ordinary text.
[[gnu::always_inline]] inline bool AnyLowByte(__m128i bytes) {
  const __m128i highest = _mm_set1_epi8(kEndOfFileMark);
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(bytes, highest), bytes)) != 0;
}

inline __m128i Load(const char* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}
#endif

// The length of the run of ordinary bytes at the start of [begin, end).
[[gnu::always_inline]] inline std::size_t RunLength(const char* begin, const char* end) {
  const char* at = begin;
#if defined(__SSE2__)
  while (end - at >= 16) {
    const __m128i bytes = Load(at);
    if (AnyLowByte(bytes)) {
      if (const unsigned mask = LineRuleByteMask(bytes); mask != 0) {
        return static_cast<std::size_t>(at - begin) + static_cast<std::size_t>(__builtin_ctz(mask));
      }
    }
    at += 16;
  }
  if (at != end && end - begin >= 16) {
    // The last sixteen bytes of the range; those before `at` are known to be ordinary.
    const char* last = end - 16;
    const unsigned mask = LineRuleByteMask(Load(last)) & ~((1u << (at - last)) - 1u);
    if (mask == 0) return static_cast<std::size_t>(end - begin);
    return static_cast<std::size_t>(last - begin) + static_cast<std::size_t>(__builtin_ctz(mask));
  }
#endif
  while (at != end && !IsLineRuleByte(*at)) ++at;
  return static_cast<std::size_t>(at - begin);
}

// Whether the bytes at `at` lie within the size bytes from begin.
bool Within(const char* at, const char* begin, std::size_t size) {
  const std::less_equal<const char*> not_after;
  return not_after(begin, at) && std::less<const char*>()(at, begin + size);
}

}  // namespace

std::size_t OrdinaryRunLength(const char* begin, const char* end) { return RunLength(begin, end); }

std::uint64_t LineRuleBytesOf64(const char* begin) {
  std::uint64_t mask = 0;
#if defined(__SSE2__)
  for (int part = 0; part < 4; ++part) {
    mask |= std::uint64_t{LineRuleByteMask(Load(begin + 16 * part))} << (16 * part);
  }
#else
  for (int at = 0; at < 64; ++at) {
    if (IsLineRuleByte(begin[at])) mask |= std::uint64_t{1} << at;
  }
#endif
  return mask;
}

LineReader::LineReader(BlockFile& file, std::size_t block_size)
    : file_(file),
      block_size_(std::max(block_size + kExactBlockSize - 1, kMinBlockSize) / kExactBlockSize *
                  kExactBlockSize),
      read_size_(block_size_),
      buffer_(std::make_unique_for_overwrite<char[]>(block_size_ + kWindow)) {
  // A window may reach past the bytes held; what it sees there is never delivered.
  std::fill_n(buffer_.get() + block_size_, kWindow, '\0');
}

void LineReader::FailPastTheEnd(CallSite site) { Fail(error::kInputPastEndOfFile, site); }

std::uint64_t LineReader::LowBytesOfWindow(std::size_t start) const {
  const char* bytes = buffer_.get() + start;
  std::uint64_t low = 0;
#if defined(__SSE2__)
  const __m128i highest = _mm_set1_epi8(kEndOfFileMark);
  for (std::size_t part = 0; part < kWindow / 16; ++part) {
    const __m128i sixteen = Load(bytes + 16 * part);
    const __m128i at_most_highest = _mm_cmpeq_epi8(_mm_min_epu8(sixteen, highest), sixteen);
    low |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(at_most_highest)))
           << (16 * part);
  }
#else
  for (std::size_t at = 0; at < kWindow; ++at) {
    if (static_cast<unsigned char>(bytes[at]) <= static_cast<unsigned char>(kEndOfFileMark)) {
      low |= std::uint64_t{1} << at;
    }
  }
#endif
  if (start + kWindow > count_) low |= ~std::uint64_t{0} << (count_ - start);
  return low;
}

std::size_t LineReader::NextLowByteBeyond(std::size_t from) {
  std::size_t start = from & ~kWindowEnd;
  std::uint64_t window = LowBytesOfWindow(start);
  std::uint64_t later = window & (~std::uint64_t{0} << (from - start));
  while (later == 0) {
    start += kWindow;
    window = LowBytesOfWindow(start);
    later = window;
  }
  window_start_ = start;
  window_ = window;
  return start + static_cast<std::size_t>(std::countr_zero(later));
}

bool LineReader::TakeNextBlock(CallSite site) {
  SaveKeptLine(site);
  const std::uint64_t offset = buffer_offset_ + count_;
  if (offset != file_offset_) file_.MoveTo(offset, site);
  file_offset_ = offset;
  buffer_offset_ = offset;
  position_ = 0;
  count_ = 0;
  window_start_ = kNoWindow;
  try {
    count_ = file_.ReadBlock(buffer_.get(), read_size_, site);
  } catch (const RunTimeFailure&) {
    if (read_size_ == kExactBlockSize) throw;
    // A large block may fail for a part that a reader of 512-byte blocks would reach only
    // later: from here on the blocks are of that size, so that the failure comes where it
    // comes for such a reader.
    read_size_ = kExactBlockSize;
    file_.MoveTo(offset, site);
    count_ = file_.ReadBlock(buffer_.get(), read_size_, site);
  }
  file_offset_ += count_;
  if (count_ == 0) {
    end_flag_ = true;
    return false;
  }
  return HasNextByte(site);
}

void LineReader::SaveKeptLine(CallSite site) {
  if (kept_ == nullptr) return;
  const char* at = kept_->View().data();
  if (!Within(at, buffer_.get(), block_size_) && !Within(at, assembled_.data(), assembled_.size()))
    return;
  try {
    kept_->Save();
  } catch (const std::bad_alloc&) {
    Fail(error::kOutOfStringSpace, site);
  }
}

void LineReader::Keep(KeptLine& line) {
  if (kept_ != nullptr) LetGo(*kept_);
  kept_ = &line;
  line.reader_ = this;
}

void LineReader::LetGo(KeptLine& line) {
  if (kept_ != &line) return;
  kept_ = nullptr;
  line.reader_ = nullptr;
}

LineReader::~LineReader() {
  if (kept_ == nullptr) return;
  KeptLine& line = *kept_;
  LetGo(line);
  try {
    line.Save();
  } catch (const std::bad_alloc&) {
    line.Hold({});  // nothing of it can be kept
  }
}

void LineReader::Append(const char* bytes, std::size_t n, CallSite site) {
  if (assembled_.size() + n > kMaxLineLength) {
    throw RunTimeFailure(error::kIllegalFunctionCall, site, 0, line_number_);
  }
  try {
    assembled_.append(bytes, n);
  } catch (const std::bad_alloc&) {
    Fail(error::kOutOfStringSpace, site);
  }
}

std::string_view LineReader::Assembled() {
  next_line_number_ = line_number_ + 1 + static_cast<std::uint32_t>(LineEndsWithin(assembled_));
  return assembled_;
}

std::string_view LineReader::AssembleLine(CallSite site) {
  SaveKeptLine(site);
  assembled_.clear();
  line_number_ = next_line_number_;
  bool after_line_feed = false;  // the last byte stored is a line feed
  while (HasNextByte(site)) {
    const char* run = buffer_.get() + position_;
    const std::size_t length = RunLength(run, buffer_.get() + count_);
    if (length != 0) {
      Append(run, length, site);
      position_ += length;
      after_line_feed = false;
      continue;
    }
    const char byte = *run;
    ++position_;
    if (byte == kLineFeed) {
      Append(run, 1, site);
      after_line_feed = true;
    } else if (byte == kNul) {
      after_line_feed = false;
    } else if (after_line_feed) {  // a carriage return right after a stored line feed is data
      Append(run, 1, site);
      after_line_feed = false;
    } else {  // the carriage return that ends the line, with a line feed right after it
      if (HasNextByte(site)) {
        if (buffer_[position_] == kLineFeed) {
          ++position_;
        } else {
          looked_ahead_ = true;
        }
      }
      return Assembled();
    }
  }
  return Assembled();  // the data ended within the line
}

}  // namespace voradial
