// Times of the service's log and answers, in UTC, worked out without the host's time
// zone files.
#pragma once

#include <chrono>
#include <string>

namespace voradial {

using WallTime = std::chrono::system_clock::time_point;

// 2027-01-02T21:25:37.123Z: RFC 3339, milliseconds.
std::string Rfc3339(WallTime time);
// 02/Jan/2027:21:25:37 +0000: the common log format's.
std::string CommonLogTime(WallTime time);

}  // namespace voradial
