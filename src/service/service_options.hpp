// What --serve is told: where to listen, how many threads, what to log, and the limits
// that keep one client from holding the service.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "service/listen_address.hpp"

namespace voradial {

struct ServiceLimits {
  std::size_t header_bytes = 16 * 1024;           // the request line and header fields together
  std::size_t line_bytes = 8 * 1024;              // the request line, or one header field
  std::size_t ignored_body_bytes = 64 * 1024;     // a body sent where none is read
  std::chrono::milliseconds header_time{10'000};  // from the first byte to the header's end
  std::chrono::milliseconds idle_time{30'000};    // between two requests of a connection
  std::chrono::milliseconds body_time{10'000};    // between two pieces of a body
  std::chrono::milliseconds send_time{30'000};    // for a piece of an answer to go out
  std::size_t connections = 1024;                 // open at once; more get 503
  std::chrono::milliseconds grace_time{10'000};   // for requests in flight at a stop
};

// How often the file's stamp is looked at, beside the host's word of changes.
inline constexpr std::chrono::milliseconds kFileCheckInterval{2'000};
// One thread per processor, up to this many, unless --threads says otherwise.
inline constexpr unsigned kDefaultThreadLimit = 8;

struct ServiceOptions {
  ListenAddress address;
  unsigned thread_limit = kDefaultThreadLimit;
  bool serve_with_errors = false;
  bool json_log = false;
  bool quiet = false;  // no line per request
  std::string directory_file;
  ServiceLimits limits;
};

}  // namespace voradial
