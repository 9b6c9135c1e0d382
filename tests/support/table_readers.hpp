// Readers of the program's two table forms, for the tests and the fuzz targets: a strict
// reader of CSV by RFC 4180 (held to Python's csv module by an end-to-end test) and the
// reader of PostgreSQL's text format that undoes the tab-separated form's escapes. Each
// refuses what the form never writes, so that a row read back is a row written right.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voradial::testing {

using TableRows = std::vector<std::vector<std::string>>;

// The rows of a CSV text: fields between commas, a field in double quotes where it holds
// a comma, a quote, a carriage return or a line feed (a quote inside doubled), each row
// ended by a line feed or a carriage return and a line feed, the last one too. Nothing
// for a text that is not such: a quote inside a field that is not quoted, a quoted field
// not closed or followed by anything but a comma or a row end, a lone carriage return,
// a last row without its end.
inline std::optional<TableRows> ReadCsvStrictly(std::string_view text) {
  TableRows rows;
  std::size_t at = 0;
  while (at < text.size()) {
    std::vector<std::string>& row = rows.emplace_back();
    for (;;) {
      std::string& field = row.emplace_back();
      if (at < text.size() && text[at] == '"') {
        ++at;
        for (;;) {
          if (at >= text.size()) return std::nullopt;  // not closed
          if (text[at] == '"') {
            if (at + 1 < text.size() && text[at + 1] == '"') {
              field += '"';
              at += 2;
              continue;
            }
            ++at;
            break;
          }
          field += text[at++];
        }
      } else {
        while (at < text.size() && text[at] != ',' && text[at] != '\n' && text[at] != '\r') {
          if (text[at] == '"') return std::nullopt;
          field += text[at++];
        }
      }
      if (at >= text.size()) return std::nullopt;  // a row without its end
      if (text[at] == ',') {
        ++at;
        continue;
      }
      if (text[at] == '\r') {
        if (at + 1 >= text.size() || text[at + 1] != '\n') return std::nullopt;
        ++at;
      }
      if (text[at] != '\n') return std::nullopt;
      ++at;
      break;
    }
  }
  return rows;
}

// The fields of one row of PostgreSQL's text format (without its line feed), the
// escapes \\ \t \n \r \b \f \v and \xH or \xHH undone; nothing for a row with a raw
// control byte, an unknown escape or a lone backslash at its end.
inline std::optional<std::vector<std::string>> ReadTabSeparatedRow(std::string_view row) {
  const auto hex_value = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::vector<std::string> fields(1);
  for (std::size_t at = 0; at < row.size(); ++at) {
    const char c = row[at];
    const auto code = static_cast<unsigned char>(c);
    if (c == '\t') {
      fields.emplace_back();
      continue;
    }
    if (code < 0x20 || code == 0x7F) return std::nullopt;
    if (c != '\\') {
      fields.back() += c;
      continue;
    }
    if (++at >= row.size()) return std::nullopt;
    switch (row[at]) {
      case '\\':
        fields.back() += '\\';
        break;
      case 't':
        fields.back() += '\t';
        break;
      case 'n':
        fields.back() += '\n';
        break;
      case 'r':
        fields.back() += '\r';
        break;
      case 'b':
        fields.back() += '\b';
        break;
      case 'f':
        fields.back() += '\f';
        break;
      case 'v':
        fields.back() += '\v';
        break;
      case 'x': {
        if (at + 1 >= row.size() || hex_value(row[at + 1]) < 0) return std::nullopt;
        int value = hex_value(row[++at]);
        if (at + 1 < row.size() && hex_value(row[at + 1]) >= 0) {
          value = value * 16 + hex_value(row[++at]);
        }
        fields.back() += static_cast<char>(value);
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return fields;
}

// The rows of a tab-separated text, each ended by a line feed; nothing when one is not
// a row of the form or the last has no line feed.
inline std::optional<TableRows> ReadTabSeparated(std::string_view text) {
  TableRows rows;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::optional<std::vector<std::string>> fields = ReadTabSeparatedRow(text.substr(0, end));
    if (!fields) return std::nullopt;
    rows.push_back(std::move(*fields));
    text.remove_prefix(end + 1);
  }
  return rows;
}

}  // namespace voradial::testing
