/*
 * Cuts the bytes of a descriptor into lines, handed out as views into one buffer instead of
 * copies. The bytes from start_ to end_ are read but not yet given out; Next takes lines from
 * there and calls ReadMore when no line feed is left. ReadMore may move or reallocate the buffer,
 * so views from earlier calls must be used before the next call.
 */
#include "platform/input_lines.hpp"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstring>

#include "platform/input_file.hpp"

namespace voradial {

int OpenInputLines(const std::string& name) {
  if (name == kStandardInputName) return STDIN_FILENO;
  return ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
}

void CloseInputLines(int fd) {
  if (fd != STDIN_FILENO) ::close(fd);
}

InputLines::InputLines(int fd, std::function<void()> before_wait)
    : fd_(fd), before_wait_(std::move(before_wait)), buffer_(kBlockSize, '\0') {}

bool InputLines::Next(std::string_view& line) {
  for (;;) {
    const char* start = buffer_.data() + start_;
    if (const void* feed = std::memchr(start, '\n', end_ - start_)) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
      line = std::string_view(start, length);
      start_ += length + 1;
      return true;
    }
    if (at_end_ || !ReadMore()) {
      // Input "ab\ncd" gives "ab", moves start_ to 3, then gives "cd" although no line feed ends
      // it; after "ab\n" nothing is left and no empty line follows.
      if (start_ == end_) return false;
      line = std::string_view(buffer_.data() + start_, end_ - start_);
      start_ = end_;
      return true;
    }
  }
}

std::size_t InputLines::NextLines(std::span<std::string_view> lines) {
  if (lines.empty() || !Next(lines[0])) return 0;
  std::size_t count = 1;
  // More only from the bytes already read: reading more may move the lines given.
  while (count < lines.size()) {
    const char* start = buffer_.data() + start_;
    const void* feed = std::memchr(start, '\n', end_ - start_);
    if (feed == nullptr) break;
    const auto length = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
    lines[count++] = std::string_view(start, length);
    start_ += length + 1;
  }
  return count;
}

bool InputLines::ReadMore() {
  // What is left of a line moves to the front; a line longer than the buffer widens it.
  if (start_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  // At least half a block stays free, so the read never asks for 0 bytes, whose result would look
  // like the end of the input.
  if (buffer_.size() - end_ < kBlockSize / 2) buffer_.resize(buffer_.size() * 2);
  pollfd ready{fd_, POLLIN, 0};
  int polled = ::poll(&ready, 1, 0);
  // The poll with no timeout only asks whether input is there; the callback runs just when the
  // read would have to wait.
  if (polled == 0 && before_wait_) before_wait_();
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) {
      // A descriptor set not to block: wait for it.
      ready = {fd_, POLLIN, 0};
      polled = ::poll(&ready, 1, -1);
      if (polled >= 0 || errno == EINTR) continue;
    }
    if (got < 0) error_ = errno;
    // Failure and end both stop further reading, and error_ tells them apart; Next still gives out
    // the bytes left over.
    at_end_ = true;
    return false;
  }
}

}  // namespace voradial
