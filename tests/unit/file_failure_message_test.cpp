/*
 * Checks the one-line message made from a file name and a failure. Each case builds a
 * RunTimeFailure by hand, so no file is opened, and compares the whole text. Where the failure
 * carries a cause from the host, the overload that takes only the cause must give the same text.
 */
#include "platform/file_failure_message.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/file_errors.hpp"

namespace voradial {
namespace {

struct MessageCase {
  // Becomes the test's name suffix, so it must be unique and hold only characters GoogleTest
  // accepts there.
  const char* name;
  std::string file;
  RunTimeFailure failure;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of its bytes.
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class FileFailureMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FileFailureMessageTest, NamesTheFileAndTheHostsReason) {
  const MessageCase& c = GetParam();
  EXPECT_EQ(FileFailureMessage(c.file, c.failure), c.message);
  // An open made outside the channels, known by the cause alone, reads the same.
  if (c.failure.Cause() != 0) {
    EXPECT_EQ(FileFailureMessage(c.file, c.failure.Cause()), c.message);
  }
}

// Shared by every case; no expected message shows it.
constexpr CallSite kSite{0x1025};

// Directory, NotReadable and Fifo share one error number, so only the cause can tell their
// messages apart. With cause 0 the text comes from the failure itself: LineTooLong adds its line,
// 7, after the file name. The last name holds a space and an escape byte, which must come out
// quoted and as \e, not raw.
INSTANTIATE_TEST_SUITE_P(
    Failures, FileFailureMessageTest,
    ::testing::Values(
        MessageCase{"Missing", "voradial.dat", RunTimeFailure(error::kFileNotFound, kSite, ENOENT),
                    "voradial.dat: No such file or directory"},
        MessageCase{"Directory", "voradial.dat",
                    RunTimeFailure(error::kPathFileAccessError, kSite, EISDIR),
                    "voradial.dat: Is a directory"},
        MessageCase{"NotReadable", "voradial.dat",
                    RunTimeFailure(error::kPathFileAccessError, kSite, EACCES),
                    "voradial.dat: Permission denied"},
        MessageCase{"ReadError", "voradial.dat", RunTimeFailure(error::kDeviceIoError, kSite, EIO),
                    "voradial.dat: Input/output error"},
        MessageCase{"Fifo", "voradial.dat",
                    RunTimeFailure(error::kPathFileAccessError, kSite, kNotARegularFile),
                    "voradial.dat: Not a regular file"},
        MessageCase{"LineTooLong", "voradial.dat",
                    RunTimeFailure(error::kIllegalFunctionCall, kSite, 0, 7),
                    "voradial.dat:7: line longer than 32,766 characters (saved with line-feed "
                    "ends? 'voradial --check' says more)"},
        MessageCase{"NoCauseFromTheHost", "voradial.dat",
                    RunTimeFailure(error::kOutOfStringSpace, kSite),
                    "voradial.dat: Out of string space"},
        MessageCase{"NameThatNeedsQuotes", "my dir/\x1b.dat",
                    RunTimeFailure(error::kFileNotFound, kSite, ENOENT),
                    "'my dir/\\e.dat': No such file or directory"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace voradial
