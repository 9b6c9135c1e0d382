// Fuzzes the text operations against a plain reference written out character by
// character: a few text variables, up to the length limit of 32,767 characters, take the
// results of LeftOf, MidOf, TrimRight, Concat, CharOf and Repeat in turn, and Find and
// CodeOf are asked of them, with counts, starts and codes over the whole 16-bit range.
// Every result, and every failure with its number ("Illegal function call", 5) and the
// caller's place, must be the reference's, and the arguments must stay as they were. Sometimes
// storage runs out during an operation: a bad argument is still "Illegal function call"; otherwise
// the operation either needs no storage and gives its result, or ends with "Out of string space"
// (14).
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <source_location>
#include <string>

#include "fuzz_check.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/text.hpp"

namespace {

// Storage that can be made to run out: while refusing, every request for storage on this
// thread fails, and the requests are counted.
thread_local bool refusing_storage = false;
thread_local int refused_requests = 0;

void* Allocate(std::size_t size) {
  if (refusing_storage) {
    ++refused_requests;
    throw std::bad_alloc();
  }
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace voradial {
namespace {

constexpr int kLimit = 32767;
constexpr int kIllegal = 5;
constexpr int kNoStorage = 14;
constexpr unsigned char kBlank = ' ';

// What an operation gives: a failure number, or a text or a number.
struct Outcome {
  int failure = 0;
  Text text;
  int number = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome Failure(int number) { return Outcome{number, Text(), 0}; }
Outcome TextResult(Text text) { return Outcome{0, std::move(text), 0}; }
Outcome NumberResult(int number) { return Outcome{0, Text(), number}; }

int Length(const Text& s) { return static_cast<int>(s.size()); }

// ---- The reference ----

// The characters of s from index first (from 0) on, at most count of them.
Text CharactersFrom(const Text& s, int first, int count) {
  Text part;
  for (int i = first; i < Length(s) && i - first < count; ++i)
    part.push_back(s[static_cast<std::size_t>(i)]);
  return part;
}

Outcome ReferenceLeftOf(const Text& s, int n) {
  if (n < 0) return Failure(kIllegal);
  if (n == 0) return TextResult(Text());
  if (n >= Length(s)) return TextResult(s);
  return TextResult(CharactersFrom(s, 0, n));
}

Outcome ReferenceMidOf(const Text& s, int start, int n) {
  if (n < 0) return Failure(kIllegal);
  if (start < 1) return Failure(kIllegal);
  if (start > Length(s)) return TextResult(Text());
  return TextResult(CharactersFrom(s, start - 1, n));
}

Outcome ReferenceTrimRight(const Text& s) {
  int end = Length(s);
  while (end > 0 && static_cast<unsigned char>(s[static_cast<std::size_t>(end - 1)]) == kBlank)
    --end;
  return TextResult(CharactersFrom(s, 0, end));
}

Outcome ReferenceFind(const Text& s, const Text& t) {
  if (s.empty()) return NumberResult(0);
  if (t.empty()) return NumberResult(1);
  if (Length(t) > Length(s)) return NumberResult(0);
  for (int p = 1; p + Length(t) - 1 <= Length(s); ++p) {
    bool same = true;
    for (int i = 0; i < Length(t) && same; ++i) {
      same = s[static_cast<std::size_t>(p - 1 + i)] == t[static_cast<std::size_t>(i)];
    }
    if (same) return NumberResult(p);
  }
  return NumberResult(0);
}

Outcome ReferenceConcat(const Text& a, const Text& b) {
  if (Length(a) + Length(b) > kLimit) return Failure(kIllegal);
  Text joined;
  for (char c : a) joined.push_back(c);
  for (char c : b) joined.push_back(c);
  return TextResult(joined);
}

Outcome ReferenceCharOf(int code) {
  if (code < 0 || code > 255) return Failure(kIllegal);
  return TextResult(Text(1, static_cast<char>(code)));
}

// A count beyond the length limit would make a text no variable can hold.
Outcome ReferenceRepeat(int n, const Text& s) {
  if (s.empty()) return Failure(kIllegal);
  if (n == 0) return TextResult(Text());
  if (n < 0 || n > kLimit) return Failure(kIllegal);
  Text copies;
  for (int i = 0; i < n; ++i) copies.push_back(s[0]);
  return TextResult(copies);
}

Outcome ReferenceCodeOf(const Text& s) {
  if (s.empty()) return Failure(kIllegal);
  return NumberResult(static_cast<unsigned char>(s[0]));
}

// ---- The operations under test ----

// The place of the application's call, which a failure must name.
constexpr CallSite kCaller{0x0123};

template <typename Operation>
Outcome Run(Operation operation) {
  try {
    return operation();
  } catch (const RunTimeFailure& failure) {
    Check(failure.Site() == kCaller);
    return Failure(failure.Number());
  }
}

// A text of the given length: the pattern over and over, then a few bytes put in.
Text MakeText(FuzzedDataProvider& input) {
  int length;
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
      length = input.ConsumeIntegralInRange(0, 8);
      break;
    case 1:
      length = input.ConsumeIntegralInRange(0, 300);
      break;
    case 2:
      length = input.ConsumeIntegralInRange(kLimit - 300, kLimit);
      break;
    default:
      length = input.ConsumeIntegralInRange(0, kLimit);
      break;
  }
  std::string pattern = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(1, 6));
  if (pattern.empty()) pattern = " ";
  Text text;
  text.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i)
    text.push_back(pattern[static_cast<std::size_t>(i) % pattern.size()]);
  const int changes = input.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < changes && length > 0; ++i) {
    // Often a blank near the end, for the trimming.
    const int at = input.ConsumeBool()
                       ? input.ConsumeIntegralInRange(0, length - 1)
                       : length - 1 - input.ConsumeIntegralInRange(0, std::min(length - 1, 3));
    text[static_cast<std::size_t>(at)] =
        input.ConsumeBool() ? ' ' : static_cast<char>(input.ConsumeIntegral<std::uint8_t>());
  }
  return text;
}

// A count, start or code: small, near a length, or anything a 16-bit integer holds.
int MakeNumber(FuzzedDataProvider& input, int near) {
  switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return input.ConsumeIntegralInRange(-2, 4);
    case 1:
      return near + input.ConsumeIntegralInRange(-2, 2);
    case 2:
      return input.ConsumeIntegralInRange(250, 260);
    default:
      return input.ConsumeIntegral<std::int16_t>();
  }
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voradial;
  FuzzedDataProvider input(data, size);
  const std::size_t small_capacity = Text().capacity();  // what a text holds without storage

  std::array<Text, 3> texts;  // the text variables, empty at the start
  for (Text& text : texts) {
    if (input.ConsumeBool()) text = MakeText(input);
  }
  while (input.remaining_bytes() > 0) {
    const int operation = input.ConsumeIntegralInRange(0, 8);
    const Text& s = texts[input.ConsumeIntegralInRange<std::size_t>(0, texts.size() - 1)];
    const Text& t = texts[input.ConsumeIntegralInRange<std::size_t>(0, texts.size() - 1)];
    Text& target = texts[input.ConsumeIntegralInRange<std::size_t>(0, texts.size() - 1)];
    if (operation == 8) {  // the variable takes a new text
      target = MakeText(input);
      continue;
    }
    const int first = MakeNumber(input, Length(s));
    const int second = MakeNumber(input, Length(s));
    const bool out_of_storage = input.ConsumeIntegralInRange(0, 7) == 0;
    const Text s_before = s;
    const Text t_before = t;

    Outcome expected;
    switch (operation) {
      case 0:
        expected = ReferenceLeftOf(s, first);
        break;
      case 1:
        expected = ReferenceMidOf(s, first, second);
        break;
      case 2:
        expected = ReferenceTrimRight(s);
        break;
      case 3:
        expected = ReferenceFind(s, t);
        break;
      case 4:
        expected = ReferenceConcat(s, t);
        break;
      case 5:
        expected = ReferenceCharOf(first);
        break;
      case 6:
        expected = ReferenceRepeat(first, s);
        break;
      default:
        expected = ReferenceCodeOf(s);
        break;
    }

    refused_requests = 0;
    refusing_storage = out_of_storage;
    const Outcome actual = Run([&] {
      switch (operation) {
        case 0:
          return TextResult(LeftOf(s, first, kCaller));
        case 1:
          return TextResult(MidOf(s, first, second, kCaller));
        case 2:
          return TextResult(TrimRight(s, kCaller));
        case 3:
          return NumberResult(Find(s, t));
        case 4:
          return TextResult(Concat(s, t, kCaller));
        case 5:
          return TextResult(CharOf(first, kCaller));
        case 6:
          return TextResult(Repeat(first, s, kCaller));
        default:
          return NumberResult(CodeOf(s, kCaller));
      }
    });
    refusing_storage = false;

    // The arguments are values: an operation leaves them as they were.
    Check(s == s_before);
    Check(t == t_before);
    if (out_of_storage && expected.failure == 0 && actual.failure == kNoStorage) {
      Check(refused_requests > 0);  // storage was really asked for
    } else {
      Check(actual == expected);
      // A result that needs storage cannot have been made without it.
      if (out_of_storage && expected.failure == 0) Check(actual.text.size() <= small_capacity);
    }
    const bool gives_text = operation != 3 && operation != 7;
    if (actual.failure == 0 && gives_text) target = actual.text;
    Check(Length(target) <= kLimit);
  }
  return 0;
}
