// Fuzzes the key decoder with any terminal bytes, fed whole and in pieces: every result
// uses bytes that are there, more bytes are asked for only while the rest of a sequence
// may still come, every key is one character or the character 0 and a scan code, and the
// pieces give the same keys as the whole when no wait runs out between them.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.hpp"

namespace voradial {
namespace {

using Kind = KeyDecoder::Result::Kind;

// Ends the run as a finding when a property does not hold, naming the check.
void Check(bool condition, std::source_location where = std::source_location::current()) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s:%u\n", where.file_name(), where.line());
  std::abort();
}

void CheckKey(const Key& key) {
  Check(key.size() == 1 || (key.size() == 2 && key[0] == '\0'));
}

// Decodes bytes one result at a time, checking each; returns the bytes left over.
std::string_view DecodeStepwise(const KeyDecoder& decoder, std::string_view bytes,
                                bool expired, std::vector<Key>& keys) {
  while (!bytes.empty()) {
    const KeyDecoder::Result result = decoder.Decode(bytes, expired);
    if (result.kind == Kind::kNeedMore) {
      Check(!expired);
      return bytes;
    }
    Check(result.length >= 1 && result.length <= bytes.size());
    if (result.kind == Kind::kKey) {
      CheckKey(result.key);
      keys.push_back(result.key);
    }
    bytes.remove_prefix(result.length);
  }
  return bytes;
}

// What is left after DecodeInto: nothing, or the start of a sequence that needs more.
void CheckLeftOver(const KeyDecoder& decoder, const std::string& pending, bool expired) {
  if (expired) {
    Check(pending.empty());
  } else if (!pending.empty()) {
    Check(decoder.Decode(pending, false).kind == Kind::kNeedMore);
  }
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voradial;
  FuzzedDataProvider input(data, size);

  KeyDecoder decoder(input.ConsumeBool());
  const int added = input.ConsumeIntegralInRange(0, 2);
  for (int i = 0; i < added; ++i) {
    const std::string sequence =
        input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(1, 8));
    const std::uint8_t scan_code = input.ConsumeIntegral<std::uint8_t>();
    if (sequence.empty()) break;
    decoder.AddSequence(sequence, ScanKey(scan_code));
  }

  struct Split {
    std::size_t at;
    bool expired;
  };
  std::vector<Split> splits(input.ConsumeIntegralInRange<std::size_t>(0, 8));
  for (Split& split : splits) {
    split.at = input.ConsumeIntegral<std::uint16_t>();
    split.expired = input.ConsumeBool();
  }
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  for (Split& split : splits) split.at = bytes.empty() ? 0 : split.at % (bytes.size() + 1);
  std::sort(splits.begin(), splits.end(),
            [](const Split& a, const Split& b) { return a.at < b.at; });

  // Whole: once without and once with the wait run out.
  std::vector<Key> whole_keys;
  const std::string_view left = DecodeStepwise(decoder, bytes, false, whole_keys);
  DecodeStepwise(decoder, left, true, whole_keys);

  std::vector<Key> into_keys;
  std::string pending = bytes;
  decoder.DecodeInto(pending, into_keys, false);
  CheckLeftOver(decoder, pending, false);
  decoder.DecodeInto(pending, into_keys, true);
  CheckLeftOver(decoder, pending, true);
  Check(into_keys == whole_keys);

  // In pieces, as the bytes come from the terminal.
  std::vector<Key> piece_keys;
  pending.clear();
  std::size_t from = 0;
  bool any_expired = false;
  for (const Split& split : splits) {
    pending.append(bytes, from, split.at - from);
    from = split.at;
    const std::size_t before = pending.size();
    decoder.DecodeInto(pending, piece_keys, split.expired);
    Check(pending.size() <= before);
    CheckLeftOver(decoder, pending, split.expired);
    any_expired = any_expired || split.expired;
  }
  pending.append(bytes, from, std::string::npos);
  decoder.DecodeInto(pending, piece_keys, false);
  CheckLeftOver(decoder, pending, false);
  decoder.DecodeInto(pending, piece_keys, true);
  CheckLeftOver(decoder, pending, true);
  for (const Key& key : piece_keys) CheckKey(key);
  if (!any_expired) Check(piece_keys == whole_keys);
  return 0;
}
