// One line per request on standard error: the common log format, or a JSON Lines object.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "service/utc_time.hpp"

namespace voradial {

struct RequestLogEntry {
  std::string_view remote;  // the peer's address
  std::string_view method;
  std::string_view target;
  std::string_view version;  // "HTTP/1.1"
  unsigned status = 0;
  std::uint64_t bytes = 0;  // of the answer's body
  WallTime time;            // when the request came
  std::chrono::nanoseconds took{0};
  std::string_view release;  // the tag of the release that answered, or ""
};

// 127.0.0.1 - - [02/Jan/2027:21:25:37 +0000] "GET /v1/search?area=201 HTTP/1.1" 200 123
// with the request line's '"', '\' and bytes outside printable ASCII as \xHH, as nginx
// writes them; a line end at the end.
std::string CommonLogLine(const RequestLogEntry& entry);
// {"type":"request","time":…,"remote":…,"method":…,"target":…,"status":…,"bytes":…,
//  "duration_ms":…,"release":…}
std::string JsonLogLine(const RequestLogEntry& entry);

}  // namespace voradial
