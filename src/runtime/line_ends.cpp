#include "runtime/line_ends.hpp"

#include <cstring>

namespace voradial {

std::size_t LineEndsWithin(std::string_view line) {
  const char* const begin = line.data();
  const char* const end = begin + line.size();
  // The reader ends a line at every carriage return that does not come right after a
  // line feed: a line without a line feed holds no line end.
  if (std::memchr(begin, '\n', line.size()) == nullptr) return 0;
  std::size_t ends = 0;
  for (const char* at = begin; at != end; ++at) {
    if (*at == '\n') {
      ++ends;
    } else if (*at == '\r') {
      ++ends;
      if (at + 1 != end && at[1] == '\n') ++at;  // one end with its line feed
    }
  }
  return ends;
}

}  // namespace voradial
