// Fuzzes the directory index against the search pass it gathers: for any directory file,
// lines built from headings, city lines and other lines with keys of few characters and
// every kind of line end, or bytes as they come, the index's answer for every area code
// met as a key and every exchange that some line holds must be the pass's, run from the
// first line with an empty city name and area entry, and the index holds no other
// answer.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/directory_index_load.hpp"
#include "directory/code_characters.hpp"
#include "directory/directory_line.hpp"
#include "directory/exchange_search_pass.hpp"
#include "fuzz_check.hpp"
#include "fuzz_line_end.hpp"
#include "runtime/run_time_failure.hpp"
#include "runtime/runtime.hpp"
#include "runtime/silent_console.hpp"
#include "scripted/memory_files.hpp"

namespace voradial {
namespace {

constexpr CallSite kTestPlace{0x0001};

std::string PieceOf(FuzzedDataProvider& data, std::string_view from, std::size_t longest) {
  std::string piece;
  const std::size_t length = data.ConsumeIntegralInRange<std::size_t>(0, longest);
  for (std::size_t at = 0; at < length; ++at) {
    piece += from[data.ConsumeIntegralInRange<std::size_t>(0, from.size() - 1)];
  }
  return piece;
}

// Lines whose keys and exchanges repeat: few characters, keyed lines of every kind.
std::string BuiltDirectory(FuzzedDataProvider& data) {
  constexpr std::string_view kKeys = "01-.";
  constexpr std::string_view kFill = "01-.,9 #*a";
  std::string file;
  const int lines = data.ConsumeIntegralInRange(0, 120);
  for (int count = 0; count < lines && data.remaining_bytes() > 0; ++count) {
    switch (data.ConsumeIntegralInRange(0, 4)) {
      case 0:
        file += "#" + PieceOf(data, kKeys, 4) + PieceOf(data, kFill, 12);
        break;
      case 1:
        file += "*" + PieceOf(data, kFill, 16);
        break;
      case 2:
        file += PieceOf(data, kKeys, 4) + PieceOf(data, kFill, 20);
        break;
      case 3:
        file += PieceOf(data, kFill, 4);
        break;
      default:
        file += data.ConsumeBytesAsString(data.ConsumeIntegralInRange<std::size_t>(0, 8));
        break;
    }
    file += FuzzedLineEnd(data);
  }
  return file;
}

struct Answer {
  std::string city;
  std::string area_entry;
  std::uint32_t line = 0;
  bool operator==(const Answer&) const = default;
};

// The pass from the first line; it ends at the first match, or once matching is off
// and no later line is keyed with the area code.
std::optional<Answer> Searched(const std::vector<std::string>& lines,
                               const std::vector<std::uint32_t>& numbers, const std::string& area,
                               const std::string& exchange, std::size_t last_keyed) {
  Text city;
  Text area_entry;
  ExchangeSearchPass pass(area, exchange, city, area_entry);
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (at > last_keyed && !pass.AreaCodeMet()) break;
    if (pass.TakeLine(lines[at])) {
      pass.Finish();
      return Answer{city, area_entry, numbers[at]};
    }
  }
  return std::nullopt;
}

void RunOne(FuzzedDataProvider& data) {
  const std::string file =
      data.ConsumeBool() ? BuiltDirectory(data) : data.ConsumeRemainingBytesAsString();
  SilentConsole console;
  testing::MemoryFiles files;
  files.Add("voradial.dat", file);
  Runtime runtime(console, files);

  std::vector<std::string> lines;
  std::vector<std::uint32_t> numbers;
  try {
    runtime.OpenInput(1, "voradial.dat", kTestPlace);
    while (!runtime.AtEndOfFile(1, kTestPlace)) {
      lines.emplace_back(runtime.ReadLine(1, kTestPlace));
      numbers.push_back(runtime.LineNumber(1, kTestPlace));
    }
  } catch (const RunTimeFailure& failure) {
    // An over-long line: the index fails as the reading does.
    runtime.CloseAll(kTestPlace);
    bool failed = false;
    try {
      LoadDirectoryIndex(files);
    } catch (const RunTimeFailure& index_failure) {
      failed = index_failure.Number() == failure.Number();
    }
    Check(failed);
    return;
  }
  runtime.CloseAll(kTestPlace);
  const DirectoryIndex index = LoadDirectoryIndex(files);

  // The area codes met as keys, each with its last keyed line; the exchanges the lines
  // hold; and a code that is neither, for each.
  std::vector<std::size_t> last_keyed(kAreaCodes, 0);
  std::set<std::string> areas;
  std::set<std::string> exchanges;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    const std::string_view line = lines[at];
    const int key = AreaCodeNumberOf(KeyOf(line));
    if (key >= 0) {
      areas.emplace(KeyOf(line));
      last_keyed[key] = at;
    }
    for (std::size_t start = 0; start + kCodeLength <= line.size(); ++start) {
      const std::string_view code = line.substr(start, kCodeLength);
      if (CodeNumberOf(code) >= 0 && exchanges.size() < 400) exchanges.emplace(code);
    }
  }
  const bool every_exchange = exchanges.size() < 400;
  for (const char* absent : {"999", ",,,", "9-9"}) {
    if (!areas.contains(absent)) areas.insert(absent);
    if (!exchanges.contains(absent)) exchanges.insert(absent);
  }
  while (areas.size() > 12) areas.erase(std::prev(areas.end()));

  std::size_t found = 0;
  for (const std::string& area : areas) {
    for (const std::string& exchange : exchanges) {
      const std::optional<Answer> searched =
          Searched(lines, numbers, area, exchange, last_keyed[AreaCodeNumberOf(area)]);
      const PairAnswer indexed = index.Find(area, exchange);
      Check(searched.has_value() == indexed.found);
      if (!searched) continue;
      ++found;
      Check(indexed.city == searched->city);
      Check(indexed.area_entry == searched->area_entry);
      Check(indexed.line == searched->line);
      // Names said to be plain are printable ASCII without '\\' or '"'; others are not.
      const auto plain = [](std::string_view name) {
        return std::all_of(name.begin(), name.end(),
                           [](char c) { return c >= ' ' && c < 0x7F && c != '\\' && c != '"'; });
      };
      Check(indexed.plain_names == (plain(indexed.city) && plain(indexed.area_entry)));
    }
  }

  // Every answer under the codes compared was compared, and the visits are in order.
  std::size_t visited = 0;
  std::pair<int, std::string> last{-1, ""};
  index.ForEachAnswer(
      [&](std::string_view area, std::string_view exchange, const PairAnswer& answer) {
        const std::pair<int, std::string> pair{AreaCodeNumberOf(area), std::string(exchange)};
        Check(last < pair);
        last = pair;
        Check(SameAnswer(index.Find(area, exchange), answer));
        if (areas.contains(std::string(area))) ++visited;
      });
  if (every_exchange) Check(visited == found);

  // The builder given the lines alone counts their numbers as the channel does, from
  // their text: alike for a file without NULs (a NUL dropped between a carriage return
  // and a line feed parts two line ends that the text shows as one).
  DirectoryIndex::Builder counting;
  for (const std::string& line : lines) counting.TakeLine(line);
  const DirectoryIndex counted = std::move(counting).Finish();
  Check(counted.AnswerCount() == index.AnswerCount());
  const bool numbered_alike = file.find('\0') == std::string::npos;
  index.ForEachAnswer(
      [&](std::string_view area, std::string_view exchange, const PairAnswer& answer) {
        const PairAnswer by_text = counted.Find(area, exchange);
        Check(numbered_alike ? SameAnswer(by_text, answer)
                             : by_text.found && by_text.city == answer.city &&
                                   by_text.area_entry == answer.area_entry);
      });
  Check(!index.Find("", "").found && !index.Find("9999", "999").found &&
        !index.Find("999", "9999").found);

  // A builder that keeps its answers at hand gives, after any line, the final answer of
  // every pair answered by then, and no answer for the others.
  DirectoryIndex::Builder at_hand;
  at_hand.KeepAnswersAtHand();
  const std::size_t halfway = lines.size() / 2;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    at_hand.TakeLine(lines[at], numbers[at]);
    if (at + 1 != halfway && at + 1 != lines.size()) continue;
    for (const std::string& area : areas) {
      for (const std::string& exchange : exchanges) {
        const PairAnswer final_answer = index.Find(area, exchange);
        const PairAnswer so_far = at_hand.FindSoFar(area, exchange);
        if (final_answer.found && final_answer.line <= numbers[at]) {
          Check(SameAnswer(so_far, final_answer));
        } else {
          Check(!so_far.found);
        }
      }
    }
  }

  // An index of some of the codes (every other one compared) holds the full index's
  // answers under them, and no other.
  AreaCodeSet indexed;
  bool take = true;
  for (const std::string& area : areas) {
    if (take) indexed.set(static_cast<std::size_t>(AreaCodeNumberOf(area)));
    take = !take;
  }
  DirectoryIndex::Builder some(indexed);
  for (std::size_t at = 0; at < lines.size(); ++at) some.TakeLine(lines[at], numbers[at]);
  const DirectoryIndex of_some = std::move(some).Finish();
  std::size_t under = 0;
  index.ForEachAnswer(
      [&](std::string_view area, std::string_view exchange, const PairAnswer& answer) {
        const PairAnswer kept = of_some.Find(area, exchange);
        if (!indexed[static_cast<std::size_t>(AreaCodeNumberOf(area))]) {
          Check(!kept.found);
          return;
        }
        ++under;
        Check(SameAnswer(kept, answer));
      });
  Check(of_some.AnswerCount() == under);
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  voradial::RunOne(data);
  return 0;
}
