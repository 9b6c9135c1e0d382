/*
 * Implements the text operations as checks on the arguments followed by one new value. A refused
 * argument or exhausted storage leaves through Fail with the caller's site, and positions count
 * from 1, with 0 for "not found".
 */
#include "runtime/text.hpp"

#include <new>
#include <string_view>

#include "runtime/run_time_failure.hpp"

namespace voradial {

namespace {

// Makes a text of the given bytes; running out of storage is "Out of string space".
Text MakeText(std::string_view bytes, CallSite site) {
  try {
    return Text(bytes);
  } catch (const std::bad_alloc&) {
    Fail(error::kOutOfStringSpace, site);
  }
}

}  // namespace

Text LeftOf(const Text& s, int n, CallSite site) {
  if (n < 0) Fail(error::kIllegalFunctionCall, site);
  // substr cuts an n beyond the end, so LeftOf("abc", 5) is "abc".
  return MakeText(std::string_view(s).substr(0, static_cast<std::size_t>(n)), site);
}

Text MidOf(const Text& s, int start, int n, CallSite site) {
  if (n < 0 || start < 1) Fail(error::kIllegalFunctionCall, site);
  const auto first = static_cast<std::size_t>(start - 1);
  // substr would throw std::out_of_range for a start beyond the end; here that gives an empty
  // text.
  if (first >= s.size()) return Text();
  return MakeText(std::string_view(s).substr(first, static_cast<std::size_t>(n)), site);
}

Text TrimRight(const Text& s, CallSite site) {
  const auto last = s.find_last_not_of(' ');
  if (last == Text::npos) return Text();
  return MakeText(std::string_view(s).substr(0, last + 1), site);
}

int Find(std::string_view s, std::string_view t) {
  // An empty s gives 0 even for an empty t, which is otherwise found at position 1.
  if (s.empty()) return 0;
  const auto at = s.find(t);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

Text Concat(const Text& a, const Text& b, CallSite site) {
  // Checked before storage is asked for; a sum of exactly 32,767 passes.
  if (a.size() + b.size() > static_cast<std::size_t>(kMaxTextLength)) {
    Fail(error::kIllegalFunctionCall, site);
  }
  try {
    Text joined;
    joined.reserve(a.size() + b.size());
    joined += a;
    joined += b;
    return joined;
  } catch (const std::bad_alloc&) {
    Fail(error::kOutOfStringSpace, site);
  }
}

Text CharOf(int code, CallSite site) {
  if (code < 0 || code > 255) Fail(error::kIllegalFunctionCall, site);
  return Text(1, static_cast<char>(code));
}

Text Repeat(int n, const Text& s, CallSite site) {
  // Comes before the test for n == 0, so an empty s fails even when no copies are wanted.
  if (s.empty()) Fail(error::kIllegalFunctionCall, site);
  if (n == 0) return Text();
  if (n < 0 || n > kMaxTextLength) Fail(error::kIllegalFunctionCall, site);
  try {
    return Text(static_cast<std::size_t>(n), s.front());
  } catch (const std::bad_alloc&) {
    Fail(error::kOutOfStringSpace, site);
  }
}

int CodeOf(const Text& s, CallSite site) {
  if (s.empty()) Fail(error::kIllegalFunctionCall, site);
  // Through unsigned char, codes above 127 stay positive where char is signed.
  return static_cast<unsigned char>(s.front());
}

}  // namespace voradial
