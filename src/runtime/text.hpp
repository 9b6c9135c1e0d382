// Texts: values of 0 to 32,767 bytes, NUL included, and the operations on them.
#pragma once

#include <string>
#include <string_view>

#include "runtime/call_site.hpp"

namespace voradial {

// A text holds raw bytes; every byte value is an ordinary character. Copying a Text
// copies the characters, so texts behave as values.
using Text = std::string;

inline constexpr int kMaxTextLength = 32767;

// Every operation that can fail ends the program with "Illegal function call" (5), or
// "Out of string space" (14) when no storage is left, naming the caller's place.

// The first n characters of s.
Text LeftOf(const Text& s, int n, CallSite site);
// Up to n characters of s from position start (counted from 1) on.
Text MidOf(const Text& s, int start, int n, CallSite site);
// s without its trailing blanks (code 32 only).
Text TrimRight(const Text& s, CallSite site);
// The position of the first occurrence of t in s, or 0.
int Find(std::string_view s, std::string_view t);
// a followed by b.
Text Concat(const Text& a, const Text& b, CallSite site);
// The one-character text of a code from 0 to 255.
Text CharOf(int code, CallSite site);
// n copies of the first character of s.
Text Repeat(int n, const Text& s, CallSite site);
// The code of the first character of s.
int CodeOf(const Text& s, CallSite site);

}  // namespace voradial
