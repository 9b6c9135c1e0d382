// Standard input as --check and --diff read it: set not to block (as a shell or a
// supervisor may leave it), a read waits for the bytes instead of failing.
#include "platform/input_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "runtime/run_time_failure.hpp"

namespace voradial {
namespace {

constexpr CallSite kTestPlace{0x0001};

// Whether the thread waits in poll(2) or ppoll(2), as /proc tells it.
bool WaitsInPoll(pid_t thread) {
  std::ifstream syscall("/proc/self/task/" + std::to_string(thread) + "/syscall");
  long number = -1;
  syscall >> number;
#if defined(SYS_poll)
  if (number == SYS_poll) return true;
#endif
  return number == SYS_ppoll;
}

TEST(StandardInput, SetNotToBlockWaitsForItsBytes) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK), 0);
  const int kept_input = ::dup(STDIN_FILENO);
  ASSERT_GE(kept_input, 0);
  ASSERT_EQ(::dup2(ends[0], STDIN_FILENO), STDIN_FILENO);

  std::atomic<pid_t> reader_thread{0};
  std::atomic<bool> done{false};
  std::string got;
  bool failed = false;
  std::thread reader([&] {
    reader_thread = static_cast<pid_t>(::syscall(SYS_gettid));
    OpenedInput input = OpenInputFile(kStandardInputName);
    char buffer[16];
    try {
      const std::size_t count = input.file->ReadBlock(buffer, sizeof buffer, kTestPlace);
      got.assign(buffer, count);
    } catch (const RunTimeFailure&) {
      failed = true;
    }
    done = true;
  });
  // The bytes come only once the reader waits for them (or has given up): the read finds
  // the pipe empty first.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done && !(reader_thread != 0 && WaitsInPoll(reader_thread)) &&
         std::chrono::steady_clock::now() < give_up) {
    std::this_thread::yield();
  }
  const bool waited = !done;
  ASSERT_EQ(::write(ends[1], "#201", 4), 4);
  reader.join();
  ::dup2(kept_input, STDIN_FILENO);
  ::close(kept_input);
  ::close(ends[0]);
  ::close(ends[1]);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(waited);
  EXPECT_EQ(got, "#201");
}

}  // namespace
}  // namespace voradial
