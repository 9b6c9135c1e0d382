// Turns the bytes that a terminal sends for its keys into the keys of the PC keyboard.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/key.hpp"

namespace voradial {

// How long the keyboard waits for the rest of a key sequence before it takes what has
// come as complete (a lone Esc, for one).
inline constexpr std::chrono::milliseconds kKeySequenceTimeout{30};

// A pure decoder of terminal input. It knows the sequences of xterm, VTE-based terminals,
// tmux and screen, rxvt and the Linux console; the terminal's own key strings may be
// added. Alt with a letter or digit arrives as Esc before it (meta).
//
// Bytes that make no key are swallowed: an escape sequence that is complete but names no
// PC key, a broken UTF-8 sequence, a character without a code-page-437 code. When the
// rest of a sequence does not come in time, Esc followed by "[" or "O" alone is the Esc
// key and the character after it; a longer cut-off sequence is swallowed whole.
// What a sequence decodes to depends only on its bytes, never on how they arrive.
class KeyDecoder {
 public:
  // The most bytes a sequence is read to: a longer one is garbage, and its first
  // kLongestSequence bytes are dropped as soon as they have come, whole or in pieces.
  static constexpr std::size_t kLongestSequence = 256;

  struct Result {
    enum class Kind { kKey, kSwallowed, kNeedMore } kind;
    Key key;             // for kKey
    std::size_t length;  // the bytes used (kKey, kSwallowed)
  };

  // utf8: whether the terminal's bytes are UTF-8 (otherwise every byte is its own code).
  explicit KeyDecoder(bool utf8);

  // Adds a terminal's own sequence for a key; it takes precedence over the built-in ones.
  void AddSequence(std::string_view bytes, Key key);

  // Looks at the start of the pending bytes. expired: no further byte came for
  // kKeySequenceTimeout, so an incomplete sequence must be resolved now.
  Result Decode(std::string_view bytes, bool expired) const;

  // Decodes as much of pending as it can, appends the keys and removes the bytes used;
  // what is left is the start of a sequence that needs more bytes.
  void DecodeInto(std::string& pending, std::vector<Key>& keys, bool expired) const;

 private:
  Result DecodeEscape(std::string_view bytes, bool expired) const;
  Result DecodeUtf8(std::string_view bytes, bool expired) const;

  bool utf8_;
  std::vector<std::pair<std::string, Key>> added_;  // longest first
};

}  // namespace voradial
