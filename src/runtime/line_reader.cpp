#include "runtime/line_reader.hpp"

#include <algorithm>
#include <functional>
#include <new>

#include "runtime/byte_kernels.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {

namespace {

constexpr char kLineFeed = '\n';
constexpr char kNul = '\0';

// Whether the bytes at `at` lie within the size bytes from begin.
bool Within(const char* at, const char* begin, std::size_t size) {
  const std::less_equal<const char*> not_after;
  return not_after(begin, at) && std::less<const char*>()(at, begin + size);
}

}  // namespace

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
  static_assert(kWindow == 64);
  std::uint64_t low = AtMostCtrlZBytesOf64(buffer_.get() + start);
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

std::string_view LineReader::Assembled(std::uint32_t line_ends) {
  next_line_number_ = line_number_ + 1 + line_ends;
  return assembled_;
}

std::string_view LineReader::AssembleLine(CallSite site) {
  SaveKeptLine(site);
  assembled_.clear();
  line_number_ = next_line_number_;
  bool after_line_feed = false;  // the last byte stored is a line feed
  // The line ends an editor sees among the file's bytes of the line (a line feed, a
  // carriage return and line feed, a lone carriage return), the NULs dropped included:
  // a NUL between a carriage return and a line feed parts them.
  std::uint32_t line_ends = 0;
  bool after_carriage_return = false;  // the last byte of the file is a stored carriage return
  while (HasNextByte(site)) {
    const char* run = buffer_.get() + position_;
    const std::size_t length = OrdinaryRunLength(run, buffer_.get() + count_);
    if (length != 0) {
      Append(run, length, site);
      position_ += length;
      after_line_feed = false;
      after_carriage_return = false;
      continue;
    }
    const char byte = *run;
    ++position_;
    if (byte == kLineFeed) {
      Append(run, 1, site);
      if (!after_carriage_return) ++line_ends;
      after_line_feed = true;
      after_carriage_return = false;
    } else if (byte == kNul) {
      after_line_feed = false;
      after_carriage_return = false;
    } else if (after_line_feed) {  // a carriage return right after a stored line feed is data
      Append(run, 1, site);
      ++line_ends;
      after_line_feed = false;
      after_carriage_return = true;
    } else {  // the carriage return that ends the line, with a line feed right after it
      if (HasNextByte(site)) {
        if (buffer_[position_] == kLineFeed) {
          ++position_;
        } else {
          looked_ahead_ = true;
        }
      }
      return Assembled(line_ends);
    }
  }
  return Assembled(line_ends);  // the data ended within the line
}

}  // namespace voradial
