// The release answering now, behind one atomic pointer: a request takes the release it
// begins with and keeps it to its end; a reload puts a whole new one in its place.
// Beside it, what the last attempt to load said.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "service/directory_release.hpp"

namespace voradial {

// What the last attempt to load the file gave.
struct LoadStatus {
  bool attempted = false;
  bool kept_old = false;       // the attempt failed or was refused: the release before answers
  std::string reason;          // why, when it did
  WallTime at{};               // when the attempt ended
  std::uint64_t loads = 0;     // releases swapped in
  std::uint64_t failures = 0;  // attempts that were not
};

class ReleaseHolder {
 public:
  // The release answering now; none before the first load.
  std::shared_ptr<const DirectoryRelease> Current() const {
    return current_.load(std::memory_order_acquire);
  }
  // The release and the status change under one lock: whoever sees the new release and
  // then asks for the status sees this load in it.
  void SwapIn(std::shared_ptr<const DirectoryRelease> release, WallTime at) {
    const std::lock_guard lock(mutex_);
    current_.store(std::move(release), std::memory_order_release);
    status_.attempted = true;
    status_.kept_old = false;
    status_.reason.clear();
    status_.at = at;
    ++status_.loads;
  }
  void Refuse(std::string reason, WallTime at) {
    const std::lock_guard lock(mutex_);
    status_.attempted = true;
    status_.kept_old = true;
    status_.reason = std::move(reason);
    status_.at = at;
    ++status_.failures;
  }
  LoadStatus Status() const {
    const std::lock_guard lock(mutex_);
    return status_;
  }

 private:
  std::atomic<std::shared_ptr<const DirectoryRelease>> current_;
  mutable std::mutex mutex_;
  LoadStatus status_;
};

}  // namespace voradial
