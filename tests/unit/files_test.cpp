/*
 * Checks how host errors become error numbers, how names are compared, and how HostFiles opens
 * real files for reading. The error and name tests are plain calls over fixed values. The
 * HostFiles tests share a fixture that works inside a fresh scratch directory, where a test writes
 * files, opens them by name and compares the bytes, the error number or the host's cause.
 */
#include "platform/files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <vector>

#include "failure_number.hpp"
#include "files_test_scratch.hpp"
#include "platform/file_errors.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {
namespace {

// The whole content of a file opened through the host.
Text ContentOf(HostFiles& host, const Text& name) {
  std::unique_ptr<BlockFile> file = host.OpenForReading(name, kRunTimePlace);
  Text content;
  char block[512];
  // ReadBlock returns the number of bytes it put in the block, and zero ends the loop. The count
  // goes to append because a block may be partly filled and a file may itself hold zero bytes.
  while (const std::size_t count = file->ReadBlock(block, sizeof block, kRunTimePlace)) {
    content.append(block, count);
  }
  file->Close(kRunTimePlace);
  return content;
}

// The operation matters as well as the host error: ENOENT is kFileNotFound during an open but
// kPathFileAccessError during a close.
TEST(FileErrorsTest, HostErrorsSortIntoErrorNumbers) {
  using enum FileOperation;
  const struct {
    int host_error;
    FileOperation operation;
    int number;
  } cases[] = {
      {ENOENT, kOpen, error::kFileNotFound},         {ENOTDIR, kOpen, error::kPathNotFound},
      {EMFILE, kOpen, error::kTooManyFiles},         {ENFILE, kOpen, error::kTooManyFiles},
      {EACCES, kOpen, error::kPathFileAccessError},  {EPERM, kOpen, error::kPathFileAccessError},
      {EISDIR, kOpen, error::kPathFileAccessError},  {ELOOP, kOpen, error::kFileNotFound},
      {ENAMETOOLONG, kOpen, error::kFileNotFound},   {EACCES, kRead, error::kPathFileAccessError},
      {EBADF, kRead, error::kPathFileAccessError},   {ENOENT, kClose, error::kPathFileAccessError},
      {EINVAL, kClose, error::kPathFileAccessError},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(ErrorNumberOf(row.host_error, row.operation), row.number)
        << "errno " << row.host_error << " during " << static_cast<int>(row.operation);
  }
}

TEST(FileErrorsTest, DeviceFailuresCountTheSameDuringEveryOperation) {
  const struct {
    int host_error;
    int number;
  } cases[] = {
      {EAGAIN, error::kPermissionDenied},  {EWOULDBLOCK, error::kPermissionDenied},
      {ETXTBSY, error::kPermissionDenied}, {EROFS, error::kPermissionDenied},
      {ENXIO, error::kDeviceUnavailable},  {ENODEV, error::kDeviceUnavailable},
      {ENOSPC, error::kDeviceFault},       {ETIMEDOUT, error::kDeviceTimeout},
      {ENOMEDIUM, error::kDiskNotReady},   {EMEDIUMTYPE, error::kDiskMediaError},
      {EIO, error::kDeviceIoError},
  };
  for (const auto& row : cases) {
    for (FileOperation operation :
         {FileOperation::kOpen, FileOperation::kRead, FileOperation::kClose}) {
      EXPECT_EQ(ErrorNumberOf(row.host_error, operation), row.number)
          << "errno " << row.host_error << " during " << static_cast<int>(operation);
    }
  }
}

TEST(FileNamesTest, SameNameIgnoringCase) {
  EXPECT_TRUE(SameNameIgnoringCase("voradial.dat", "VORADIAL.DAT"));
  EXPECT_TRUE(SameNameIgnoringCase("VoRaDiAl.DaT", "voradial.dat"));
  EXPECT_TRUE(SameNameIgnoringCase("", ""));
  EXPECT_FALSE(SameNameIgnoringCase("voradial.dat", "voradial.da"));
  EXPECT_FALSE(SameNameIgnoringCase("voradial.dat", "voradial_dat"));
  // '[' and '{' are 0x5B and 0x7B, and the bytes below are 0xC9 and 0xE9. Both pairs differ by
  // 0x20 just as 'A' and 'a' do, so folding by that bit without a range check would match them.
  EXPECT_FALSE(SameNameIgnoringCase("[", "{"));  // only the letters A to Z fold
  EXPECT_FALSE(SameNameIgnoringCase("\xC9", "\xE9"));
}

class HostFilesTest : public testing::Test {
 protected:
  // Declared before host_, so the current directory is already the scratch directory when host_ is
  // made, and it is left only after host_ is gone.
  ScratchDirectory scratch_;
  HostFiles host_;
};

TEST_F(HostFilesTest, FindsTheNameExactlyFirstThenIgnoringCase) {
  scratch_.Write("VORADIAL.DAT", "upper");
  EXPECT_EQ(ContentOf(host_, "voradial.dat"), "upper");
  EXPECT_EQ(ContentOf(host_, "VoRaDiAl.dAt"), "upper");
  // Both spellings now exist side by side, which needs a file system that tells upper from lower
  // case. "Voradial.dat" matches neither exactly and takes VORADIAL.DAT, since 'V' (0x56) sorts
  // before 'v' (0x76).
  scratch_.Write("voradial.dat", "lower");
  EXPECT_EQ(ContentOf(host_, "voradial.dat"), "lower");
  EXPECT_EQ(ContentOf(host_, "VORADIAL.DAT"), "upper");
  EXPECT_EQ(ContentOf(host_, "Voradial.dat"), "upper");  // the first in byte order
}

TEST_F(HostFilesTest, NamesWithADirectoryAreTakenAsGiven) {
  std::filesystem::create_directory(scratch_.Path() / "sub");
  scratch_.Write("sub/voradial.dat", "in sub");
  EXPECT_EQ(ContentOf(host_, "sub/voradial.dat"), "in sub");
  EXPECT_EQ(ContentOf(host_, (scratch_.Path() / "sub/voradial.dat").string()), "in sub");
  // With a directory in the name no search ignoring case takes place. A wrong last part is a
  // missing file, a wrong directory part a missing path.
  EXPECT_EQ(FailureNumber([&] { ContentOf(host_, "sub/VORADIAL.DAT"); }), error::kFileNotFound);
  EXPECT_EQ(FailureNumber([&] { ContentOf(host_, "SUB/voradial.dat"); }), error::kPathNotFound);
}

TEST_F(HostFilesTest, RefusalsGiveTheirErrorNumbers) {
  scratch_.Write("plain.dat", "x");
  std::filesystem::create_directory(scratch_.Path() / "voradial.dat");
  // Each with the host's own word for it, which the messages without a screen give.
  const struct {
    // A Text can hold a zero byte. The last name is 11 bytes long; cut at the zero it would name
    // plain.dat, which exists and would open.
    Text name;
    // ENOENT alone does not settle the number: it goes with kFileNotFound when the directory
    // exists and with kPathNotFound when the directory is missing.
    int number;
    int cause;
  } cases[] = {
      {"missing.dat", error::kFileNotFound, ENOENT},
      {"MISSING.DAT", error::kFileNotFound, ENOENT},
      {"nodir/voradial.dat", error::kPathNotFound, ENOENT},
      {"nodir/deeper/voradial.dat", error::kPathNotFound, ENOENT},
      {"plain.dat/voradial.dat", error::kPathNotFound, ENOTDIR},
      {"voradial.dat", error::kPathFileAccessError, EISDIR},  // a directory
      {"VORADIAL.DAT", error::kPathFileAccessError, EISDIR},  // a directory, found ignoring case
      {"/dev/null", error::kPathFileAccessError, kNotARegularFile},  // a device
      {Text("plain.dat\0x", 11), error::kFileNotFound, ENOENT},
  };
  for (const auto& refusal : cases) {
    try {
      host_.OpenForReading(refusal.name, kRunTimePlace);
      ADD_FAILURE() << refusal.name << " opened";
    } catch (const RunTimeFailure& failure) {
      EXPECT_EQ(failure.Number(), refusal.number) << refusal.name;
      EXPECT_EQ(failure.Cause(), refusal.cause) << refusal.name;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path() / "missing.dat"));  // nothing created
}

TEST_F(HostFilesTest, FifoIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo("voradial.dat", 0600), 0);
  auto opening = std::async(std::launch::async, [&] {
    // Opening a FIFO for reading normally blocks until a writer comes, so the opens run on another
    // thread. Their two numbers travel in one int, the first times 1000.
    return FailureNumber([&] { host_.OpenForReading("VORADIAL.DAT", kRunTimePlace); }) * 1000 +
           FailureNumber([&] { host_.OpenForReading("voradial.dat", kRunTimePlace); });
  });
  if (opening.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "the open waits for a writer";
    // Let the waiting open go on: a writer comes and goes.
    for (int i = 0; i < 2; ++i) {
      // Opening for writing releases a reader blocked on the same FIFO; two rounds serve the two
      // opens. Without this, get() below would wait forever and the test would hang rather than
      // fail.
      const int writer = ::open("voradial.dat", O_WRONLY);
      if (writer >= 0) ::close(writer);
    }
  }
  EXPECT_EQ(opening.get(), error::kPathFileAccessError * 1000 + error::kPathFileAccessError);
}

TEST_F(HostFilesTest, UnreadableFileIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may read every file";
  scratch_.Write("voradial.dat", "secret");
  ASSERT_EQ(::chmod("voradial.dat", 0200), 0);
  EXPECT_EQ(FailureNumber([&] { host_.OpenForReading("voradial.dat", kRunTimePlace); }),
            error::kPathFileAccessError);
}

TEST_F(HostFilesTest, TooManyOpenFiles) {
  scratch_.Write("voradial.dat", "x");
  // A failure before the descriptors run out, so that a checking run-time has seen the
  // failure's type already and needs no descriptor of its own for it.
  ASSERT_EQ(FailureNumber([&] { host_.OpenForReading("missing.dat", kRunTimePlace); }),
            error::kFileNotFound);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit lowered = saved;
  // Only the soft limit drops; the hard limit stays, so the old value can be set again without
  // privileges.
  lowered.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
  std::vector<int> taken;  // every descriptor below the limit in use
  for (int descriptor; (descriptor = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
    taken.push_back(descriptor);
  const int exact = FailureNumber([&] { host_.OpenForReading("voradial.dat", kRunTimePlace); });
  const int ignoring_case =
      FailureNumber([&] { host_.OpenForReading("VORADIAL.DAT", kRunTimePlace); });
  // The descriptors and the limit come back before the results are checked, so that reporting a
  // failure and removing the scratch directory have descriptors to work with.
  for (int descriptor : taken) ::close(descriptor);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_EQ(exact, error::kTooManyFiles);
  EXPECT_EQ(ignoring_case, error::kTooManyFiles);
  EXPECT_EQ(ContentOf(host_, "voradial.dat"), "x");
}

TEST_F(HostFilesTest, OpensWithoutALockAndWritesNothing) {
  const Text content = "#212 New York\r\n";
  scratch_.Write("voradial.dat", content);
  ASSERT_EQ(::chmod("voradial.dat", 0444), 0);
  const int holder = ::open("voradial.dat", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // A flock belongs to one open of a file, so a second open in this same process that asked for a
  // lock would meet this exclusive one.
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  const auto before = std::filesystem::last_write_time(scratch_.Path() / "voradial.dat");
  std::unique_ptr<BlockFile> file = host_.OpenForReading("voradial.dat", kRunTimePlace);
  EXPECT_EQ(::flock(holder, LOCK_UN), 0);  // the lock was never contested
  char block[512];
  EXPECT_EQ(file->ReadBlock(block, sizeof block, kRunTimePlace), content.size());
  EXPECT_EQ(Text(block, content.size()), content);
  EXPECT_EQ(file->ReadBlock(block, sizeof block, kRunTimePlace), 0u);
  file->Close(kRunTimePlace);
  ::close(holder);
  EXPECT_EQ(std::filesystem::last_write_time(scratch_.Path() / "voradial.dat"), before);
  // One entry means the open left no lock file or other helper beside the data file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch_.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace voradial
