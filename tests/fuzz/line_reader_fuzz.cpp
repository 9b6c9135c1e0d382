// Fuzzes the line level of a file: any bytes, handed out in reads of any sizes, through a
// line reader of any block size and through channel 1. The lines must be those of a slow
// reader that follows the line rules byte by byte, an over-long line must fail with 5,
// the end test and the reading of lines must come to an end, and a line read past the
// end must fail with 62.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <source_location>
#include <vector>

#include "runtime/block_file.hpp"
#include "runtime/file_channel.hpp"
#include "runtime/line_reader.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {
namespace {

// Ends the run as a finding when a property does not hold, naming the check.
void Check(bool condition, std::source_location where = std::source_location::current()) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s:%u\n", where.file_name(), where.line());
  std::abort();
}

constexpr char kCr = '\r';
constexpr char kLf = '\n';

// What reading a file gives: its lines, and the failure that stopped it (0 for none).
struct Reading {
  std::vector<Text> lines;
  int failure = 0;
  bool operator==(const Reading&) const = default;
};

// The lines of content, byte by byte as the rules say.
Reading ReferenceReading(const Text& content) {
  const std::size_t end = std::min(content.find(LineReader::kEndOfFileMark), content.size());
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
      if (byte != '\0') line.push_back(byte);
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
class MemoryFile : public BlockFile {
 public:
  MemoryFile(const Text& content, const std::vector<std::size_t>& read_sizes)
      : content_(content), read_sizes_(read_sizes) {}

  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite) override {
    Check(!closed_ && size > 0);
    std::size_t count = std::min(size, content_.size() - position_);
    if (!read_sizes_.empty()) {
      count = std::min(count, read_sizes_[next_size_++ % read_sizes_.size()]);
    }
    std::copy_n(content_.data() + position_, count, buffer);
    position_ += count;
    return count;
  }
  void Close(CallSite) override { closed_ = true; }

 private:
  const Text& content_;
  const std::vector<std::size_t>& read_sizes_;
  std::size_t position_ = 0;
  std::size_t next_size_ = 0;
  bool closed_ = false;
};

// Opens every name on the same file in memory.
class MemoryOpener : public FileOpener {
 public:
  MemoryOpener(const Text& content, const std::vector<std::size_t>& read_sizes)
      : content_(content), read_sizes_(read_sizes) {}
  std::unique_ptr<BlockFile> OpenForReading(const Text&, CallSite) override {
    return std::make_unique<MemoryFile>(content_, read_sizes_);
  }

 private:
  const Text& content_;
  const std::vector<std::size_t>& read_sizes_;
};

// Reads every line through operations that stand for a reader or a channel. The loop
// is bounded: a reader that never comes to its end is a finding.
template <typename AtEnd, typename ReadLine>
Reading ReadAll(const Text& content, AtEnd at_end, ReadLine read_line) {
  Reading reading;
  const std::size_t most_lines = content.size() + 1;
  try {
    while (!at_end()) {
      Check(reading.lines.size() < most_lines);
      reading.lines.push_back(read_line());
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

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voradial;
  FuzzedDataProvider input(data, size);

  const std::size_t block_size = input.ConsumeBool()
                                     ? LineReader::kMinBlockSize
                                     : input.ConsumeIntegralInRange<std::size_t>(
                                           LineReader::kMinBlockSize, 3000);
  std::vector<std::size_t> read_sizes(input.ConsumeIntegralInRange<std::size_t>(0, 6));
  for (std::size_t& read_size : read_sizes) {
    read_size = input.ConsumeIntegralInRange<std::size_t>(1, 700);
  }
  const bool reuse_line = input.ConsumeBool();
  // A long run of one byte, so that lines near the line limit are met.
  const bool long_run = input.ConsumeIntegralInRange(0, 7) == 0;
  const std::size_t run_length = input.ConsumeIntegralInRange<std::size_t>(
      LineReader::kMaxLineLength - 4, LineReader::kMaxLineLength + 2);
  const std::uint16_t run_at = input.ConsumeIntegral<std::uint16_t>();
  const char run_byte = input.ConsumeIntegral<char>();
  Text content = input.ConsumeRemainingBytesAsString();
  if (long_run) content.insert(run_at % (content.size() + 1), run_length, run_byte);

  const Reading expected = ReferenceReading(content);

  MemoryFile file(content, read_sizes);
  LineReader reader(file, block_size);
  Text reused;
  const Reading by_reader = ReadAll(
      content, [&] { return reader.AtEnd(kRunTimePlace); },
      [&] {
        if (!reuse_line) return reader.ReadLine(kRunTimePlace);
        reader.ReadLine(reused, kRunTimePlace);
        return reused;
      });
  Check(by_reader == expected);
  if (expected.failure == 0) Check(reader.EndFlag());

  MemoryOpener opener(content, read_sizes);
  FileChannels channels(opener);
  channels.OpenInput(1, "voradial.dat");
  const Reading by_channel = ReadAll(
      content, [&] { return channels.AtEndOfFile(1); },
      [&] {
        if (!reuse_line) return channels.ReadLine(1);
        channels.ReadLine(1, reused);
        return reused;
      });
  Check(by_channel == expected);
  channels.CloseAll();
  Check(!channels.AnyOpen());
  return 0;
}
