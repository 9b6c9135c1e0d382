// The floor of reading a directory file line by line: bare 64 KiB reads, a memchr for
// each carriage return and the start of every line compared with a key. No reader of the
// file's lines can do much less, so the benchmarks measure against it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace voradial::bench {

struct FloorCount {
  long lines = 0;
  long matches = 0;  // lines that start with the key
};

inline FloorCount FloorPass(const std::string& path, std::string_view key) {
  constexpr std::size_t kBlock = 64 * 1024;
  constexpr std::size_t kCarry = 4096;  // room for the start of a line cut by a block end
  FloorCount count;
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return count;
  const std::unique_ptr<char[]> buffer(new char[kCarry + kBlock]);
  std::size_t carried = 0;            // bytes of a cut line at the buffer's start
  bool line_feed_may_follow = false;  // the last block ended with a carriage return
  for (;;) {
    const ssize_t got = ::read(file, buffer.get() + carried, kBlock);
    if (got <= 0) break;
    const char* at = buffer.get();
    const char* end = at + carried + static_cast<std::size_t>(got);
    if (line_feed_may_follow && carried == 0 && *at == '\n') ++at;
    for (;;) {
      const auto* cr =
          static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(end - at)));
      if (cr == nullptr) break;
      ++count.lines;
      if (static_cast<std::size_t>(cr - at) >= key.size() &&
          std::memcmp(at, key.data(), key.size()) == 0) {
        ++count.matches;
      }
      at = cr + 1;
      if (at != end && *at == '\n') ++at;
    }
    line_feed_may_follow = end[-1] == '\r';
    carried = static_cast<std::size_t>(end - at);
    if (carried > kCarry) carried = 0;  // a line this long cannot start with a short key anyway
    std::memmove(buffer.get(), at, carried);
  }
  ::close(file);
  return count;
}

}  // namespace voradial::bench
