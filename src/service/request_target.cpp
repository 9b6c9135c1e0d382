/*
 * Splits a request target on its raw bytes and decodes each piece afterwards, so an escaped
 * separator stays data: in a=1%262 the value becomes 1&2. Parameters keep their order and
 * duplicates, and one bad escape rejects the whole target.
 */
#include "service/request_target.hpp"

namespace voradial {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> Decoded(std::string_view text, bool plus_is_blank) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '%') {
      // Both digits must lie inside the text: for %4, at is 0 and the size 2, so 2 >= 2 refuses
      // it.
      if (at + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[at + 1]);
      const int low = HexValue(text[at + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      // Passes the two digits; the loop's own step passes the '%'.
      at += 2;
    } else if (c == '+' && plus_is_blank) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<RequestTarget> ParseRequestTarget(std::string_view target) {
  if (!target.starts_with('/')) return std::nullopt;
  const auto fragment = target.find('#');
  if (fragment != std::string_view::npos) target = target.substr(0, fragment);
  const auto question = target.find('?');
  RequestTarget parsed;
  // With no '?', question is npos and substr takes the whole target.
  const auto path = Decoded(target.substr(0, question), false);
  if (!path) return std::nullopt;
  parsed.path = *path;
  if (question == std::string_view::npos) return parsed;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Skips the empty pairs left by a&&b or a leading '&'.
    if (pair.empty()) continue;
    const auto equals = pair.find('=');
    const auto key = Decoded(pair.substr(0, equals), true);
    // A name without '=' gets an empty value, the same as name= does.
    const auto value = Decoded(
        equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1), true);
    if (!key || !value) return std::nullopt;
    parsed.parameters.emplace_back(*key, *value);
  }
  return parsed;
}

}  // namespace voradial
