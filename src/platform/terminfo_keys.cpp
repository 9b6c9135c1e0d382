// The key rows of the capability table, added to the decoder.
#include "platform/terminfo_keys.hpp"

#include <cstddef>

#include "platform/terminal_capabilities.hpp"

namespace voradial {
namespace {

Key KeyOf(GivenKey given) { return given.scan ? ScanKey(given.code) : CharacterKey(given.code); }

// Adds the string for the key unless the decoder reads it as that key already, or, when
// the string is not trusted, as any key at all.
void AddIfNew(KeyDecoder& decoder, const Text& bytes, const Key& key, bool trusted) {
  if (bytes.empty()) return;
  KeyDecoder::Result known = decoder.Decode(bytes, true);
  if (known.kind == KeyDecoder::Result::Kind::kKey && known.length == bytes.size() &&
      (known.key == key || !trusted)) {
    return;
  }
  decoder.AddSequence(bytes, key);
}

}  // namespace

void AddTerminfoKeys(KeyDecoder& decoder, const TerminalCaps& terminal) {
  for (std::size_t row = static_cast<std::size_t>(Capability::kFirstKey); row < kCapabilityCount;
       ++row) {
    const CapabilityRow& capability = kTerminalCapabilities[row];
    AddIfNew(decoder, terminal.KeyString(row), KeyOf(capability.key),
             capability.type == CapabilityType::kKey);
  }
}

}  // namespace voradial
