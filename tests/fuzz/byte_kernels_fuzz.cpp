// Fuzzes the byte kernels against their plain forms: for any bytes and any start in
// them (so that the loads fall at every alignment), each fast test and count gives what
// the byte-at-a-time reference gives; and pairs of three digits go to digits and back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "runtime/byte_kernels.hpp"

namespace voradial {
namespace {

// Each input gives one round: two small values steer the checks, and the rest is the text that the
// fast and plain forms must agree on. An empty input still runs, with pair 0 and one pass of the
// loop over an empty view.
void RunOne(FuzzedDataProvider& data) {
  const char byte = data.ConsumeIntegral<char>();
  const std::uint32_t pair = data.ConsumeIntegralInRange<std::uint32_t>(0, 999999);
  // Has to come last, since it takes everything the two draws above left.
  const std::string bytes = data.ConsumeRemainingBytesAsString();
  // Sixteen starts in a row meet each address modulo 16. The bound lets from equal the size, which
  // tests an empty part; one more and substr would throw.
  for (std::size_t from = 0; from < 16 && from <= bytes.size(); ++from) {
    const std::string_view part = std::string_view(bytes).substr(from);
    Check(PrintableRunLength(part) == byte_reference::PrintableRunLength(part));
    Check(AnyBelowBlankOrDelete(part) == byte_reference::AnyBelowBlankOrDelete(part));
    Check(AnyHighByte(part) == byte_reference::AnyHighByte(part));
    Check(CountOf(part, byte) == byte_reference::CountOf(part, byte));
    // The fuzzed byte can be any char value, even the quote itself.
    Check(PrintableRunLength(part, byte, '"') ==
          byte_reference::PrintableRunLength(part, byte, '"'));
    Check(AllPrintable(part, byte, '"') == byte_reference::AllPrintable(part, byte, '"'));
    const char* const end = part.data() + part.size();
    Check(OrdinaryRunLength(part.data(), end) ==
          byte_reference::OrdinaryRunLength(part.data(), end));
    // These kernels get a bare pointer and no length, so the part must hold all 64 bytes.
    if (part.size() >= 64) {
      Check(LineRuleBytesOf64(part.data()) == byte_reference::LineRuleBytesOf64(part.data()));
      Check(BytesOf64(part.data(), byte) == byte_reference::BytesOf64(part.data(), byte));
      Check(AtMostCtrlZBytesOf64(part.data()) == byte_reference::AtMostCtrlZBytesOf64(part.data()));
    }
    if (part.size() >= 8) {
      Check(AllPrintable8(part.data()) ==
            (byte_reference::PrintableRunLength(part.substr(0, 8)) == 8));
    }
    if (part.size() >= 3) {
      const std::string_view three = part.substr(0, 3);
      const bool digits = three.find_first_not_of("0123456789") == std::string_view::npos;
      Check(IsThreeDigits(three) == digits);
    }
  }
  const std::array<char, 6> digits = PairDigits(pair);
  const std::string_view area(digits.data(), 3);
  const std::string_view exchange(digits.data() + 3, 3);
  Check(IsThreeDigits(area) && IsThreeDigits(exchange));
  Check(PairNumber(area, exchange) == pair);
  // Adding 1000000 keeps the leading zeros: pair 42 gives "1000042", and dropping the 1 leaves
  // "000042".
  Check(std::to_string(1000000 + pair).substr(1) == std::string(digits.data(), 6));
  // The last three digits alone: 42 must give "042", the same as the exchange half.
  const std::array<char, 3> three = ThreeDigits(static_cast<int>(pair % 1000));
  Check(std::string(three.data(), 3) == std::string(digits.data() + 3, 3));
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  voradial::RunOne(data);
  return 0;
}
