#include "platform/utf8_encoding.hpp"

namespace voradial {

void AppendUtf8(std::string& out, char32_t point) {
  // The bits of the code point below the lead byte, six to each continuation byte.
  const auto continuation = [&out, point](int shift) {
    out += static_cast<char>(0x80 | ((point >> shift) & 0x3F));
  };
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    continuation(0);
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    continuation(6);
    continuation(0);
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    continuation(12);
    continuation(6);
    continuation(0);
  }
}

}  // namespace voradial
