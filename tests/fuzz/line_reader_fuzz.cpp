// Fuzzes the line level of a file. The input drives a generator of file contents several
// blocks long (runs of lines with any line ends, CR, LF, NUL and Ctrl-Z bytes placed on
// block ends, long lines, runs of NULs, raw bytes) and a script of what the program does
// with the file open. Two checks:
//
// - Any content, handed out in reads of any sizes, read through a line reader of any
//   block size and through channel 1, gives the lines of a slow reader that follows the
//   line rules byte by byte over the whole content; an over-long line fails with 5, and
//   a line read past the end with 62.
// - A script of end tests, line reads, kept views and waits during which the file is
//   overwritten, truncated or extended in place, on a file that may fail its reads from
//   some offset on and its close, gives through line readers of 512-byte and of 64 KiB
//   blocks, and through channel 1, exactly what a plain reader of 512-byte blocks gives
//   that takes its bytes one by one as the channel's rules say: every answer, every line,
//   every failure number.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string_view>
#include <vector>

#include "fuzz_check.hpp"
#include "runtime/block_file.hpp"
#include "runtime/file_channel.hpp"
#include "runtime/line_reader.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {
namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kNul = '\0';
constexpr char kMark = LineReader::kEndOfFileMark;
constexpr std::size_t kSmallBlock = LineReader::kExactBlockSize;
constexpr std::size_t kLargeBlock = LineReader::kBlockSize;
constexpr std::size_t kMostContent = 5 * kLargeBlock;

// ---------------------------------------------------------------------------------------
// The content generator.

char OneOf(FuzzedDataProvider& input, std::string_view bytes) {
  return bytes[input.ConsumeIntegralInRange<std::size_t>(0, bytes.size() - 1)];
}

Text LineEnd(FuzzedDataProvider& input) {
  using namespace std::string_view_literals;
  static constexpr std::array kEnds = {"\r\n"sv,   "\r"sv,     "\n"sv, "\n\r"sv,
                                       "\r\r\n"sv, "\r\0\n"sv, ""sv};
  return Text(kEnds[input.ConsumeIntegralInRange<std::size_t>(0, kEnds.size() - 1)]);
}

// Pads content with ordinary bytes up to a little before or after the next multiple of
// the block size, so that what follows falls on a block end.
void PadToBlockEnd(FuzzedDataProvider& input, Text& content) {
  const std::size_t block = input.ConsumeBool() ? kSmallBlock : kLargeBlock;
  const std::size_t next = (content.size() / block + 1) * block;
  const std::size_t at = next - input.ConsumeIntegralInRange<std::size_t>(0, 3);
  if (at > content.size()) content.append(at - content.size(), OneOf(input, "p #*"));
}

Text GenerateContent(FuzzedDataProvider& input) {
  Text content;
  const int pieces = input.ConsumeIntegralInRange(0, 40);
  for (int piece = 0; piece < pieces && content.size() < kMostContent; ++piece) {
    switch (input.ConsumeIntegralInRange(0, 8)) {
      case 0: {  // a run of lines alike
        const int lines = input.ConsumeIntegralInRange(1, 4000);
        const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, 40);
        const char fill = OneOf(input, "a#* 9\x82\t");
        const Text end = LineEnd(input);
        for (int line = 0; line < lines && content.size() < kMostContent; ++line) {
          content.append(length, fill);
          content += end;
        }
        break;
      }
      case 1:  // one byte the line rules act on
        content.push_back(OneOf(input, std::string_view("\r\n\0\x1A", 4)));
        break;
      case 2: {  // a long line, near the line limit or over several blocks
        const std::size_t length =
            input.ConsumeBool()
                ? input.ConsumeIntegralInRange<std::size_t>(LineReader::kMaxLineLength - 3,
                                                            LineReader::kMaxLineLength + 3)
                : input.ConsumeIntegralInRange<std::size_t>(600, 3 * kSmallBlock);
        content.append(length, OneOf(input, "yL-"));
        content += LineEnd(input);
        break;
      }
      case 3:  // raw bytes
        content += input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 64));
        break;
      case 4:  // a run of NULs, dropped from the line they stand in
        content.append(input.ConsumeIntegralInRange<std::size_t>(1, 70000), kNul);
        break;
      case 5:  // what follows falls on a block end
        PadToBlockEnd(input, content);
        break;
      case 6:  // lines ended by line feeds only: one line, up to a carriage return
        for (int line = input.ConsumeIntegralInRange(1, 200); line > 0; --line)
          content += "lf only\n";
        break;
      case 7: {  // a part of what came before, again
        if (content.empty()) break;
        const std::size_t from = input.ConsumeIntegralInRange<std::size_t>(0, content.size() - 1);
        const std::size_t length =
            input.ConsumeIntegralInRange<std::size_t>(0, content.size() - from);
        content += content.substr(from, length);
        break;
      }
      default:  // a few directory lines
        content += "#201 Area\r\n*A City, ST\r\n  200 201 202\r\n";
        break;
    }
  }
  if (content.size() > kMostContent) content.resize(kMostContent);
  return content;
}

// ---------------------------------------------------------------------------------------
// The whole content read by the line rules.

struct Reading {
  std::vector<Text> lines;
  int failure = 0;
  bool operator==(const Reading&) const = default;
};

Reading ReferenceReading(const Text& content) {
  const std::size_t end = std::min(content.find(kMark), content.size());
  Reading reading;
  std::size_t position = 0;
  while (position < end) {
    Text line;
    bool after_line_feed = false;  // the byte just processed was a stored line feed
    while (position < end) {
      const char byte = content[position++];
      if (byte == kCr && !after_line_feed) {
        if (position < end && content[position] == kLf) ++position;
        break;
      }
      after_line_feed = byte == kLf;
      if (byte != kNul) line.push_back(byte);
    }
    if (line.size() > LineReader::kMaxLineLength) {
      reading.failure = error::kIllegalFunctionCall;
      return reading;
    }
    reading.lines.push_back(std::move(line));
  }
  return reading;
}

// A file in memory that hands out its bytes in reads of the sizes given, in turn.
class ChunkedFile : public BlockFile {
 public:
  ChunkedFile(const Text& content, const std::vector<std::size_t>& read_sizes)
      : content_(content), read_sizes_(read_sizes) {}

  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite) override {
    Check(!closed_ && size > 0);
    std::size_t count = std::min(size, content_.size() - std::min(position_, content_.size()));
    if (!read_sizes_.empty())
      count = std::min(count, read_sizes_[next_size_++ % read_sizes_.size()]);
    std::copy_n(content_.data() + position_, count, buffer);
    position_ += count;
    return count;
  }
  void MoveTo(std::uint64_t offset, CallSite) override { position_ = offset; }
  void Close(CallSite) override { closed_ = true; }

 private:
  const Text& content_;
  const std::vector<std::size_t>& read_sizes_;
  std::size_t position_ = 0;
  std::size_t next_size_ = 0;
  bool closed_ = false;
};

class ChunkedOpener : public FileOpener {
 public:
  ChunkedOpener(const Text& content, const std::vector<std::size_t>& read_sizes)
      : content_(content), read_sizes_(read_sizes) {}
  std::unique_ptr<BlockFile> OpenForReading(const Text&, CallSite) override {
    return std::make_unique<ChunkedFile>(content_, read_sizes_);
  }

 private:
  const Text& content_;
  const std::vector<std::size_t>& read_sizes_;
};

// Reads every line as the application reads; a reader that never comes to its end is a
// finding.
template <typename AtEnd, typename ReadLine>
Reading ReadAll(const Text& content, AtEnd at_end, ReadLine read_line) {
  Reading reading;
  try {
    while (!at_end()) {
      Check(reading.lines.size() <= content.size());
      reading.lines.emplace_back(read_line());
    }
  } catch (const RunTimeFailure& failure) {
    reading.failure = failure.Number();
    return reading;
  }
  Check(at_end());  // the end stays
  try {
    read_line();
    Check(false);
  } catch (const RunTimeFailure& failure) {
    Check(failure.Number() == error::kInputPastEndOfFile);
  }
  return reading;
}

void CheckWholeReadings(FuzzedDataProvider& input, const Text& content) {
  const std::size_t block_size = input.ConsumeBool() ? kSmallBlock : kLargeBlock;
  std::vector<std::size_t> read_sizes(input.ConsumeIntegralInRange<std::size_t>(0, 4));
  const std::size_t smallest_read = content.size() > 20000 ? 256 : 1;  // a run stays quick
  for (std::size_t& read_size : read_sizes)
    read_size = input.ConsumeIntegralInRange<std::size_t>(smallest_read, 3000);
  const Reading expected = ReferenceReading(content);

  ChunkedFile file(content, read_sizes);
  LineReader reader(file, block_size);
  const Reading by_reader = ReadAll(
      content, [&] { return reader.AtEnd(kRunTimePlace); },
      [&] { return reader.ReadLine(kRunTimePlace); });
  Check(by_reader == expected);
  if (expected.failure == 0) Check(reader.EndFlag());

  ChunkedOpener opener(content, read_sizes);
  FileChannels channels(opener);
  channels.OpenInput(1, "voradial.dat");
  const Reading by_channel = ReadAll(
      content, [&] { return channels.AtEndOfFile(1); }, [&] { return channels.ReadLine(1); });
  Check(by_channel == expected);
  channels.CloseAll();
  Check(!channels.AnyOpen());
}

// ---------------------------------------------------------------------------------------
// The script against a plain reader of 512-byte blocks.

// The file on the disk, shared by everyone who has it open, changed in place during the
// waits. Its reads fail once they would deliver a byte at or after bad_from, as over a bad
// part of the disk, and its close may fail.
struct Disk {
  Text content;
  std::size_t bad_from = ~std::size_t{0};
  int read_failure = 0;
  int close_failure = 0;

  // The bytes at offset, at most size of them; a failure throws its number.
  std::size_t Read(std::uint64_t offset, char* buffer, std::size_t size) const {
    if (offset >= content.size()) return 0;
    const std::size_t count = std::min<std::size_t>(size, content.size() - offset);
    if (offset + count > bad_from) throw read_failure;
    std::copy_n(content.data() + offset, count, buffer);
    return count;
  }
};

// The disk's file as the channels see it: full blocks up to the end, as a host file gives.
class DiskFile : public BlockFile {
 public:
  explicit DiskFile(const Disk& disk) : disk_(disk) {}
  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite site) override {
    Check(!closed_ && size > 0);
    try {
      const std::size_t count = disk_.Read(offset_, buffer, size);
      offset_ += count;
      return count;
    } catch (int number) {
      Fail(number, site);
    }
  }
  void MoveTo(std::uint64_t offset, CallSite) override { offset_ = offset; }
  void Close(CallSite site) override {
    Check(!closed_);
    closed_ = true;
    if (disk_.close_failure != 0) Fail(disk_.close_failure, site);
  }

 private:
  const Disk& disk_;
  std::uint64_t offset_ = 0;
  bool closed_ = false;
};

class DiskOpener : public FileOpener {
 public:
  explicit DiskOpener(const Disk& disk) : disk_(disk) {}
  std::unique_ptr<BlockFile> OpenForReading(const Text&, CallSite) override {
    return std::make_unique<DiskFile>(disk_);
  }

 private:
  const Disk& disk_;
};

// The reader the channel's rules describe, written plainly: a buffer of 512 bytes, and
// each byte taken one by one, with the one byte taken last able to be put back.
class PlainReader {
 public:
  explicit PlainReader(const Disk& disk) : disk_(disk) {}

  bool AtEnd() {
    char byte;
    if (!Take(byte)) return true;
    PutBack();
    return false;
  }

  Text ReadLine() {
    char byte;
    if (!Take(byte)) throw int{error::kInputPastEndOfFile};
    Text line;
    bool after_line_feed = false;
    for (;;) {
      if (byte == kCr && !after_line_feed) {
        char next;
        if (Take(next) && next != kLf) PutBack();
        return line;
      }
      after_line_feed = byte == kLf;
      if (byte != kNul) {
        if (line.size() == LineReader::kMaxLineLength) throw int{error::kIllegalFunctionCall};
        line.push_back(byte);
      }
      if (!Take(byte)) return line;
    }
  }

 private:
  bool Take(char& byte) {
    if (end_flag_) return false;
    if (position_ == count_) {
      count_ = disk_.Read(offset_, buffer_.data(), buffer_.size());
      offset_ += count_;
      position_ = 0;
      if (count_ == 0) {
        end_flag_ = true;
        return false;
      }
    }
    if (buffer_[position_] == kMark) {
      end_flag_ = true;
      return false;
    }
    byte = buffer_[position_++];
    return true;
  }
  void PutBack() { --position_; }

  const Disk& disk_;
  std::array<char, kSmallBlock> buffer_{};
  std::size_t count_ = 0;
  std::size_t position_ = 0;
  std::uint64_t offset_ = 0;
  bool end_flag_ = false;
};

// One step of the script.
enum class Step { kAtEnd, kReadLine, kLines, kKeep, kWait };

struct Change {
  enum Kind { kNone, kOverwrite, kTruncate, kExtend } kind = kNone;
  std::size_t at = 0;
  Text bytes;
};

struct Script {
  std::vector<std::pair<Step, int>> steps;  // with a count of lines for kLines
  std::vector<Change> changes;              // one for each kWait, in order
};

Script GenerateScript(FuzzedDataProvider& input) {
  Script script;
  const int steps = input.ConsumeIntegralInRange(0, 60);
  for (int step = 0; step < steps; ++step) {
    switch (input.ConsumeIntegralInRange(0, 5)) {
      case 0:
        script.steps.push_back({Step::kAtEnd, 0});
        break;
      case 1:
        script.steps.push_back({Step::kReadLine, 0});
        break;
      case 2:
        script.steps.push_back({Step::kLines, input.ConsumeIntegralInRange(1, 3000)});
        break;
      case 3:
        script.steps.push_back({Step::kKeep, 0});
        break;
      default: {
        script.steps.push_back({Step::kWait, 0});
        Change change;
        change.kind = static_cast<Change::Kind>(input.ConsumeIntegralInRange(0, 3));
        change.at = input.ConsumeIntegral<std::uint32_t>();
        change.bytes = input.ConsumeBool()
                           ? input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 40))
                           : Text(input.ConsumeIntegralInRange<std::size_t>(0, 2000),
                                  OneOf(input, std::string_view("n\r\n\x1A\0", 5)));
        script.changes.push_back(std::move(change));
        break;
      }
    }
  }
  return script;
}

// Changes the file in place, as another program would while this one waits.
void Apply(const Change& change, Text& content) {
  switch (change.kind) {
    case Change::kNone:
      break;
    case Change::kOverwrite: {
      const std::size_t at = change.at % (content.size() + 1);
      const std::size_t length = std::min(change.bytes.size(), content.size() - at);
      content.replace(at, length, change.bytes, 0, length);
      break;
    }
    case Change::kTruncate:
      content.resize(change.at % (content.size() + 1));
      break;
    case Change::kExtend:
      content += change.bytes;
      break;
  }
}

// What one step gave: an answer of the end test, a line, the text of the view kept, or the
// number of the failure that ends the program.
struct Outcome {
  enum Kind { kAnswer, kLine, kKept, kFailure } kind;
  Text text;
  int number = 0;
  bool operator==(const Outcome&) const = default;
};

// The operations of a reader under test, or of the plain one.
struct Operations {
  std::function<bool()> at_end;
  std::function<std::string_view()> read_line;   // the view stays valid until the next operation
  std::function<void()> wait;                    // the program waits: before the file changes
  std::function<void(KeptLine&)> keep_readable;  // empty: the reader keeps no lines
};

// Runs the script; every outcome goes to `out`, up to the first failure.
void Run(const Script& script, Disk& disk, const Operations& reader, std::vector<Outcome>& out) {
  const bool keeps_views = static_cast<bool>(reader.keep_readable);
  KeptLine kept_line;
  if (keeps_views) reader.keep_readable(kept_line);
  Text kept_copy;
  bool keeping = false;
  std::size_t next_change = 0;
  const Text original = disk.content;
  std::string_view last_line;
  bool have_last_line = false;
  const auto kept = [&] {
    if (keeping) out.push_back({Outcome::kKept, keeps_views ? Text(kept_line.View()) : kept_copy});
  };
  try {
    for (const auto& [step, count] : script.steps) {
      switch (step) {
        case Step::kAtEnd:
          out.push_back({Outcome::kAnswer, reader.at_end() ? "end" : "more"});
          have_last_line = false;
          break;
        case Step::kReadLine:
          last_line = reader.read_line();
          have_last_line = true;
          out.push_back({Outcome::kLine, Text(last_line)});
          break;
        case Step::kLines:
          for (int line = 0; line < count && !reader.at_end(); ++line) {
            last_line = reader.read_line();
            out.push_back({Outcome::kLine, Text(last_line)});
          }
          have_last_line = false;
          break;
        case Step::kKeep:
          if (have_last_line) {
            kept_line.Hold(last_line);
            kept_copy = Text(last_line);
            keeping = true;
          }
          break;
        case Step::kWait:
          reader.wait();
          Apply(script.changes[next_change++], disk.content);
          break;
      }
      kept();
    }
    // Then to the end, as the application reads.
    for (std::size_t line = 0; line <= kMostContent + 100000 && !reader.at_end(); ++line) {
      out.push_back({Outcome::kLine, Text(reader.read_line())});
    }
    Check(reader.at_end());
    kept();
  } catch (int number) {
    out.push_back({Outcome::kFailure, {}, number});
  } catch (const RunTimeFailure& failure) {
    out.push_back({Outcome::kFailure, {}, failure.Number()});
  }
  if (keeps_views) kept_line.Release();
  disk.content = original;  // for the next reader
}

void CheckAgainstThePlainReader(FuzzedDataProvider& input, const Text& content) {
  Disk disk;
  disk.content = content;
  if (input.ConsumeIntegralInRange(0, 3) == 0) {
    disk.bad_from = input.ConsumeIntegralInRange<std::size_t>(0, content.size() + 10);
    disk.read_failure = input.PickValueInArray(
        {error::kPathFileAccessError, error::kPermissionDenied, error::kDeviceIoError});
  }
  if (input.ConsumeIntegralInRange(0, 3) == 0) {
    disk.close_failure = input.PickValueInArray(
        {error::kPathFileAccessError, error::kPermissionDenied, error::kDiskNotReady});
  }
  const Script script = GenerateScript(input);

  std::vector<Outcome> expected;
  {
    PlainReader plain(disk);
    Text line;
    Run(script, disk,
        {[&] { return plain.AtEnd(); },
         [&]() -> std::string_view {
           line = plain.ReadLine();
           return line;
         },
         [] {},
         {}},
        expected);
  }

  for (const std::size_t block : {kSmallBlock, kLargeBlock}) {
    DiskFile file(disk);
    LineReader reader(file, block);
    std::vector<Outcome> got;
    Run(script, disk,
        {[&] { return reader.AtEnd(kRunTimePlace); },
         [&] { return reader.ReadLine(kRunTimePlace); },
         [&] {
           if (block == kSmallBlock) Check(!reader.HoldsReadAhead());
           reader.DropReadAhead();
           Check(!reader.HoldsReadAhead());
         },
         [&](KeptLine& line) { reader.Keep(line); }},
        got);
    Check(got == expected);
  }

  // Through channel 1, closed at the end, with the close's failure.
  DiskOpener opener(disk);
  FileChannels channels(opener);
  channels.OpenInput(1, "voradial.dat");
  std::vector<Outcome> got;
  Run(script, disk,
      {[&] { return channels.AtEndOfFile(1); }, [&] { return channels.ReadLine(1); },
       [&] {
         channels.DropReadAhead();
         Check(!channels.HoldReadAhead());
       },
       [&](KeptLine& line) { channels.KeepReadable(1, line); }},
      got);
  Check(got == expected);
  int close_failure = 0;
  try {
    channels.CloseAll();
  } catch (const RunTimeFailure& failure) {
    close_failure = failure.Number();
  }
  Check(close_failure == disk.close_failure);
  Check(!channels.AnyOpen());
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voradial;
  FuzzedDataProvider input(data, size);
  const bool whole_reading = input.ConsumeBool();
  const Text content = GenerateContent(input);
  if (whole_reading) {
    CheckWholeReadings(input, content);
  } else {
    CheckAgainstThePlainReader(input, content);
  }
  return 0;
}
