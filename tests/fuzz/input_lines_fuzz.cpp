// Fuzzes the call-log line splitter: any bytes (often after a byte-order mark or a part
// of one), read in blocks of 1 to 256 bytes with lines kept up to 3 to 128 bytes, a line
// at a time or in batches of 1 to 40 (a batch takes whole windows of 64 bytes at once
// when it can), give exactly the lines of the plain model: split at
// the line feeds, the mark at the start passed over, each line cut to the longest kept.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.hpp"
#include "input_lines_model.hpp"
#include "platform/input_lines.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voradial;
  FuzzedDataProvider input(data, size);
  InputLineSizes sizes;
  sizes.block = input.ConsumeIntegralInRange<std::size_t>(1, 256);
  sizes.longest_line = input.ConsumeIntegralInRange<std::size_t>(3, 128);
  const std::size_t batch = input.ConsumeIntegralInRange<std::size_t>(0, 40);
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  std::string bytes(kMark.substr(0, input.ConsumeIntegralInRange<std::size_t>(0, 3)));
  bytes += input.ConsumeRemainingBytesAsString();

  const int fd = DescriptorOfBytes(bytes);
  Check(fd >= 0);
  InputLines lines(fd, nullptr, sizes);
  std::vector<std::string> got;
  if (batch == 0) {
    std::string_view line;
    while (lines.Next(line)) got.emplace_back(line);
  } else {
    std::vector<std::string_view> views(batch);
    while (const std::size_t count = lines.NextLines(views)) {
      Check(count <= batch);
      for (std::size_t i = 0; i < count; ++i) got.emplace_back(views[i]);
    }
  }
  Check(lines.Error() == 0);
  ::close(fd);
  Check(got == ModelInputLines(bytes, sizes.longest_line));
  return 0;
}
