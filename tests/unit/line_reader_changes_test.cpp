// A file changed while the program waits with it open: the reader reads ahead in large
// blocks, yet delivers exactly what a reader of 512-byte blocks delivers.
#include "runtime/line_reader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "failure_number.hpp"
#include "files_test_scratch.hpp"
#include "platform/files.hpp"
#include "runtime/file_channel.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {
namespace {

// A file in memory whose content the test changes between reads, as another program
// would change a file on disk.
class ChangingFile : public BlockFile {
 public:
  explicit ChangingFile(Text content) : content_(std::move(content)) {}

  std::size_t ReadBlock(char* buffer, std::size_t size, CallSite) override {
    ++reads_;
    const std::size_t count =
        position_ < content_.size() ? std::min(size, content_.size() - position_) : 0;
    std::copy_n(content_.data() + position_, count, buffer);
    position_ += count;
    return count;
  }
  void MoveTo(std::uint64_t offset, CallSite) override { position_ = offset; }
  void Close(CallSite) override {}

  Text& Content() { return content_; }
  int Reads() const { return reads_; }

 private:
  Text content_;
  std::uint64_t position_ = 0;
  int reads_ = 0;
};

constexpr std::size_t kLineBytes = 16;  // 32 lines to a 512-byte block

// Line number (from 1) of a file of 16-byte lines, as the reader delivers it: "old" or
// "new" text, so that a test sees which version of the file a line came from.
Text Line(const char* version, int number) {
  char text[kLineBytes];
  std::snprintf(text, sizeof text, "%s line %05d", version, number);
  return text;
}

// Lines first to last of one version, with CR LF ends.
Text FileOf(const char* version, int first, int last) {
  Text bytes;
  for (int number = first; number <= last; ++number) bytes += Line(version, number) + "\r\n";
  return bytes;
}

std::vector<Text> LinesOf(const char* version, int first, int last) {
  std::vector<Text> lines;
  for (int number = first; number <= last; ++number) lines.push_back(Line(version, number));
  return lines;
}

std::vector<Text> operator+(std::vector<Text> a, const std::vector<Text>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every line left, read as the application reads: the end test before each line.
std::vector<Text> RestOf(LineReader& reader) {
  std::vector<Text> lines;
  while (!reader.AtEnd(kRunTimePlace)) lines.emplace_back(reader.ReadLine(kRunTimePlace));
  return lines;
}

struct ChangeCase {
  const char* what;
  Text before;             // the file when it is opened
  int lines_before_wait;   // lines read before the wait
  bool end_test_before;    // the end test made before the wait, looking one byte ahead
  Text after;              // the file, changed in place during the wait
  std::vector<Text> rest;  // the lines read after the wait
};

std::vector<ChangeCase> ChangeCases() {
  const Text old_file = FileOf("old", 1, 100);
  // Bytes 0 to 511 are lines 1 to 32; the block of byte 512 holds lines 33 to 64.
  return {
      {"pause in the first block: the rest of that block as it was, later blocks as they are",
       old_file, 24, false, FileOf("new", 1, 100),
       LinesOf("old", 25, 32) + LinesOf("new", 33, 100)},
      {"pause in the second block", old_file, 40, false, FileOf("new", 1, 100),
       LinesOf("old", 41, 64) + LinesOf("new", 65, 100)},
      {"pause right at a block end: the next block read afresh", old_file, 32, false,
       FileOf("new", 1, 100), LinesOf("new", 33, 100)},
      {"the end test looked into the next block: that block is held", old_file, 32, true,
       FileOf("new", 1, 100), LinesOf("old", 33, 64) + LinesOf("new", 65, 100)},
      {"truncated after the held block", old_file, 24, false, FileOf("new", 1, 40),
       LinesOf("old", 25, 32) + LinesOf("new", 33, 40)},
      {"truncated within the held block: its bytes are still delivered", old_file, 24, false,
       FileOf("new", 1, 20), LinesOf("old", 25, 32)},
      {"truncated to nothing", old_file, 40, false, "", LinesOf("old", 41, 64)},
      {"extended", old_file, 24, false, old_file + FileOf("new", 101, 140),
       LinesOf("old", 25, 100) + LinesOf("new", 101, 140)},
      {"extended when all was read but the end not yet met", old_file, 100, false,
       old_file + FileOf("new", 101, 110), LinesOf("new", 101, 110)},
      {"a Ctrl-Z written beyond the held block ends the data there", old_file, 24, false,
       FileOf("old", 1, 50) + "\x1A" + FileOf("old", 51, 100), LinesOf("old", 25, 50)},
      {"a Ctrl-Z read ahead but beyond the held block is gone", FileOf("old", 1, 50) + "\x1A", 24,
       false, old_file, LinesOf("old", 25, 100)},
  };
}

TEST(LineReaderChangesTest, WhatIsReadAfterAWaitIsWhatA512ByteReaderReads) {
  ASSERT_EQ(FileOf("old", 1, 32).size(), LineReader::kExactBlockSize);
  for (const ChangeCase& change : ChangeCases()) {
    for (std::size_t block : {LineReader::kExactBlockSize, LineReader::kBlockSize}) {
      ChangingFile file(change.before);
      LineReader reader(file, block);
      for (int line = 0; line < change.lines_before_wait; ++line) {
        ASSERT_FALSE(reader.AtEnd(kRunTimePlace)) << change.what;
        reader.ReadLine(kRunTimePlace);
      }
      if (change.end_test_before) {
        EXPECT_FALSE(reader.AtEnd(kRunTimePlace)) << change.what;
      }
      reader.DropReadAhead();
      EXPECT_FALSE(reader.HoldsReadAhead()) << change.what;
      file.Content() = change.after;
      EXPECT_EQ(RestOf(reader), change.rest) << change.what << ", block " << block;
    }
  }
}

// The bytes a reader of 512-byte blocks has taken include the one after a carriage
// return, looked at for a line feed; where that byte lies decides the block held. The
// first line is read, the file changed, then the next two lines read.
TEST(LineReaderChangesTest, TheByteAfterALineEndCounts) {
  const struct {
    const char* what;
    std::size_t first_line;  // its length
    Text line_end;
    std::vector<Text> next;
  } cases[] = {
      {"CR LF last of the first block", 510, "\r\n", {"B-new", "old line 00001"}},
      {"CR last of the first block, LF first of the next",
       511,
       "\r\n",
       {"B-old", "old line 00001"}},
      {"CR last of the first block, another byte first of the next",
       511,
       "\r",
       {"B-old", "old line 00001"}},
      {"CR then CR last of the first block", 510, "\r\r", {"", "B-new"}},
  };
  for (const auto& line_end : cases) {
    for (std::size_t block : {LineReader::kExactBlockSize, LineReader::kBlockSize}) {
      const Text before =
          Text(line_end.first_line, 'a') + line_end.line_end + "B-old\r\n" + FileOf("old", 1, 40);
      Text after = before;
      after.replace(before.find("B-old"), 5, "B-new");
      ChangingFile file(before);
      LineReader reader(file, block);
      EXPECT_EQ(reader.ReadLine(kRunTimePlace).size(), line_end.first_line);
      reader.DropReadAhead();
      file.Content() = after;
      std::vector<Text> next;
      next.emplace_back(reader.ReadLine(kRunTimePlace));
      next.emplace_back(reader.ReadLine(kRunTimePlace));
      EXPECT_EQ(next, line_end.next) << line_end.what << ", block " << block;
    }
  }
}

TEST(LineReaderChangesTest, EndFlagOnceSetStaysSetThroughWaits) {
  ChangingFile file(FileOf("old", 1, 3));
  LineReader reader(file);
  EXPECT_EQ(RestOf(reader), LinesOf("old", 1, 3));
  reader.DropReadAhead();
  file.Content() += FileOf("new", 4, 5);
  EXPECT_TRUE(reader.AtEnd(kRunTimePlace));
  EXPECT_EQ(FailureNumber([&] { reader.ReadLine(kRunTimePlace); }), error::kInputPastEndOfFile);
}

TEST(LineReaderChangesTest, NothingIsReadAgainWithoutAChangeOfTheFile) {
  const Text content = FileOf("old", 1, 5000);  // 80,000 bytes: two large blocks
  ChangingFile file(content);
  LineReader reader(file);
  std::vector<Text> lines;
  for (int line = 0; line < 5000; ++line) {
    if (line % 24 == 0) {
      reader.DropReadAhead();  // a pause every 24 lines
      EXPECT_FALSE(reader.HoldsReadAhead());
    }
    ASSERT_FALSE(reader.AtEnd(kRunTimePlace));
    lines.emplace_back(reader.ReadLine(kRunTimePlace));
  }
  EXPECT_TRUE(reader.AtEnd(kRunTimePlace));
  EXPECT_EQ(lines, LinesOf("old", 1, 5000));
  // Each pause costs one read of what follows its block, no more.
  EXPECT_LE(file.Reads(), 5000 / 24 + 4);
}

// A line kept by the caller shows the same text however the reader reads on: through
// new blocks, lines assembled across block ends, and waits; and once the handle is
// released, or the reader is gone, it still does.
TEST(LineReaderChangesTest, KeptViewStaysReadable) {
  Text content;
  std::vector<Text> lines;
  for (int number = 0; number < 400; ++number) {
    Text line =
        "line " + std::to_string(number) + Text(static_cast<std::size_t>(number * 7 % 90), '-');
    if (number % 5 == 0) line += Text(1, '\0') + "x";  // dropped NULs make lines be assembled
    content += line + "\r\n";
    line.erase(std::remove(line.begin(), line.end(), '\0'), line.end());
    lines.push_back(line);
  }
  for (std::size_t block : {LineReader::kExactBlockSize, LineReader::kBlockSize}) {
    for (int keep_every : {1, 3, 37}) {
      ChangingFile file(content);
      LineReader reader(file, block);
      KeptLine kept;
      reader.Keep(kept);
      int kept_number = -1;
      for (int number = 0; number < 400; ++number) {
        const std::string_view line = reader.ReadLine(kRunTimePlace);
        ASSERT_EQ(line, lines[static_cast<std::size_t>(number)]);
        if (number == 300) kept.Release();  // from now on the handle holds its own copy
        if (number < 300 && number % keep_every == 0) {
          kept.Hold(line);
          kept_number = number;
        }
        if (number % 50 == 0) reader.DropReadAhead();
        ASSERT_EQ(kept.View(), lines[static_cast<std::size_t>(kept_number)])
            << "after line " << number;
      }
    }
  }
}

// The same through a channel on a real file, rewritten in place by another program.
TEST(LineReaderChangesTest, ChannelOnARealFileRewrittenDuringAWait) {
  ScratchDirectory scratch;
  HostFiles host;
  FileChannels channels(host);
  scratch.Write("voradial.dat", FileOf("old", 1, 100));
  channels.OpenInput(1, "voradial.dat");
  for (int line = 1; line <= 24; ++line) channels.ReadLine(1);
  EXPECT_TRUE(channels.HoldReadAhead());
  channels.DropReadAhead();
  EXPECT_FALSE(channels.HoldReadAhead());
  scratch.Write("voradial.dat", FileOf("new", 1, 90));  // the same file, truncated and rewritten
  std::vector<Text> rest;
  while (!channels.AtEndOfFile(1)) rest.emplace_back(channels.ReadLine(1));
  EXPECT_EQ(rest, LinesOf("old", 25, 32) + LinesOf("new", 33, 90));
  channels.CloseAll();
}

}  // namespace
}  // namespace voradial
