#include "directory/raw_line_scanner.hpp"

#include <algorithm>

#include "runtime/control_codes.hpp"
#include "runtime/line_reader.hpp"

namespace voradial {

namespace {

constexpr char kCarriageReturn = static_cast<char>(control::kEnter);
constexpr char kLineFeed = static_cast<char>(control::kLineFeed);
constexpr char kNul = static_cast<char>(control::kNul);
constexpr char kEndOfFileMark = LineReader::kEndOfFileMark;
constexpr std::size_t kMaxLineLength = LineReader::kMaxLineLength;

}  // namespace

LinePlace ScannedLine::PlaceOf(std::size_t offset) const {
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
    const std::size_t run = OrdinaryRunLength(at, end);
    if (mode_ == Mode::kReading && !in_line_ && !after_line_end_ &&
        run + 1 < static_cast<std::size_t>(end - at) && at[run] == kCarriageReturn &&
        at[run + 1] == kLineFeed && run <= kMaxLineLength) {
      // A plain line, whole in the piece: ordinary bytes, then a carriage return and line feed.
      const ScannedLine line{std::string_view(at, run), Here()};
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
    early_end_ = EarlyEnd{Here(), 0, 0};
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
    if (mode_ == Mode::kReading) sink.DroppedNul(Here());
    return;
  }
  StoreRun(&byte, 1);
  after_line_feed_ = byte == kLineFeed;
}

void RawLineScanner::CountForTheEditor(char byte) {
  if (byte == kLineFeed) {
    if (!after_carriage_return_) {
      if (!first_lone_line_feed_) first_lone_line_feed_ = Here();
      ++lone_line_feeds_;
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
      over_long_ = OverLongLine{start_, 0};
      text_.clear();
      gaps_.clear();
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
    mode_ = Mode::kCounting;
  } else {
    const ScannedLine line{text_, start_, gaps_.data(), gaps_.size()};
    sink.TakeLine(line);
  }
  in_line_ = false;
  after_line_feed_ = false;
  text_.clear();
  gaps_.clear();
  length_ = 0;
}

void RawLineScanner::End(Sink& sink) {
  if (mode_ != Mode::kCounting && in_line_) EndLine(sink);
  mode_ = Mode::kCounting;
  if (early_end_) {
    early_end_->bytes_after = bytes_ - early_end_offset_ - 1;
    early_end_->lines_after = Lines() - early_end_->place.line;
  }
}

}  // namespace voradial
