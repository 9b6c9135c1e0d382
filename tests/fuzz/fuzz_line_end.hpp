// The end of a line of a fuzzed directory file: mostly CR LF, and every other ending the
// line rules treat differently (a lone CR, a lone LF, LF CR, NUL before CR LF, now and
// then a Ctrl-Z that ends the file).
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace voradial {

inline std::string FuzzedLineEnd(FuzzedDataProvider& data) {
  switch (data.ConsumeIntegralInRange(0, 9)) {
    case 0:
      return "\r";
    case 1:
      return "\n";
    case 2:
      return std::string("\0\r\n", 3);
    case 3:
      return "\n\r";
    case 4:
      return data.ConsumeIntegralInRange(0, 20) == 0 ? "\x1a" : "";
    default:
      return "\r\n";
  }
}

}  // namespace voradial
