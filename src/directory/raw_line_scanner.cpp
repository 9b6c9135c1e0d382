#include "directory/raw_line_scanner.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "runtime/byte_kernels.hpp"
#include "runtime/control_codes.hpp"
#include "runtime/line_reader.hpp"

namespace voradial {

namespace {

constexpr char kCarriageReturn = static_cast<char>(control::kEnter);
constexpr char kLineFeed = static_cast<char>(control::kLineFeed);
constexpr char kNul = static_cast<char>(control::kNul);
constexpr char kEndOfFileMark = LineReader::kEndOfFileMark;
constexpr std::size_t kMaxLineLength = LineReader::kMaxLineLength;

// How many line feeds [from, to) holds.
std::size_t LineFeedsIn(const char* from, const char* to) {
  return CountOf(std::string_view(from, static_cast<std::size_t>(to - from)), kLineFeed);
}

// The first byte of that value in [from, to), or to.
const char* NextByteOf(const char* from, const char* to, char byte) {
  const void* found = std::memchr(from, byte, static_cast<std::size_t>(to - from));
  return found == nullptr ? to : static_cast<const char*>(found);
}

}  // namespace

LinePlace ScannedLine::PlaceAfterTheGaps(std::size_t offset) const {
  const PlaceAfterGap* end = gaps + gap_count;
  const PlaceAfterGap* after = std::upper_bound(
      gaps, end, offset, [](std::size_t at, const PlaceAfterGap& gap) { return at < gap.offset; });
  if (after == gaps) return {start.line, start.column + static_cast<std::uint32_t>(offset)};
  const PlaceAfterGap& gap = after[-1];
  return {gap.place.line, gap.place.column + static_cast<std::uint32_t>(offset - gap.offset)};
}

RawLineScanner::RawLineScanner() { text_.reserve(kMaxLineLength); }

void RawLineScanner::Feed(std::string_view bytes, Sink& sink) {
  const char* at = bytes.data();
  const char* const end = at + bytes.size();
  while (at != end) {
    if (mode_ != Mode::kReading && !(after_carriage_return_ && *at == kLineFeed)) {
      // Past the lines the program reads, or within one too long for it: only the line
      // ends and the bytes that end the line matter, looked for a block at a time.
      const char* stop = NextByteOf(at, end, kCarriageReturn);
      if (mode_ == Mode::kOverLongLine) {
        stop = NextByteOf(at, stop, kNul);
        stop = NextByteOf(at, stop, kEndOfFileMark);
      }
      if (stop != at) {
        Skim(at, stop);
        at = stop;
        continue;
      }
    }
    if (mode_ == Mode::kReading && !in_line_ && !after_line_end_) {
      at = TakePlainLines(at, end, sink);
      if (at == end) break;
    }
    const std::size_t run = OrdinaryRunLength(at, end);
    if (mode_ == Mode::kReading && !in_line_ && !after_line_end_ &&
        run + 1 < static_cast<std::size_t>(end - at) && at[run] == kCarriageReturn &&
        at[run + 1] == kLineFeed && run <= kMaxLineLength) {
      // A plain line, whole in the piece: ordinary bytes, then a carriage return and line feed.
      const ScannedLine line{std::string_view(at, run), Here(), nullptr, 0, next_number_++};
      sink.TakeLine(line);
      ++ended_lines_;
      ++line_;
      column_ = 1;
      after_carriage_return_ = false;
      at += run + 2;
      continue;
    }
    if (run != 0) {
      if (mode_ != Mode::kCounting) {
        if (after_line_end_) after_line_end_ = false;  // no line feed came with the carriage return
        if (!in_line_) StartLine();
        StoreRun(at, run);
      }
      column_ += static_cast<std::uint32_t>(run);
      after_carriage_return_ = false;
      at += run;
      continue;
    }
    special_offset_ = bytes_ + static_cast<std::uint64_t>(at - bytes.data());
    TakeSpecialByte(*at, sink);
    ++at;
  }
  bytes_ += bytes.size();
}

const char* RawLineScanner::TakePlainLines(const char* at, const char* end, Sink& sink) {
  constexpr std::size_t kWindow = 64;
  while (static_cast<std::size_t>(end - at) >= kWindow) {
    // The bytes that are not ordinary among the next 64: a plain line ends at a carriage
    // return with a line feed right after it, the next two of them.
    const char* const base = at;
    std::uint64_t rule_bytes = LineRuleBytesOf64(base);
    if (rule_bytes == 0) return at;  // a line longer than the window
    while (rule_bytes != 0) {
      const auto stop = static_cast<std::size_t>(std::countr_zero(rule_bytes));
      if (stop + 1 == kWindow || base[stop] != kCarriageReturn || base[stop + 1] != kLineFeed) {
        return at;  // not a plain line, or its line feed lies beyond the window
      }
      const ScannedLine line{std::string_view(at, static_cast<std::size_t>(base + stop - at)),
                             Here(), nullptr, 0, next_number_++};
      sink.TakeLine(line);
      ++ended_lines_;
      ++line_;
      column_ = 1;
      after_carriage_return_ = false;
      at = base + stop + 2;
      rule_bytes &= rule_bytes - 1;  // the carriage return
      rule_bytes &= rule_bytes - 1;  // and the line feed
    }
  }
  return at;
}

void RawLineScanner::Skim(const char* from, const char* to) {
  const auto n = static_cast<std::size_t>(to - from);
  const auto feeds = static_cast<std::uint32_t>(LineFeedsIn(from, to));
  if (feeds == 0) {
    column_ += static_cast<std::uint32_t>(n);
  } else {
    if (!first_lone_line_feed_ && !early_end_) {
      const auto* first = static_cast<const char*>(std::memchr(from, kLineFeed, n));
      first_lone_line_feed_ = LinePlace{line_, column_ + static_cast<std::uint32_t>(first - from)};
    }
    if (!early_end_) lone_line_feeds_ += feeds;  // after the end of the data, none is read
    ended_lines_ += feeds;
    line_ += feeds;
    const auto* last = static_cast<const char*>(::memrchr(from, kLineFeed, n));
    column_ = static_cast<std::uint32_t>(to - last);
  }
  after_carriage_return_ = false;
  if (early_end_ && !after_early_end_data_) {
    after_early_end_data_ = std::any_of(
        from, to, [](char byte) { return byte != kLineFeed && byte != kEndOfFileMark; });
  }
  if (mode_ == Mode::kOverLongLine) {
    length_ += n;
    after_line_feed_ = to[-1] == kLineFeed;
  }
}

void RawLineScanner::TakeSpecialByte(char byte, Sink& sink) {
  if (mode_ != Mode::kCounting) TakeByTheLineRules(byte, sink);
  CountForTheEditor(byte);
}

void RawLineScanner::TakeByTheLineRules(char byte, Sink& sink) {
  if (after_line_end_) {
    after_line_end_ = false;
    if (byte == kLineFeed) return;  // taken along with the carriage return
  }
  if (byte == kEndOfFileMark) {
    if (in_line_) EndLine(sink);
    early_end_ = EarlyEnd{Here(), 0, 0, false};
    early_end_offset_ = special_offset_;  // the rest is counted at the end
    mode_ = Mode::kCounting;
    return;
  }
  if (!in_line_) StartLine();
  if (byte == kCarriageReturn && !after_line_feed_) {
    EndLine(sink);
    after_line_end_ = true;
    return;
  }
  if (byte == kNul) {
    after_line_feed_ = false;
    if (mode_ == Mode::kReading) {
      // Told with the line: a run of them is one record.
      const LinePlace here = Here();
      if (!nuls_.empty() && nuls_.back().first.line == here.line &&
          nuls_.back().first.column + nuls_.back().count == here.column) {
        ++nuls_.back().count;
      } else {
        nuls_.push_back({here, 1});
      }
    }
    return;
  }
  StoreRun(&byte, 1);
  after_line_feed_ = byte == kLineFeed;
}

void RawLineScanner::CountForTheEditor(char byte) {
  if (byte == kLineFeed) {
    if (!after_carriage_return_) {
      if (!early_end_) {
        if (!first_lone_line_feed_) first_lone_line_feed_ = Here();
        ++lone_line_feeds_;
      }
      ++ended_lines_;
      ++line_;
      column_ = 1;
    }
    after_carriage_return_ = false;
    return;
  }
  if (byte == kCarriageReturn) {
    ++ended_lines_;
    ++line_;
    column_ = 1;
    after_carriage_return_ = true;
    return;
  }
  ++column_;
  after_carriage_return_ = false;
}

void RawLineScanner::StartLine() {
  in_line_ = true;
  after_line_feed_ = false;
  start_ = Here();
  next_place_ = start_;
}

void RawLineScanner::StoreRun(const char* run, std::size_t n) {
  const LinePlace here = Here();
  if (mode_ == Mode::kReading) {
    if (here != next_place_) gaps_.push_back({static_cast<std::uint32_t>(length_), here});
    if (length_ + n > kMaxLineLength) {
      mode_ = Mode::kOverLongLine;  // the line reader fails here: nothing more is read
      over_long_ = OverLongLine{start_, {}, 0};
      text_.clear();
      gaps_.clear();
      nuls_.clear();
    } else {
      text_.append(run, n);
    }
  }
  after_line_feed_ = false;
  length_ += n;
  next_place_ = {here.line, here.column + static_cast<std::uint32_t>(n)};
}

void RawLineScanner::EndLine(Sink& sink) {
  if (mode_ == Mode::kOverLongLine) {
    over_long_->length = length_;
    over_long_->end = Here();
    mode_ = Mode::kCounting;
  } else {
    for (const NulRun& run : nuls_) sink.DroppedNuls(run.first, run.count);
    const ScannedLine line{text_, start_, gaps_.data(), gaps_.size(), next_number_};
    // The next line starts on the editor's line after the one of the carriage return that
    // ends this one.
    next_number_ = Here().line + 1;
    sink.TakeLine(line);
  }
  in_line_ = false;
  after_line_feed_ = false;
  text_.clear();
  gaps_.clear();
  nuls_.clear();
  length_ = 0;
}

void RawLineScanner::End(Sink& sink) {
  if (mode_ != Mode::kCounting && in_line_) EndLine(sink);
  mode_ = Mode::kCounting;
  if (early_end_) {
    early_end_->bytes_after = bytes_ - early_end_offset_ - 1;
    early_end_->lines_after = Lines() - early_end_->place.line;
    early_end_->leaves_out_data = after_early_end_data_;
  }
}

}  // namespace voradial
