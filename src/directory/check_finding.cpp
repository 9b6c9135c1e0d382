/*
 * Makes the typed arguments of a finding and expands the format of its code into the message. The
 * argument functions set the kind and fill just the number or text that kind uses.
 * AppendFindingMessage walks the format, giving bare slots to AppendArgument and settling the
 * counted and conditional ones itself from the argument's number.
 */
#include "directory/check_finding.hpp"

#include <algorithm>
#include <cassert>

#include "runtime/byte_kernels.hpp"

namespace voradial {

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendQuoted(std::string& out, const FindingArgument& argument) {
  out += '"';
  out += argument.text;
  out += '"';
  if (argument.cut) out += "...";
}

// The argument as a {N} slot shows it.
void AppendArgument(std::string& out, const FindingArgument& argument) {
  switch (argument.kind) {
    case ArgumentKind::kCount:
      out += GroupedNumber(argument.number);
      return;
    case ArgumentKind::kLine:
      out += std::to_string(argument.number);
      return;
    case ArgumentKind::kCode: {
      // The remainder keeps the value within 0 to 999, so it fits three digits; 20 comes out as
      // "020".
      const std::array<char, 3> digits = ThreeDigits(static_cast<int>(argument.number % 1000));
      out.append(digits.data(), digits.size());
      return;
    }
    case ArgumentKind::kByte:
      out += "\\x";
      // The shift binds tighter than the mask, so this is the high half of the byte: 26 gives 1,
      // then 10, shown as \x1a.
      out += kHex[argument.number >> 4 & 15];
      out += kHex[argument.number & 15];
      return;
    case ArgumentKind::kText:
      AppendQuoted(out, argument);
      return;
    case ArgumentKind::kPlain:
    case ArgumentKind::kWord:
      out += argument.text;
      return;
    case ArgumentKind::kSearching:  // never shown before it is looked up
      // Where assertions are compiled out, such an argument takes the not-found wording below.
      assert(false);
      [[fallthrough]];
    case ArgumentKind::kNotFound:
      out += "not found by the search";
      return;
    case ArgumentKind::kAnsweredBy:
      out += "answered by line " + std::to_string(argument.number);
      if (argument.text.empty()) {
        out += ", with no city";
      } else {
        out += ", city ";
        AppendQuoted(out, argument);
      }
      return;
  }
}

}  // namespace

FindingArgument CountArgument(std::uint64_t count) {
  return {ArgumentKind::kCount, false, count, {}};
}
FindingArgument LineArgument(std::uint32_t line) { return {ArgumentKind::kLine, false, line, {}}; }
FindingArgument CodeArgument(int three_digits) {
  return {ArgumentKind::kCode, false, static_cast<std::uint64_t>(three_digits), {}};
}
FindingArgument ByteArgument(unsigned char byte) { return {ArgumentKind::kByte, false, byte, {}}; }
FindingArgument TextArgument(std::string_view text, std::size_t keep) {
  // The limit is settled before the length is compared, so cut is right for a large keep too: 79
  // bytes are kept whole, 100 are cut to 79 and marked.
  keep = std::min(keep, kKeptTextLength);
  return {ArgumentKind::kText, text.size() > keep, 0, std::string(text.substr(0, keep))};
}
FindingArgument PlainArgument(std::string_view text) {
  return {ArgumentKind::kPlain, false, 0, std::string(text.substr(0, kKeptTextLength))};
}
FindingArgument WordArgument(std::string_view word) {
  return {ArgumentKind::kWord, false, 0, std::string(word)};
}
FindingArgument SearchingArgument(std::uint32_t pair) {
  return {ArgumentKind::kSearching, false, pair, {}};
}
FindingArgument NotFoundArgument() { return {ArgumentKind::kNotFound, false, 0, {}}; }
FindingArgument AnsweredByArgument(std::uint32_t line, std::string_view city) {
  // TextArgument does the cutting and sets the mark; its kind must then be replaced, or the line
  // number would not be shown.
  FindingArgument argument = TextArgument(city);
  argument.kind = ArgumentKind::kAnsweredBy;
  argument.number = line;
  return argument;
}

Finding::Finding(FindingCode finding_code, LinePlace from, LinePlace to,
                 std::initializer_list<FindingArgument> given)
    : code(finding_code), start(from), end(to) {
  // The arguments go into a fixed array in slot order, so a caller may give four at most.
  assert(given.size() <= kMostFindingArguments);
  for (const FindingArgument& argument : given) arguments[argument_count++] = argument;
}

// Adds to out without clearing it. Bytes taken from an argument are not scanned again, so a brace
// in a directory name stays as it is.
void AppendFindingMessage(std::string& out, const Finding& finding) {
  const std::string_view format = KindOfFinding(finding.code).format;
  for (std::size_t at = 0; at < format.size(); ++at) {
    if (format[at] != '{') {
      out += format[at];
      continue;
    }
    // The closing brace and the digit are not checked here, because a static_assert over the table
    // has proved each format well formed. A slot past the given arguments meets a default one, an
    // empty word, and a bare slot then shows nothing.
    const std::size_t close = format.find('}', at);
    const auto index = static_cast<std::size_t>(format[at + 1] - '0');
    const FindingArgument& argument = finding.arguments[index];
    const std::string_view inside = format.substr(at + 2, close - at - 2);
    at = close;
    if (inside.empty()) {
      AppendArgument(out, argument);
      continue;
    }
    // The search starts at 1 to pass over the leading mark, which may itself be a bar. In
    // "{0|byte|bytes}" inside is "|byte|bytes", the bar is at 5, and the halves are "byte" and
    // "bytes".
    const std::size_t bar = inside.find('|', 1);
    const std::string_view first = inside.substr(1, bar - 1);
    const std::string_view second = inside.substr(bar + 1);
    if (inside[0] == '|') {
      out += GroupedNumber(argument.number);
      out += ' ';
      out += argument.number == 1 ? first : second;
      continue;
    }
    // This is the {N?then|else} form. For the line-feed finding, 3 gives " (and 3 more such line
    // feeds)" and 0 gives nothing.
    if (argument.number == 0) {
      out += second;
      continue;
    }
    for (const char c : first) {
      if (c == '#') {
        out += GroupedNumber(argument.number);
      } else {
        out += c;
      }
    }
  }
}

std::string FindingMessage(const Finding& finding) {
  std::string message;
  AppendFindingMessage(message, finding);
  return message;
}

std::string GroupedNumber(std::uint64_t number) {
  std::string digits = std::to_string(number);
  // Going from the right keeps the positions still to come valid after each insertion: 1234567
  // becomes 1234,567 and then 1,234,567. Three digits or fewer get no comma.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return digits;
}

}  // namespace voradial
