/*
 * Formats a request's log entry as one line of text, in either of two styles. The common format
 * escapes its fields with AppendEscaped, while the JSON one leaves that to AppendJsonText; both
 * return the line with its line end and write nothing out themselves.
 */
#include "service/request_log.hpp"

#include <cstdio>

#include "service/json_member_text.hpp"

namespace voradial {

namespace {

void AppendEscaped(std::string& out, std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    // Made unsigned first: where char is signed, a byte such as 0xE9 is negative and would index
    // kHex out of range.
    const auto code = static_cast<unsigned char>(c);
    // A quote becomes \x22 and a line end \x0A, so a field can neither close the quoted request
    // nor start another log line.
    if (code < 0x20 || code > 0x7E || c == '"' || c == '\\') {
      out += "\\x";
      out += kHex[code >> 4];
      out += kHex[code & 0xF];
    } else {
      out += c;
    }
  }
}

}  // namespace

std::string CommonLogLine(const RequestLogEntry& entry) {
  std::string line;
  line.reserve(128 + entry.target.size());
  AppendEscaped(line, entry.remote);
  line += " - - [" + CommonLogTime(entry.time) + "] \"";
  AppendEscaped(line, entry.method);
  line += ' ';
  AppendEscaped(line, entry.target);
  line += ' ';
  AppendEscaped(line, entry.version);
  line += "\" " + std::to_string(entry.status) + " " + std::to_string(entry.bytes) + "\n";
  return line;
}

std::string JsonLogLine(const RequestLogEntry& entry) {
  std::string line = "{\"type\":\"request\",\"time\":\"" + Rfc3339(entry.time) + "\",\"remote\":";
  AppendJsonText(line, entry.remote);
  line += ",\"method\":";
  AppendJsonText(line, entry.method);
  line += ",\"target\":";
  AppendJsonText(line, entry.target);
  line +=
      ",\"status\":" + std::to_string(entry.status) + ",\"bytes\":" + std::to_string(entry.bytes);
  char took[32];
  // Milliseconds with three decimals: 1234567 ns gives 1.235.
  std::snprintf(took, sizeof took, "%.3f",
                std::chrono::duration<double, std::milli>(entry.took).count());
  line += ",\"duration_ms\":";
  line += took;
  line += ",\"release\":";
  if (entry.release.empty()) {
    line += "null";
  } else {
    AppendJsonText(line, entry.release);
  }
  line += "}\n";
  return line;
}

}  // namespace voradial
