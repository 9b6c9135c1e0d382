#include "utf8_boundary.hpp"

namespace voradial::harness {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of a character that starts with `lead`, or 0 when it starts none.
std::size_t SequenceLength(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

}  // namespace

std::size_t CompleteUtf8Length(std::string_view bytes) {
  // A character is at most four bytes, so only the last three can be an unfinished one.
  const std::size_t size = bytes.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[size - back]);
    if (IsContinuation(byte)) continue;
    const std::size_t needed = SequenceLength(byte);
    return needed > back ? size - back : size;
  }
  return size;
}

}  // namespace voradial::harness
