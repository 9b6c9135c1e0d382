/*
 * Checks numbered file channels, first over files in memory that can be told to fail and then over
 * real files of the host. A test opens a name on a channel, reads lines until the end of the file
 * is reported and closes all channels together. The files in memory count how many are open, which
 * shows whether a channel has let go of its file after a close, a failure or its destruction.
 * Failures are caught as a number and a call site, so tests can check both what went wrong and
 * which call is blamed.
 */
#include "runtime/file_channel.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "files_test_scratch.hpp"
#include "line_reader_test_cases.hpp"
#include "platform/files.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {
namespace {

// Files in memory, with failures to order.
class MemoryFiles : public FileOpener {
 public:
  struct Entry {
    Text content;
    int read_failure = 0;   // the error number of every read, 0 for none
    int close_failure = 0;  // the error number of the close, 0 for none
  };

  // Adding a name again replaces its entry, which lets a loop reuse a name with another failure
  // number. Do so while the file is closed, because an open one reads straight from the entry.
  void Add(const Text& name, Entry entry) { entries_[name] = std::move(entry); }
  int OpenCount() const { return open_count_; }

  // A missing name fails before a File is made, so the count of open files stays as it was.
  std::unique_ptr<BlockFile> OpenForReading(const Text& name, CallSite site) override {
    const auto found = entries_.find(name);
    if (found == entries_.end()) Fail(error::kFileNotFound, site);
    return std::make_unique<File>(found->second, open_count_);
  }

 private:
  class File : public BlockFile {
   public:
    File(const Entry& entry, int& open_count) : entry_(entry), open_count_(open_count) {
      ++open_count_;
    }
    // Counts down just for a file that was not closed before. Without the test, a closed file
    // would be counted down twice.
    ~File() override {
      if (open_) --open_count_;
    }
    // Gives what is left when that is less than the block asked for, and 0 at the end: 10 bytes
    // read in blocks of 8 come as 8, 2 and 0.
    std::size_t ReadBlock(char* buffer, std::size_t size, CallSite site) override {
      if (entry_.read_failure != 0) Fail(entry_.read_failure, site);
      const std::size_t count = std::min(size, entry_.content.size() - position_);
      std::copy_n(entry_.content.data() + position_, count, buffer);
      position_ += count;
      return count;
    }
    void MoveTo(std::uint64_t offset, CallSite) override {
      // The position is held to the size of the content. Beyond it, the unsigned subtraction in
      // ReadBlock would wrap round to a huge count.
      position_ = std::min<std::size_t>(offset, entry_.content.size());
    }
    void Close(CallSite site) override {
      // The file is marked closed and counted down before the failure is raised, so a failing
      // close still releases it and the destructor does not count it again.
      open_ = false;
      --open_count_;
      if (entry_.close_failure != 0) Fail(entry_.close_failure, site);
    }

   private:
    // Refers to the entry in the map and copies nothing. A std::map keeps its elements in place
    // when others are added, so files may be added while this one is open.
    const Entry& entry_;
    int& open_count_;
    std::size_t position_ = 0;
    bool open_ = true;
  };

  std::map<Text, Entry> entries_;
  int open_count_ = 0;
};

struct Failure {
  // 0 stands for an operation that raised nothing.
  int number = 0;
  CallSite site{0};
};

// Catches run-time failures alone; another exception goes on to the test framework and fails the
// test.
Failure FailureOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const RunTimeFailure& failure) {
    return {failure.Number(), failure.Site()};
  }
  return {};
}

std::vector<Text> AllLines(FileChannels& channels, int channel) {
  std::vector<Text> lines;
  while (!channels.AtEndOfFile(channel)) lines.emplace_back(channels.ReadLine(channel));
  // The lines are stored as Text of their own, so they remain valid after later reads and after
  // the channel is closed.
  return lines;
}

// Handed to calls that should fail, so that a test can tell whether the failure names the caller's
// place.
const CallSite kSite(0x0456);

class FileChannelTest : public testing::Test {
 protected:
  FileChannelTest() {
    files_.Add("voradial.dat", {"#212 New York\r\n*Manhattan\r\n  555 556\r\n"});
    files_.Add("empty.dat", {""});
  }
  // Must stand before channels_, which refers to it. Members are destroyed in reverse order, so
  // the channels close their files while the count is still there.
  MemoryFiles files_;
  FileChannels channels_{files_};
};

TEST_F(FileChannelTest, OpensReadsAndClosesAsTheApplicationDoes) {
  EXPECT_FALSE(channels_.AnyOpen());
  channels_.OpenInput(1, "voradial.dat");
  EXPECT_TRUE(channels_.AnyOpen());
  const std::vector<Text> lines{"#212 New York", "*Manhattan", "  555 556"};
  EXPECT_EQ(AllLines(channels_, 1), lines);
  channels_.CloseAll();
  EXPECT_FALSE(channels_.AnyOpen());
  EXPECT_EQ(files_.OpenCount(), 0);
  channels_.OpenInput(1, "voradial.dat");  // afresh from the first line
  EXPECT_EQ(AllLines(channels_, 1), lines);
  channels_.CloseAll();
}

// The end is reported before any read, and a read in spite of it is a failure, not an empty line.
TEST_F(FileChannelTest, EmptyFileIsAtTheEndRightAway) {
  channels_.OpenInput(1, "empty.dat");
  EXPECT_TRUE(channels_.AtEndOfFile(1));
  EXPECT_EQ(FailureOf([&] { channels_.ReadLine(1, kSite); }).number, error::kInputPastEndOfFile);
}

// Channel 7 is opened first so that several faults can meet in one call, and the number shows
// which is checked first. A channel outside 1 to 255 or an empty name comes before a channel in
// use, and that before a missing file: 7 with "" is a bad name, 7 with "missing.dat" is already
// open.
TEST_F(FileChannelTest, OpenChecksInOrder) {
  channels_.OpenInput(7, "voradial.dat");
  const struct {
    int channel;
    Text name;
    int number;
  } cases[] = {
      {0, "voradial.dat", error::kBadFileNameOrNumber},
      {256, "voradial.dat", error::kBadFileNameOrNumber},
      {-1, "voradial.dat", error::kBadFileNameOrNumber},
      {1, "", error::kBadFileNameOrNumber},
      {7, "", error::kBadFileNameOrNumber},
      {0, "missing.dat", error::kBadFileNameOrNumber},
      {7, "voradial.dat", error::kFileAlreadyOpen},
      {7, "missing.dat", error::kFileAlreadyOpen},
      {1, "missing.dat", error::kFileNotFound},
  };
  for (const auto& open_case : cases) {
    const Failure failure =
        FailureOf([&] { channels_.OpenInput(open_case.channel, open_case.name, kSite); });
    EXPECT_EQ(failure.number, open_case.number) << open_case.channel << " " << open_case.name;
    EXPECT_EQ(failure.site, kSite);
  }
  // The refused opens have left no file behind; the one counted is that of channel 7.
  EXPECT_EQ(files_.OpenCount(), 1);
}

TEST_F(FileChannelTest, ChannelsNotOpenFail) {
  channels_.OpenInput(2, "voradial.dat");
  // 1, 3 and 255 are valid but closed, 0, 256 and -1 are out of range, and both groups give the
  // same number.
  for (int channel : {0, 1, 3, 255, 256, -1}) {
    EXPECT_EQ(FailureOf([&] { channels_.AtEndOfFile(channel, kSite); }).number,
              error::kBadFileNameOrNumber)
        << channel;
    EXPECT_EQ(FailureOf([&] { channels_.ReadLine(channel, kSite); }).number,
              error::kBadFileNameOrNumber)
        << channel;
  }
}

// One file on the lowest and the highest channel: two lines read on 1 do not move 255, which still
// starts at the first line.
TEST_F(FileChannelTest, ChannelsAreIndependent) {
  channels_.OpenInput(1, "voradial.dat");
  channels_.OpenInput(255, "voradial.dat");
  EXPECT_EQ(channels_.ReadLine(1), "#212 New York");
  EXPECT_EQ(channels_.ReadLine(1), "*Manhattan");
  EXPECT_EQ(channels_.ReadLine(255), "#212 New York");
  channels_.CloseAll();
  EXPECT_FALSE(channels_.AnyOpen());
  EXPECT_EQ(files_.OpenCount(), 0);
}

TEST_F(FileChannelTest, CloseAllWithNothingOpenDoesNothing) {
  EXPECT_EQ(FailureOf([&] { channels_.CloseAll(); }).number, 0);
  EXPECT_FALSE(channels_.AnyOpen());
}

TEST_F(FileChannelTest, FailingReadOrCloseGivesItsNumber) {
  for (int number :
       {error::kPathFileAccessError, error::kPermissionDenied, error::kDeviceIoError}) {
    files_.Add("bad-read.dat", {"A\r\n", number, 0});
    files_.Add("bad-close.dat", {"A\r\n", 0, number});
    channels_.OpenInput(1, "bad-read.dat");
    // The open itself succeeds, and the failure appears when the end-of-file test has to read.
    // Asking for a line afterwards fails again with the same number.
    Failure failure = FailureOf([&] { channels_.AtEndOfFile(1, kSite); });
    EXPECT_EQ(failure.number, number);
    EXPECT_EQ(failure.site, kSite);
    EXPECT_EQ(FailureOf([&] { channels_.ReadLine(1, kSite); }).number, number);
    // A failing close still closes every channel.
    channels_.OpenInput(2, "bad-close.dat");
    failure = FailureOf([&] { channels_.CloseAll(kSite); });
    EXPECT_EQ(failure.number, number);
    EXPECT_EQ(failure.site, kSite);
    // Channel 1 closes without trouble and channel 2 fails, yet both must be free. The next round
    // opens the same two channels and would otherwise find them in use.
    EXPECT_FALSE(channels_.AnyOpen());
    EXPECT_EQ(files_.OpenCount(), 0);
  }
}

// The inner block ends with two channels open and no CloseAll, so the destructor has to release
// both files.
TEST_F(FileChannelTest, DestructionClosesWhatIsOpen) {
  {
    FileChannels channels(files_);
    channels.OpenInput(1, "voradial.dat");
    channels.OpenInput(9, "voradial.dat");
    EXPECT_EQ(files_.OpenCount(), 2);
  }
  EXPECT_EQ(files_.OpenCount(), 0);
}

// The same channel over real files of the host.
class HostFileChannelTest : public testing::Test {
 protected:
  ScratchDirectory scratch_;
  HostFiles host_;
  // Declared last and so destroyed first, which closes files still open before the scratch
  // directory goes.
  FileChannels channels_{host_};
};

// The contents are built around each block size, so that line ends fall at or near the place where
// one block stops and the next begins. Closing after each case frees channel 1 for the next.
TEST_F(HostFileChannelTest, LinesOverRealBlockBoundaries) {
  for (std::size_t block : {LineReader::kMinBlockSize, LineReader::kBlockSize}) {
    for (const BoundaryCase& boundary_case : BoundaryCases(block)) {
      scratch_.Write("voradial.dat", boundary_case.content);
      channels_.OpenInput(1, "voradial.dat");
      EXPECT_EQ(AllLines(channels_, 1), boundary_case.lines)
          << boundary_case.rule << ", block " << block;
      channels_.CloseAll();
    }
  }
}

TEST_F(HostFileChannelTest, ReopenSeesTheCurrentContent) {
  scratch_.Write("voradial.dat", "old\r\n");
  channels_.OpenInput(1, "voradial.dat");
  EXPECT_EQ(channels_.ReadLine(1), "old");
  channels_.CloseAll();
  scratch_.Write("voradial.dat", "new\r\n");
  // The name is in capitals this time and must still find the file written in small letters.
  // Nothing of the earlier content may remain from the first opening.
  channels_.OpenInput(1, "VORADIAL.DAT");
  EXPECT_EQ(AllLines(channels_, 1), std::vector<Text>{"new"});
  channels_.CloseAll();
}

TEST_F(HostFileChannelTest, MissingFileFailsAtOpen) {
  const Failure failure = FailureOf([&] { channels_.OpenInput(1, "voradial.dat", kSite); });
  EXPECT_EQ(failure.number, error::kFileNotFound);
  EXPECT_EQ(failure.site, kSite);
  // A failed open must leave the channel free.
  EXPECT_FALSE(channels_.AnyOpen());
}

}  // namespace
}  // namespace voradial
