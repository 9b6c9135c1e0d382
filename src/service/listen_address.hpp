// Where the service listens, as --serve takes it: HOST:PORT, [IPV6]:PORT, :PORT (every
// interface, only when written so), or HOST or PORT alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voradial {

struct ListenAddress {
  std::string host;  // a numeric address; "" for every interface
  std::uint16_t port = 0;
};

inline constexpr std::string_view kDefaultListenAddress = "127.0.0.1:8080";
inline constexpr std::uint16_t kDefaultPort = 8080;

// The address, or nothing when the text is none: the host must be a numeric IPv4 or
// IPv6 address (no name is looked up), the port 0 to 65535 (0: any free port).
std::optional<ListenAddress> ParseListenAddress(std::string_view text);

// host:port, with brackets around an IPv6 host; for the messages and the log.
std::string ShowListenAddress(const ListenAddress& address);

}  // namespace voradial
