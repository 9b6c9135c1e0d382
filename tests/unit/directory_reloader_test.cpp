/*
 * Replaces a directory file on disk and checks which release the holder answers with afterwards.
 * Each test starts a DirectoryReloader on the fixture's holder, requests a load, then polls,
 * because the result may turn up after the request returns. The scratch directory is the current
 * one, so the bare name voradial.dat means the file Replace puts there. Releases are told apart by
 * the SHA-256 of their bytes.
 */
#include "service/directory_reloader.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "files_test_scratch.hpp"
#include "service/sha256.hpp"

namespace voradial {
namespace {

constexpr char kFirst[] = "#201 New Jersey\r\n*Jersey City, NJ\r\n 200 216\r\n";
constexpr char kSecond[] = "#201 New Jersey\r\n*Hoboken, NJ\r\n 200 216\r\n";
// Hoboken's 216 is answered by Jersey City's line: an error of the check.
constexpr char kWithErrors[] =
    "#201 New Jersey\r\n*Jersey City, NJ\r\n 200 216\r\n*Hoboken, NJ\r\n 216\r\n";

// Each test's reloader is a local, destroyed before these members, so the holder and the list
// Say's callback writes to outlive it.
class ReloaderTest : public ::testing::Test {
 protected:
  // Puts new contents in place at once, as a keeper should.
  void Replace(const std::string& bytes) {
    scratch_.Write("voradial.dat.new", bytes);
    // A POSIX rename within one directory swaps the name in one step, so a reader opens the old
    // bytes or the new, not a half-written file.
    std::filesystem::rename(scratch_.Path() / "voradial.dat.new", scratch_.Path() / "voradial.dat");
  }
  // Waits, within a bound, until the holder's state is the one asked for.
  template <typename Check>
  bool WaitFor(Check&& check) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!check()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool Answers(const std::string& bytes) {
    // Taking the release once keeps the null test and the hash on the same one, even if a swap
    // comes between them.
    const auto release = holder_.Current();
    return release && release->sha256 == Sha256Hex(bytes);
  }
  std::vector<std::string> Said() {
    const std::lock_guard lock(said_mutex_);
    return said_;
  }
  std::function<void(std::string_view)> Say() {
    return [this](std::string_view line) {
      const std::lock_guard lock(said_mutex_);
      said_.emplace_back(line);
    };
  }

  ScratchDirectory scratch_;
  ReleaseHolder holder_;
  std::mutex said_mutex_;
  std::vector<std::string> said_;
};

// The periodic look: a file whose stamp changed is loaded and swapped in whole.
TEST_F(ReloaderTest, LoadsAFileWhoseStampChanged) {
  Replace(kFirst);
  DirectoryReloader reloader("voradial.dat", holder_, false, Say());
  reloader.RequestIfChanged();
  ASSERT_TRUE(WaitFor([&] { return Answers(kFirst); }));
  EXPECT_EQ(holder_.Current()->index.Find("201", "216").city, "Jersey City, NJ");
  Replace(kSecond);
  reloader.RequestIfChanged();
  ASSERT_TRUE(WaitFor([&] { return Answers(kSecond); }));
  EXPECT_EQ(holder_.Current()->index.Find("201", "216").city, "Hoboken, NJ");
  EXPECT_EQ(holder_.Status().loads, 2u);
  EXPECT_FALSE(holder_.Status().kept_old);
}

TEST_F(ReloaderTest, KeepsTheOldReleaseForAFileWithErrorsOrNone) {
  Replace(kFirst);
  DirectoryReloader reloader("voradial.dat", holder_, false, Say());
  reloader.Request();
  ASSERT_TRUE(WaitFor([&] { return Answers(kFirst); }));
  Replace(kWithErrors);
  reloader.Request();
  // The failure must be counted first: until the load is tried the old release answers anyway, and
  // the next check would prove nothing.
  ASSERT_TRUE(WaitFor([&] { return holder_.Status().failures == 1; }));
  EXPECT_TRUE(Answers(kFirst));
  // With position 0, rfind can match only at the start, so a result of 0 means the reason begins
  // with this text.
  EXPECT_EQ(holder_.Status().reason.rfind("voradial.dat: 1 error found by --check", 0), 0u)
      << holder_.Status().reason;
  std::filesystem::remove(scratch_.Path() / "voradial.dat");
  reloader.Request();
  ASSERT_TRUE(WaitFor([&] { return holder_.Status().failures == 2; }));
  EXPECT_EQ(holder_.Status().reason, "voradial.dat: No such file or directory");
  EXPECT_TRUE(Answers(kFirst));
  // The log's line comes after the refusal is known.
  ASSERT_TRUE(WaitFor([&] { return Said().size() == 3; }));
  const std::vector<std::string> said = Said();
  // One load and two refusals give a line each, so index 2 is the second refusal.
  EXPECT_EQ(said[2],
            "not loaded: voradial.dat: No such file or directory; the release before keeps "
            "answering");
}

TEST_F(ReloaderTest, ServesAFileWithErrorsWhenTold) {
  Replace(kWithErrors);
  // With true as the third argument, the bytes refused in the test above are served, with their
  // error count kept in the release.
  DirectoryReloader reloader("voradial.dat", holder_, true, Say());
  reloader.Request();
  ASSERT_TRUE(WaitFor([&] { return Answers(kWithErrors); }));
  EXPECT_EQ(holder_.Current()->errors, 1u);
}

}  // namespace
}  // namespace voradial
