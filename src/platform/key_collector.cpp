/*
 * Buffers terminal bytes as they arrive and turns them into keys only when asked, holding back an
 * unfinished sequence until its time is up.
 */
#include "platform/key_collector.hpp"

#include <utility>

namespace voradial {

void KeyCollector::Add(std::string_view bytes, TimePoint now) {
  if (bytes.empty()) return;
  pending_.append(bytes);
  last_byte_ = now;
}

void KeyCollector::TakeKeys(std::deque<Key>& keys, TimePoint now) {
  if (pending_.empty()) return;
  decoded_.clear();
  decoder_.DecodeInto(pending_, decoded_, false);
  Append(keys);
  // The >= agrees with Due: a call at exactly that time already resolves what is left.
  if (!pending_.empty() && now - last_byte_ >= kKeySequenceTimeout) {
    decoder_.DecodeInto(pending_, decoded_, true);
    Append(keys);
  }
}

std::optional<KeyCollector::TimePoint> KeyCollector::Due() const {
  if (pending_.empty()) return std::nullopt;
  return last_byte_ + kKeySequenceTimeout;
}

void KeyCollector::Append(std::deque<Key>& keys) {
  for (Key& key : decoded_) keys.push_back(std::move(key));
  decoded_.clear();
}

}  // namespace voradial
