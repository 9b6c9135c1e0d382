/*
 * Checks how LineReader cuts bytes into lines, numbers them and fails, on files held in memory.
 * ChunkedFile decides where each read ends and BadPartFile makes reads fail from an offset on; the
 * reader uses both through the BlockFile interface. A typical test builds such a file, puts a
 * LineReader on it and drains it with AtEnd before each ReadLine, then compares the lines with the
 * expected ones. Content is often run through several read and block sizes, and one expected
 * result must hold for them all. The last test calls OrdinaryRunLength directly, without a reader.
 */
#include "runtime/line_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "failure_number.hpp"
#include "line_reader_test_cases.hpp"
#include "runtime/byte_kernels.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {
namespace {

// A file in memory that hands out at most chunk bytes per read, so that block
// boundaries fall wherever a test wants them.
class ChunkedFile : public BlockFile {
 public:
  ChunkedFile(Text content, std::size_t chunk) : content_(std::move(content)), chunk_(chunk) {}

  // A count below size does not mean the end: with chunk 1, a three-byte file takes three reads of
  // one byte and then a fourth that returns 0. Only that 0 tells the reader that nothing is left.
  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite) override {
    ++reads_;
    // Records what the reader asked for, before chunk or the end of the content cuts it down.
    largest_request_ = std::max(largest_request_, size);
    // The subtraction cannot wrap below zero, because MoveTo holds position_ at or below the
    // content size and each read advances it by no more than what is left.
    const std::size_t count = std::min({size, chunk_, content_.size() - position_});
    std::copy_n(content_.data() + position_, count, buffer);
    position_ += count;
    return count;
  }
  void MoveTo(std::uint64_t offset, CallSite) override {
    position_ = std::min<std::size_t>(offset, content_.size());
  }
  void Close(CallSite) override {}

  // Adds bytes at the end, as when the file grows while it is read.
  void Grow(const Text& more) { content_ += more; }
  // Counts each call of ReadBlock, those that returned 0 included.
  int Reads() const { return reads_; }
  std::size_t LargestRequest() const { return largest_request_; }

 private:
  Text content_;
  std::size_t chunk_;
  std::size_t position_ = 0;
  int reads_ = 0;
  std::size_t largest_request_ = 0;
};

// Every line, read as the application reads: the end test before each line.
std::vector<Text> AllLines(LineReader& reader) {
  // Each line is copied into a Text of its own, so the list does not depend on the reader's
  // buffers. If a read fails, the exception leaves this function and the lines gathered so far are
  // lost with it.
  std::vector<Text> lines;
  while (!reader.AtEnd(kRunTimePlace)) lines.emplace_back(reader.ReadLine(kRunTimePlace));
  return lines;
}

// Builds content from byte codes where a literal would go wrong: a NUL would end it early, and a
// hex escape followed by a letter such as B would swallow that letter as another digit.
Text Bytes(std::initializer_list<int> codes) {
  Text bytes;
  for (int code : codes) bytes.push_back(static_cast<char>(code));
  return bytes;
}

constexpr int kCr = 0x0D;
constexpr int kLf = 0x0A;
constexpr int kNul = 0x00;
// Ctrl-Z ends the data wherever it stands, even in the middle of a line; nothing after it is
// delivered.
constexpr int kMark = 0x1A;

struct LineCase {
  const char* rule;
  Text content;
  std::vector<Text> lines;
};

// The subtle cases turn on the byte just before a carriage return. After a line feed that is data,
// the return is data too, so A LF CR B stays one line. In A CR LF CR B the line feed belongs to
// the first line end, so the second return ends an empty line. A NUL is dropped but still
// separates its neighbours: in A LF NUL CR B the return ends the line.
std::vector<LineCase> LineCases() {
  const Text long_run(700, 'x');
  return {
      {"empty file", "", {}},
      {"Ctrl-Z first ends everything", Bytes({kMark, 'A', kCr, kLf}), {}},
      {"last line without CR", "AB", {"AB"}},
      {"lone CR at the end", "AB\r", {"AB"}},
      {"CR LF Ctrl-Z at the end", Bytes({'A', kCr, kLf, kMark, 'B', kCr}), {"A"}},
      {"Ctrl-Z mid-line", Bytes({'A', 'B', kMark, 'C', kCr, kLf, 'D'}), {"AB"}},
      {"CR LF is one line end", "A\r\nB\r\n", {"A", "B"}},
      {"CR alone ends a line", "A\rB\r", {"A", "B"}},
      {"CR CR LF", "A\r\r\n", {"A", ""}},
      {"CR LF CR LF is two line ends", "\r\n\r\n", {"", ""}},
      {"LF alone is data", "A\nB\nC", {"A\nB\nC"}},
      {"LF-only line ends up to the first CR", "A\nB\nC\rD", {"A\nB\nC", "D"}},
      {"LF then CR is data", Bytes({'A', kLf, kCr, 'B', kCr, kLf}), {Bytes({'A', kLf, kCr, 'B'})}},
      {"CR after a stored CR ends",
       Bytes({'A', kLf, kCr, kCr, 'B'}),
       {Bytes({'A', kLf, kCr}), "B"}},
      {"LF ending a line", Bytes({'A', kLf, kCr, kLf}), {Bytes({'A', kLf, kCr, kLf})}},
      {"consumed LF does not count", Bytes({'A', kCr, kLf, kCr, 'B'}), {"A", "", "B"}},
      {"NUL dropped", Bytes({'A', kNul, 'B', kCr, kLf}), {"AB"}},
      {"NUL between LF and CR", Bytes({'A', kLf, kNul, kCr, 'B'}), {Bytes({'A', kLf}), "B"}},
      {"line of NULs only", Bytes({kNul, kNul, kCr, kNul}), {"", ""}},
      {"CR LF at the very start", "\r\nA", {"", "A"}},
      {"non-LF after CR begins the next line", "A\rBC\r\n", {"A", "BC"}},
      {"bytes delivered as they are",
       Bytes({0xFF, 0x82, 0x09, 0x1B, 0x7F, kCr}),
       {Bytes({0xFF, 0x82, 0x09, 0x1B, 0x7F})}},
      {"long lines whole", long_run + "\r\n" + long_run, {long_run, long_run}},
  };
}

TEST(LineReaderTest, LineRulesHoldWhereverTheBlocksEnd) {
  for (const LineCase& line_case : LineCases()) {
    // Reads of one byte split every pair such as CR LF, so the reader has to carry what it knows
    // about the previous byte from one read to the next.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{512},
                              LineReader::kBlockSize}) {
      for (std::size_t block : {LineReader::kMinBlockSize, LineReader::kBlockSize}) {
        ChunkedFile file(line_case.content, chunk);
        LineReader reader(file, block);
        EXPECT_EQ(AllLines(reader), line_case.lines)
            << line_case.rule << ", reads of " << chunk << ", block " << block;
        EXPECT_TRUE(reader.EndFlag()) << line_case.rule;
      }
    }
  }
}

// Each line's number is the one a text editor shows for its first character: line feeds
// and carriage returns that the reader keeps inside a line end editor lines of their own.
TEST(LineReaderTest, LineNumbersAreThoseOfAnEditor) {
  const struct {
    const char* rule;
    Text content;
    std::vector<std::uint32_t> numbers;
  } cases[] = {
      {"CR LF ends", "a\r\nb\r\nc", {1, 2, 3}},
      {"lone CR ends", "a\rb\rc\r", {1, 2, 3}},
      {"LF inside a line", "a\nb\r\nc\r\n", {1, 3}},
      {"LF CR inside a line", "a\n\rb\r\nc", {1, 4}},
      {"LF CR LF inside a line", "a\n\r\nb\r\nc", {1, 4}},
      {"NUL dropped", Text("a\0\nb\rc", 7), {1, 3}},
      // The NUL parts the carriage return from the line feed: two line ends, as in the file.
      {"LF CR NUL LF inside a line", Text("a\n\r\0\nb\r\nc", 10), {1, 5}},
      {"empty lines", "\r\n\r\n\rx", {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    for (std::size_t chunk : {std::size_t{1}, LineReader::kBlockSize}) {
      ChunkedFile file(c.content, chunk);
      LineReader reader(file, LineReader::kMinBlockSize);
      std::vector<std::uint32_t> numbers;
      while (!reader.AtEnd(kRunTimePlace)) {
        reader.ReadLine(kRunTimePlace);
        numbers.push_back(reader.LineNumber());
      }
      EXPECT_EQ(numbers, c.numbers) << c.rule << ", reads of " << chunk;
    }
  }
}

TEST(LineReaderTest, BlockBoundariesAtTheBlockSize) {
  for (std::size_t block : {LineReader::kMinBlockSize, LineReader::kBlockSize}) {
    for (const BoundaryCase& boundary_case : BoundaryCases(block)) {
      // The file hands out as much as the reader's block holds, so reads end exactly at the block
      // size for which the cases were built.
      ChunkedFile file(boundary_case.content, block);
      LineReader reader(file, block);
      EXPECT_EQ(AllLines(reader), boundary_case.lines) << boundary_case.rule << ", block " << block;
    }
  }
}

TEST(LineReaderTest, LineLengthLimit) {
  // The limit is on the bytes delivered, not on those in the file. 32766 letters and a NUL still
  // fit, since the NUL is dropped, while 32765 letters with a kept LF and CR come to 32767 and
  // fail. The line end itself does not count, and a failure of 0 means that the line must be read.
  const struct {
    Text content;
    int failure;
  } cases[] = {
      {Text(32766, 'a') + "\r\n", 0},
      {Text(32766, 'a'), 0},
      {Text(32766, 'a') + Bytes({kNul}) + "\r", 0},
      {Text(32767, 'a') + "\r\n", error::kIllegalFunctionCall},
      {Text(32765, 'a') + "\n\r", error::kIllegalFunctionCall},
      {Text(40000, 'a'), error::kIllegalFunctionCall},
  };
  for (const auto& limit_case : cases) {
    ChunkedFile file(limit_case.content, LineReader::kBlockSize);
    LineReader reader(file);
    Text line;
    EXPECT_EQ(FailureNumber([&] { line = reader.ReadLine(kRunTimePlace); }), limit_case.failure)
        << limit_case.content.size() << " bytes";
    if (limit_case.failure == 0) {
      EXPECT_EQ(line.size(), LineReader::kMaxLineLength);
    }
  }
}

// A line too long to be read names its number, as a text editor counts lines: after two
// lines, one with a line feed inside, it is the fourth.
TEST(LineReaderTest, ALineTooLongNamesItsLine) {
  const Text content = "#201 A\r\n  200\n  201\r\n" + Text(40000, 'a') + "\r\n  300\r\n";
  // The long line runs over many blocks of 512 bytes, and its number must still be that of its
  // start.
  for (const std::size_t block : {std::size_t{512}, LineReader::kBlockSize}) {
    ChunkedFile file(content, block);
    LineReader reader(file, block);
    reader.ReadLine(kRunTimePlace);
    reader.ReadLine(kRunTimePlace);
    try {
      reader.ReadLine(kRunTimePlace);
      ADD_FAILURE() << "no failure";
    } catch (const RunTimeFailure& failure) {
      EXPECT_EQ(failure.Number(), error::kIllegalFunctionCall);
      EXPECT_EQ(failure.Line(), 4u) << "block " << block;
    }
  }
  // Every other failure has no line.
  ChunkedFile file(Text("A\r\n"), 512);
  LineReader reader(file);
  AllLines(reader);
  try {
    reader.ReadLine(kRunTimePlace);
  } catch (const RunTimeFailure& failure) {
    EXPECT_EQ(failure.Line(), 0u);
  }
}

TEST(LineReaderTest, ReadingPastTheEndFailsWithTheCallersPlace) {
  // Three ways to have no more input: an empty file, a last line already read, and a Ctrl-Z with
  // bytes still behind it.
  for (const Text& content : {Text(""), Text("A\r\n"), Bytes({'A', kCr, kMark, 'B'})}) {
    ChunkedFile file(content, 512);
    LineReader reader(file);
    AllLines(reader);
    const CallSite site(0x0123);
    try {
      reader.ReadLine(site);
      ADD_FAILURE() << "no failure after the end";
    } catch (const RunTimeFailure& failure) {
      EXPECT_EQ(failure.Number(), error::kInputPastEndOfFile);
      // The failure must carry the site given to this very call, so that the error is reported at
      // the statement that read too far.
      EXPECT_EQ(failure.Site(), site);
    }
  }
}

TEST(LineReaderTest, EndFlagStaysSetWhenTheFileGrows) {
  ChunkedFile file("A\r\n", 512);
  LineReader reader(file);
  EXPECT_EQ(AllLines(reader), std::vector<Text>{"A"});
  // Taken once the end has been met; the equal count at the close shows that neither the end test
  // nor the failing read went back to the file.
  const int reads = file.Reads();
  file.Grow("B\r\n");
  EXPECT_TRUE(reader.AtEnd(kRunTimePlace));
  EXPECT_EQ(FailureNumber([&] { reader.ReadLine(kRunTimePlace); }), error::kInputPastEndOfFile);
  EXPECT_EQ(file.Reads(), reads);
}

TEST(LineReaderTest, EndTestLooksAheadWithoutConsuming) {
  ChunkedFile file("AB\r\nC", 512);
  LineReader reader(file);
  EXPECT_FALSE(reader.AtEnd(kRunTimePlace));
  EXPECT_EQ(file.Reads(), 1);
  // Asking again must change nothing: the line that follows still comes with its first byte.
  EXPECT_FALSE(reader.AtEnd(kRunTimePlace));
  EXPECT_EQ(reader.ReadLine(kRunTimePlace), "AB");
  EXPECT_EQ(reader.ReadLine(kRunTimePlace), "C");
  EXPECT_TRUE(reader.AtEnd(kRunTimePlace));
}

TEST(LineReaderTest, ReadsInLargeBlocks) {
  Text content;
  while (content.size() < 300000) content += "*Some City, ST\r\n  201 202 203\r\n";
  ChunkedFile file(content, LineReader::kBlockSize);
  LineReader reader(file);
  EXPECT_FALSE(AllLines(reader).empty());
  EXPECT_EQ(file.LargestRequest(), LineReader::kBlockSize);
  // The full blocks, one read for the remainder and one that returns 0. This holds because the
  // content is no exact multiple of the block size; if it were, there would be one read fewer.
  EXPECT_EQ(static_cast<std::size_t>(file.Reads()), content.size() / LineReader::kBlockSize + 2);
}

// A file whose reads fail once they would deliver a byte at or after a bad offset, as
// reads over a bad part of a disk do.
class BadPartFile : public BlockFile {
 public:
  BadPartFile(Text content, std::size_t bad_from, int number)
      : content_(std::move(content)), bad_from_(bad_from), number_(number) {}
  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite site) override {
    // MoveTo does not limit the position here, so it is clamped before the subtraction, which
    // would otherwise wrap to a huge count.
    const std::size_t count =
        std::min(size, content_.size() - std::min(position_, content_.size()));
    // The whole read fails if its range touches the bad part, even when it starts with good bytes.
    // With bad_from 1024, a read of bytes 512 to 1023 still succeeds. At the end, count is 0 and
    // nothing fails.
    if (count > 0 && position_ + count > bad_from_) Fail(number_, site);
    std::copy_n(content_.data() + position_, count, buffer);
    position_ += count;
    return count;
  }
  void MoveTo(std::uint64_t offset, CallSite) override { position_ = offset; }
  void Close(CallSite) override {}

 private:
  Text content_;
  std::size_t bad_from_;
  int number_;
  std::size_t position_ = 0;
};

// A failing read ends the reading where it ends it for a reader of 512-byte blocks: the
// lines of the blocks before the bad part are delivered first.
TEST(LineReaderTest, AFailingReadComesWhereItComesFor512ByteBlocks) {
  Text content;
  for (int line = 0; line < 1000; ++line)
    content += "line " + std::to_string(1000 + line) + "\r\n";  // 11 bytes each
  // With bad_from 600 the bad block starts at 512, and 512 / 11 gives 46 whole lines. Offset 1024
  // leaves two good blocks, 1024 / 11 = 93 lines; offset 5000 lies in the block from 4608, and
  // 4608 / 11 = 418.
  const struct {
    std::size_t bad_from;
    std::size_t lines;  // those that end before the 512-byte block of the bad offset
  } cases[] = {{0, 0}, {600, 46}, {1024, 93}, {5000, 418}};
  for (const auto& bad : cases) {
    for (std::size_t block : {LineReader::kExactBlockSize, LineReader::kBlockSize}) {
      BadPartFile file(content, bad.bad_from, error::kDeviceIoError);
      LineReader reader(file, block);
      // Declared outside the lambda, so that the lines read before the failure outlive the
      // exception. A large read reaches over offset 600 and fails as a whole, yet the 46 lines
      // before the bad block must still arrive.
      std::vector<Text> lines;
      EXPECT_EQ(FailureNumber([&] {
                  while (!reader.AtEnd(kRunTimePlace))
                    lines.emplace_back(reader.ReadLine(kRunTimePlace));
                }),
                error::kDeviceIoError);
      EXPECT_EQ(lines.size(), bad.lines) << "bad from " << bad.bad_from << ", block " << block;
      // With the bad part at offset 0 no line is delivered, and back() on an empty vector is
      // undefined.
      if (!lines.empty()) {
        EXPECT_EQ(lines.back(), "line " + std::to_string(1000 + bad.lines - 1));
      }
    }
  }
}

TEST(LineReaderTest, OrdinaryRunStopsAtTheFirstLineRuleByte) {
  for (char rule_byte : {'\r', '\n', '\0', '\x1A'}) {
    for (std::size_t at = 0; at < 40; ++at) {
      Text bytes(40, 'q');
      bytes[5] = '\t';  // other control characters are ordinary
      if (at != 5) bytes[at] = rule_byte;
      // At offset 5 the tab stays and no rule byte is placed, so the run covers all 40 bytes.
      const std::size_t expected = at == 5 ? 40 : at;
      EXPECT_EQ(OrdinaryRunLength(bytes.data(), bytes.data() + bytes.size()), expected)
          << "byte " << static_cast<int>(rule_byte) << " at " << at;
      bytes[39] = rule_byte;  // a later one does not matter
      // The range now ends just before the rule byte, so the length is the whole range: the
      // function must not look past its end pointer, and an empty range gives 0.
      EXPECT_EQ(OrdinaryRunLength(bytes.data(), bytes.data() + at), at);
    }
  }
}

}  // namespace
}  // namespace voradial
