// The keys of the bytes a terminal has sent, with the time rule of key sequences: a
// sequence cut short is taken as it stands (a lone Esc, for one) once no further byte
// has come for kKeySequenceTimeout. Pure: the bytes and the times are handed in, so the
// rule can be checked against any clock.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.hpp"
#include "runtime/clock.hpp"
#include "runtime/key.hpp"

namespace voradial {

class KeyCollector {
 public:
  using TimePoint = Clock::TimePoint;

  // utf8: whether the terminal's bytes are UTF-8.
  explicit KeyCollector(bool utf8) : decoder_(utf8) {}

  // The decoder, for the terminal's own key strings.
  KeyDecoder& Decoder() { return decoder_; }

  // Bytes that the terminal sent, read at `now`.
  void Add(std::string_view bytes, TimePoint now);
  // Appends, oldest first, the keys that the bytes make at `now`.
  void TakeKeys(std::deque<Key>& keys, TimePoint now);
  // When the bytes still waiting make a key by time alone; none when no byte waits.
  std::optional<TimePoint> Due() const;
  // Drops the bytes still waiting.
  void Clear() { pending_.clear(); }

 private:
  void Append(std::deque<Key>& keys);

  KeyDecoder decoder_;
  std::string pending_;  // the start of a key sequence not complete yet
  TimePoint last_byte_{};
  std::vector<Key> decoded_;
};

}  // namespace voradial
