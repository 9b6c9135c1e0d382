#include "platform/input_lines.hpp"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/input_file.hpp"
#include "runtime/byte_kernels.hpp"

namespace voradial {

int OpenInputLines(const std::string& name) {
  if (name == kStandardInputName) return STDIN_FILENO;
  return ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
}

void CloseInputLines(int fd) {
  if (fd != STDIN_FILENO) ::close(fd);
}

InputLines::InputLines(int fd, std::function<void()> before_wait, InputLineSizes sizes)
    : fd_(fd),
      before_wait_(std::move(before_wait)),
      block_(std::max<std::size_t>(sizes.block, 1)),
      longest_(std::max<std::size_t>(sizes.longest_line, 3)),
      buffer_(longest_ + block_, '\0') {}

std::string_view InputLines::TakeLine(std::size_t length, std::size_t next) {
  const std::string_view line(buffer_.data() + start_, std::min(length, longest_));
  start_ = scanned_ = next;
  return line;
}

void InputLines::SkipByteOrderMark() {
  at_start_ = false;
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  while (end_ - start_ < kMark.size() && !at_end_ &&
         std::memchr(buffer_.data() + start_, '\n', end_ - start_) == nullptr && ReadMore()) {
  }
  if (std::string_view(buffer_.data() + start_, end_ - start_).starts_with(kMark)) {
    start_ = scanned_ = start_ + kMark.size();
  }
}

bool InputLines::Next(std::string_view& line) {
  if (at_start_) SkipByteOrderMark();
  for (;;) {
    if (const void* feed = std::memchr(buffer_.data() + scanned_, '\n', end_ - scanned_)) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(feed) - buffer_.data());
      line = TakeLine(at - start_, at + 1);
      return true;
    }
    scanned_ = end_;
    // Of a line longer than is kept, only what is kept stays: what follows is read over it.
    if (end_ - start_ > longest_) end_ = scanned_ = start_ + longest_;
    if (at_end_ || !ReadMore()) {
      if (start_ == end_) return false;
      line = TakeLine(end_ - start_, end_);
      return true;
    }
  }
}

std::size_t InputLines::NextLines(std::span<std::string_view> lines) {
  if (lines.empty() || !Next(lines[0])) return 0;
  std::size_t count = 1;
  // More only from the bytes already read: reading more may move the lines given. The
  // line feeds of 64 bytes at a time, as a mask, then the lines they end.
  std::size_t window = start_;
  while (count < lines.size() && end_ - window >= 64) {
    for (std::uint64_t feeds = BytesOf64(buffer_.data() + window, '\n');
         feeds != 0 && count < lines.size(); feeds &= feeds - 1) {
      const std::size_t at = window + static_cast<std::size_t>(__builtin_ctzll(feeds));
      lines[count++] = TakeLine(at - start_, at + 1);
    }
    window += 64;
  }
  while (count < lines.size()) {
    const void* feed = std::memchr(buffer_.data() + start_, '\n', end_ - start_);
    if (feed == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(feed) - buffer_.data());
    lines[count++] = TakeLine(at - start_, at + 1);
  }
  return count;
}

bool InputLines::ReadMore() {
  // What is left of a line moves to the front, where the block after it has room.
  if (start_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    scanned_ -= start_;
    start_ = 0;
  }
  pollfd ready{fd_, POLLIN, 0};
  int polled = ::poll(&ready, 1, 0);
  if (polled == 0 && before_wait_) before_wait_();
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data() + end_, std::min(block_, buffer_.size() - end_));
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
    at_end_ = true;
    return false;
  }
}

}  // namespace voradial
