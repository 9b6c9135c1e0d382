/*
 * Reads, checks and swaps in the directory file on one background thread. Request sets a flag
 * under mutex_ and wakes Run, which lets a burst of asks settle and then calls Load with the mutex
 * released. Load ends in SwapIn or, for a file it cannot read or does not accept, in Refuse on the
 * holder, with one line for the log both ways. The destructor sets stopping_ and joins the thread.
 */
#include "service/directory_reloader.hpp"

#include <chrono>
#include <new>

#include "platform/file_failure_message.hpp"
#include "platform/files.hpp"
#include "runtime/call_site.hpp"
#include "runtime/run_time_failure.hpp"
#include "service/api_answers.hpp"

namespace voradial {

namespace {

// A writer often changes a file in several steps: the load waits this long after the
// last word of a change.
constexpr auto kSettleTime = std::chrono::milliseconds(50);
constexpr std::size_t kReadBlock = 1 << 20;
// The place the service's own reading of the file is known by.
constexpr CallSite kServiceRead{0x7800};

std::string ReadWholeFile(const std::string& name) {
  HostFiles files;
  const std::unique_ptr<BlockFile> file = files.OpenForReading(Text(name), kServiceRead);
  std::string bytes;
  for (;;) {
    // Grown by a full block before each read and cut back to what came, so a short read leaves no
    // gap; a read of nothing ends the loop.
    const std::size_t size = bytes.size();
    bytes.resize(size + kReadBlock);
    const std::size_t got = file->ReadBlock(bytes.data() + size, kReadBlock, kServiceRead);
    bytes.resize(size + got);
    if (got == 0) break;
  }
  file->Close(kServiceRead);
  return bytes;
}

std::string Grouped(std::uint64_t value) {
  std::string digits = std::to_string(value);
  // Works from the right, so the places still to come do not shift: 1234567 becomes 1234,567 and
  // then 1,234,567.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace

// thread_ is the last member, so the mutex, the flags and the stamp exist before Run can touch
// them.
DirectoryReloader::DirectoryReloader(std::string name, ReleaseHolder& holder,
                                     bool serve_with_errors,
                                     std::function<void(std::string_view)> say)
    : name_(std::move(name)),
      holder_(holder),
      serve_with_errors_(serve_with_errors),
      say_(std::move(say)),
      thread_([this] { Run(); }) {}

DirectoryReloader::~DirectoryReloader() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void DirectoryReloader::Request() {
  {
    const std::lock_guard lock(mutex_);
    requested_ = true;
  }
  wake_.notify_all();
}

void DirectoryReloader::RequestIfChanged() {
  const FileStamp stamp = StampOfFile(name_);
  {
    const std::lock_guard lock(mutex_);
    // The stamp of a refused file counts too, so an unchanged bad file is not tried over and over.
    if (stamp == last_stamp_) return;
  }
  Request();
}

void DirectoryReloader::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return requested_ || stopping_; });
    if (stopping_) return;
    // Further word of the same change joins this load.
    while (requested_ && !stopping_) {
      requested_ = false;
      // A new ask ends the wait early and starts another full one: asks at 0, 30 and 60 ms lead to
      // one load at about 110 ms.
      wake_.wait_for(lock, kSettleTime, [this] { return requested_ || stopping_; });
    }
    if (stopping_) return;
    lock.unlock();
    Load();
    lock.lock();
  }
}

void DirectoryReloader::Load() {
  // Taken before the reading, so that a change made while the file is read can still show as a
  // different stamp at the next look.
  const FileStamp stamp = StampOfFile(name_);
  {
    const std::lock_guard lock(mutex_);
    last_stamp_ = stamp;
  }
  std::string refusal;
  try {
    std::string bytes = ReadWholeFile(name_);
    auto release = std::make_shared<const DirectoryRelease>(MakeRelease(
        name_, std::move(bytes), stamp, std::chrono::system_clock::now(), Utf8Glyphs()));
    if (release->errors > 0 && !serve_with_errors_) {
      refusal = name_ + ": " + Grouped(release->errors) +
                (release->errors == 1 ? " error" : " errors") + " found by --check (release " +
                release->Tag() + ")";
    } else {
      // Put together before SwapIn, which the release is moved into.
      const std::string line = "loaded " + name_ + ": release " + release->Tag() + ", " +
                               Grouped(release->counts.lines) + " lines, " +
                               Grouped(release->errors) + " errors, " + Grouped(release->warnings) +
                               " warnings";
      holder_.SwapIn(std::move(release), std::chrono::system_clock::now());
      say_(line);
      return;
    }
  } catch (const RunTimeFailure& failure) {
    refusal = FileFailureMessage(name_, failure);
  } catch (const std::bad_alloc&) {
    refusal = name_ + ": out of memory";
  }
  const bool answering = holder_.Current() != nullptr;
  holder_.Refuse(refusal, std::chrono::system_clock::now());
  say_("not loaded: " + refusal + (answering ? "; the release before keeps answering" : ""));
}

}  // namespace voradial
