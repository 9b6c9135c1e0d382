// The directory file's bytes as the program's line reader cuts them into lines, with the
// place of every byte as a text editor counts it, and the faults of the line level: line
// feeds without a carriage return, a Ctrl-Z before the end, a line too long to be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "directory/check_finding.hpp"

namespace voradial {

// Where the bytes of a line stop following on from each other in the file: the byte at
// offset (of the line as read) lies at place. A line has one after a dropped NUL and
// after each line end of an editor within it (its line feeds).
struct PlaceAfterGap {
  std::uint32_t offset;
  LinePlace place;
};

// One line as the line reader delivers it, and where its bytes lie in the file.
struct ScannedLine {
  std::string_view text;
  LinePlace start;  // the place of its first byte (of its end when it is empty)
  const PlaceAfterGap* gaps = nullptr;
  std::size_t gap_count = 0;
  // Its number as the line reader gives it (LineReader::LineNumber): the line before's
  // plus 1 plus the line ends within that one. It differs from start.line only after a
  // NUL byte between a carriage return and a line feed.
  std::uint32_t number = 0;

  // The place of the byte at offset in text (offset == text.size() too: just after it).
  LinePlace PlaceOf(std::size_t offset) const {
    if (gap_count == 0) return {start.line, start.column + static_cast<std::uint32_t>(offset)};
    return PlaceAfterTheGaps(offset);
  }

 private:
  LinePlace PlaceAfterTheGaps(std::size_t offset) const;
};

// Reads the file's bytes in pieces of any size, by the line reader's rules: a carriage
// return ends a line and takes a line feed right after it along, any other line feed is
// data (and so is a carriage return right after a line feed stored in the line), NUL bytes
// are dropped, the data ends just before the first Ctrl-Z. A line longer than the line
// reader's limit ends the program's reading there. It counts the lines of the whole file
// as an editor does. Memory stays within one line of the limit's length.
class RawLineScanner {
 public:
  // Receives what the scanner meets, in file order.
  class Sink {
   public:
    virtual ~Sink() = default;
    // The next line the program reads; the views are valid during the call only.
    virtual void TakeLine(const ScannedLine& line) = 0;
    // NUL bytes within a line the program reads (told before the line), count of them one
    // after the other on one editor's line from first; they are dropped.
    virtual void DroppedNuls(LinePlace first, std::uint64_t count) = 0;
  };

  struct EarlyEnd {
    LinePlace place;            // of the Ctrl-Z
    std::uint64_t bytes_after;  // the bytes after it, never read
    std::uint32_t lines_after;  // the editor's lines after the one it stands in
    // Whether a byte after it is something other than a line end or another Ctrl-Z.
    bool leaves_out_data;
  };
  struct OverLongLine {
    LinePlace place;       // of its start
    LinePlace end;         // of its end (a carriage return, or the end of the data)
    std::uint64_t length;  // its characters, NUL bytes left out
  };

  RawLineScanner();

  // Takes the next bytes of the file.
  void Feed(std::string_view bytes, Sink& sink);
  // The file has ended: the last line, when it has no line end, goes to the sink.
  void End(Sink& sink);

  // The lines of the file as an editor counts them.
  std::uint32_t Lines() const { return ended_lines_ + (column_ > 1 ? 1 : 0); }
  std::uint64_t Bytes() const { return bytes_; }
  // The first line feed without a carriage return right before it, and how many there are,
  // before the end of the data (a Ctrl-Z).
  std::optional<LinePlace> FirstLoneLineFeed() const { return first_lone_line_feed_; }
  std::uint64_t LoneLineFeeds() const { return lone_line_feeds_; }
  // The first Ctrl-Z (complete after End).
  const std::optional<EarlyEnd>& EarlyEndMark() const { return early_end_; }
  // The first line that the line reader refuses as too long (complete after End).
  const std::optional<OverLongLine>& OverLong() const { return over_long_; }

 private:
  enum class Mode { kReading, kOverLongLine, kCounting };

  // Takes the plain lines (ordinary bytes, then a carriage return and line feed) that
  // follow from at, a window of bytes at a time; returns where the first other one starts.
  const char* TakePlainLines(const char* at, const char* end, Sink& sink);
  // One byte that is not part of a plain run: the line rules, then the editor's count.
  void TakeSpecialByte(char byte, Sink& sink);
  void TakeByTheLineRules(char byte, Sink& sink);
  void CountForTheEditor(char byte);
  // Takes bytes without a carriage return (and, within a line too long, without NUL and
  // Ctrl-Z) outside the lines the program reads: counted, not stored.
  void Skim(const char* from, const char* to);
  // Stores n ordinary bytes at the editor's place.
  void StoreRun(const char* run, std::size_t n);
  void StartLine();
  void EndLine(Sink& sink);
  LinePlace Here() const { return {line_, column_}; }

  Mode mode_ = Mode::kReading;
  // The editor's count.
  std::uint32_t line_ = 1;
  std::uint32_t column_ = 1;  // of the next byte
  std::uint32_t ended_lines_ = 0;
  std::uint32_t next_number_ = 1;       // the line reader's number of the next line
  bool after_carriage_return_ = false;  // the last byte was a carriage return
  std::uint64_t bytes_ = 0;
  std::optional<LinePlace> first_lone_line_feed_;
  std::uint64_t lone_line_feeds_ = 0;
  // The line rules.
  bool in_line_ = false;          // a line has begun
  bool after_line_feed_ = false;  // the last byte stored is a line feed
  bool after_line_end_ = false;   // a carriage return has ended a line: a line feed goes with it
  std::string text_;              // the line so far, up to the limit
  std::uint64_t length_ = 0;      // its length, also beyond the limit
  LinePlace start_;
  LinePlace next_place_;  // where the next byte stored lies if no gap comes
  std::vector<PlaceAfterGap> gaps_;
  // The NUL bytes dropped from it, as runs: at most one more run than the line has bytes.
  struct NulRun {
    LinePlace first;
    std::uint64_t count;
  };
  std::vector<NulRun> nuls_;
  std::optional<EarlyEnd> early_end_;
  std::uint64_t early_end_offset_ = 0;
  bool after_early_end_data_ = false;  // a byte after it other than a line end or Ctrl-Z
  std::uint64_t special_offset_ = 0;   // of the byte TakeSpecialByte is given
  std::optional<OverLongLine> over_long_;
};

}  // namespace voradial
