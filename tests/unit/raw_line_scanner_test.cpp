// The raw scanner cuts a file into the lines the line reader delivers, and numbers them as
// the reader does: held equal to the line reader on random bytes made of the bytes the
// line rules act on, read in pieces of every size.
#include "directory/raw_line_scanner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "bytes_file.hpp"
#include "runtime/line_reader.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {
namespace {

struct Delivered {
  std::vector<std::string> lines;
  std::vector<std::uint32_t> numbers;         // of the editor (the scanner's starts)
  std::vector<std::uint32_t> reader_numbers;  // the line reader's
  bool too_long = false;

  friend bool operator==(const Delivered&, const Delivered&) = default;
};

std::string Shown(const std::string& bytes);

void PrintTo(const Delivered& delivered, std::ostream* out) {
  for (std::size_t at = 0; at < delivered.lines.size(); ++at) {
    *out << delivered.numbers[at] << ":" << Shown(delivered.lines[at]) << " ";
  }
  if (delivered.too_long) *out << "(too long)";
}

Delivered ByTheLineReader(const std::string& bytes) {
  testing::BytesFile file(bytes);
  LineReader reader(file);
  Delivered delivered;
  try {
    while (!reader.AtEnd(kRunTimePlace)) {
      delivered.lines.emplace_back(reader.ReadLine(kRunTimePlace));
      delivered.numbers.push_back(reader.LineNumber());
      delivered.reader_numbers.push_back(reader.LineNumber());
    }
  } catch (const RunTimeFailure& failure) {
    EXPECT_EQ(failure.Number(), error::kIllegalFunctionCall);
    delivered.too_long = true;
  }
  return delivered;
}

class Kept : public RawLineScanner::Sink {
 public:
  void TakeLine(const ScannedLine& line) override {
    delivered.lines.emplace_back(line.text);
    delivered.numbers.push_back(line.start.line);
    delivered.reader_numbers.push_back(line.number);
  }
  void DroppedNuls(LinePlace, std::uint64_t) override {}
  Delivered delivered;
};

Delivered ByTheScanner(const std::string& bytes, std::size_t piece) {
  RawLineScanner scanner;
  Kept kept;
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    scanner.Feed(std::string_view(bytes).substr(at, piece), kept);
  }
  scanner.End(kept);
  kept.delivered.too_long = scanner.OverLong().has_value();
  return kept.delivered;
}

std::string Shown(const std::string& bytes) {
  std::string shown;
  for (const char c : bytes) {
    if (c == '\r')
      shown += "\\r";
    else if (c == '\n')
      shown += "\\n";
    else if (c == '\0')
      shown += "\\0";
    else if (c == '\x1a')
      shown += "^Z";
    else
      shown += c;
  }
  return shown;
}

TEST(RawLineScannerTest, DeliversTheLinesOfTheLineReader) {
  std::mt19937 random(3);
  const std::string alphabet = std::string("ab \r\n\r\n\0\x1a", 9);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    // Some files longer than the windows of 64 bytes in which plain lines are cut.
    const std::size_t length = random() % (round % 3 == 0 ? 300 : 40);
    for (std::size_t at = 0; at < length; ++at) {
      // Ctrl-Z rarely, so that most files are read to their end.
      char byte = alphabet[random() % alphabet.size()];
      if (byte == '\x1a' && random() % 4 != 0) byte = 'c';
      bytes += byte;
    }
    Delivered expected = ByTheLineReader(bytes);
    for (const std::size_t piece : {1, 2, 5, 64, 100, 1000}) {
      const Delivered scanned = ByTheScanner(bytes, piece);
      ASSERT_EQ(scanned, expected) << Shown(bytes) << " in pieces of " << piece;
    }
  }
}

TEST(RawLineScannerTest, StopsWhereTheLineReaderFindsALineTooLong) {
  for (const std::string& bytes : {std::string("a\r\n") + std::string(32766, 'x') + "\r\nb\r\n",
                                   std::string("a\r\n") + std::string(32767, 'x') + "\r\nb\r\n",
                                   std::string("a\r\n") + std::string(20000, 'x') +
                                       std::string("\n\0", 2) + std::string(20000, 'y')}) {
    const Delivered expected = ByTheLineReader(bytes);
    for (const std::size_t piece : {7, 4096, 1 << 20}) {
      EXPECT_EQ(ByTheScanner(bytes, piece), expected)
          << bytes.size() << " bytes in pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace voradial
