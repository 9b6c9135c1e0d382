/*
 * Turns listen text into a host and port by trying the forms in turn: brackets, a bare port, a
 * lone host, a bare IPv6 address, then host and port around one colon. Each host that is not empty
 * must pass inet_pton, and a failed check rejects the text rather than trying the next form.
 */
#include "service/listen_address.hpp"

#include <arpa/inet.h>

namespace voradial {

namespace {

std::optional<std::uint16_t> ParsePort(std::string_view text) {
  // Five digits at most keep the sum far below unsigned's limit: 99999 is the largest value to
  // reach the range check, which refuses it.
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

bool IsNumericHost(const std::string& host, bool ipv6) {
  unsigned char bytes[16];
  return ::inet_pton(ipv6 ? AF_INET6 : AF_INET, host.c_str(), bytes) == 1;
}

}  // namespace

std::optional<ListenAddress> ParseListenAddress(std::string_view text) {
  ListenAddress address;
  address.port = kDefaultPort;
  if (text.starts_with('[')) {
    const auto close = text.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    address.host = std::string(text.substr(1, close - 1));
    if (!IsNumericHost(address.host, true)) return std::nullopt;
    const std::string_view rest = text.substr(close + 1);
    if (rest.empty()) return address;
    if (!rest.starts_with(':')) return std::nullopt;
    const auto port = ParsePort(rest.substr(1));
    if (!port) return std::nullopt;
    address.port = *port;
    return address;
  }
  // Comes before the host forms, so 8081 is a port on loopback and not a host.
  if (const auto port = ParsePort(text)) {
    address.host = "127.0.0.1";
    address.port = *port;
    return address;
  }
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) {
    address.host = std::string(text);
    if (!IsNumericHost(address.host, false)) return std::nullopt;
    return address;
  }
  // A second colon means IPv6, as in ::1; a port with such a host needs the brackets.
  if (text.find(':') != colon) {
    address.host = std::string(text);  // a bare IPv6 address
    if (!IsNumericHost(address.host, true)) return std::nullopt;
    return address;
  }
  const auto port = ParsePort(text.substr(colon + 1));
  if (!port) return std::nullopt;
  address.port = *port;
  address.host = std::string(text.substr(0, colon));
  // For :9000 the host stays empty, the sign for every interface, so it skips the check.
  if (!address.host.empty() && !IsNumericHost(address.host, false)) return std::nullopt;
  return address;
}

std::string ShowListenAddress(const ListenAddress& address) {
  const std::string port = std::to_string(address.port);
  if (address.host.find(':') != std::string::npos) return "[" + address.host + "]:" + port;
  return address.host + ":" + port;
}

}  // namespace voradial
