// Fuzzes the exchange search and the cities listing over any directory file: lines built
// from area-code, city and exchange lines with every kind of line end, or bytes as they
// come. Area codes and exchanges are taken from the input and typed into the fields.
//
// A straightforward reference reads the file by the line rules (a CR ends a line, an LF
// after it goes with it, an LF alone is data and so is a CR right after it, NUL is
// dropped, Ctrl-Z ends the file), applies the search rules line by line (a dot for every
// area-code line, the last city, the key rule, matching ended by an area-code line of
// another code, the exchange anywhere in a line but an area-code line) and the listing's (every
// city line's name, a pause after every 24, the total). It draws what it finds with the screen's
// operations in the order the screens are drawn; the program's screens must be the same,
// cell for cell, at every pause and at the end, with the file closed when it should be.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <source_location>
#include <string>
#include <vector>

#include "app/cities_listing.hpp"
#include "app/exchange_search.hpp"
#include "app/lookup_state.hpp"
#include "fuzz_check.hpp"
#include "fuzz_line_end.hpp"
#include "runtime/key.hpp"
#include "runtime/runtime.hpp"
#include "runtime/text_screen.hpp"
#include "scripted/memory_files.hpp"
#include "scripted/scripted_console.hpp"

namespace voradial {
namespace {

using testing::ScriptedConsole;

// The place that the fuzzer's calls name.
constexpr CallSite kTestPlace{0x0001};

constexpr char kCodeCharacters[] = "0123456789.-,";

// ---- The reference ----

// The lines of a file by the line rules.
std::vector<std::string> LinesOf(const std::string& file) {
  const std::string data = file.substr(0, file.find('\x1a'));
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < data.size()) {
    std::string line;
    bool after_line_feed = false;
    while (at < data.size()) {
      const char byte = data[at++];
      if (byte == '\r' && !after_line_feed) {
        if (at < data.size() && data[at] == '\n') ++at;
        break;
      }
      if (byte == '\0') {
        after_line_feed = false;
        continue;
      }
      line += byte;
      after_line_feed = byte == '\n';
    }
    lines.push_back(line);
  }
  return lines;
}

std::string KeyOfLine(const std::string& line) { return line.size() > 1 ? line.substr(1, 3) : ""; }

std::string EntryOfLine(const std::string& line) {
  std::string entry = line.size() > 1 ? line.substr(1, 79) : "";
  while (!entry.empty() && entry.back() == ' ') entry.pop_back();
  return entry;
}

struct SearchValues {
  std::string city;
  std::string entry;
};

struct SearchAnswer {
  int dots = 0;
  bool found = false;
};

SearchAnswer SearchReference(const std::vector<std::string>& lines, const std::string& area,
                             const std::string& exchange, SearchValues& kept) {
  SearchAnswer answer;
  bool matching = false;
  for (const std::string& line : lines) {
    const char kind = line.empty() ? '\0' : line[0];
    if (kind == '#') ++answer.dots;
    if (kind == '*') kept.city = EntryOfLine(line);
    if (KeyOfLine(line) == area) {
      kept.entry = EntryOfLine(line);
      matching = true;
    } else if (kind == '#') {
      matching = false;
    }
    if (matching && kind != '#' && !line.empty() && line.find(exchange) != std::string::npos) {
      answer.found = true;
      return answer;
    }
  }
  return answer;
}

// The search's screen as the reference draws it.
void DrawSearch(TextScreen& screen, const std::string& area, const std::string& exchange,
                const SearchAnswer& answer, const SearchValues& kept) {
  screen.ClearScreen();
  screen.Locate(4, 1);
  screen.PrintText("Enter area code and exchange to search for", true);
  screen.Locate(5, 1);
  screen.PrintText("   ", true);
  screen.Locate(5, 1);
  screen.PrintText(area, true);
  screen.Locate(5, 4);
  screen.PrintText("-", true);
  screen.Locate(5, 5);
  screen.PrintText("   ", true);
  screen.Locate(5, 5);
  screen.PrintText(exchange, true);
  screen.Locate(5, 10);
  screen.PrintText("Searching.", false);
  for (int dot = 0; dot < answer.dots; ++dot) screen.PrintText(".", false);
  screen.Locate(5, 10);
  if (answer.found) {
    screen.PrintText("Exchange Found" + std::string(33, ' '), true);
    screen.Locate(8, 1);
    screen.PrintText("Exchange city: ", false);
    screen.PrintText(kept.city, true);
    screen.Locate(9, 1);
    screen.PrintText("Area Code: ", false);
    screen.PrintText(kept.entry, true);
    screen.Locate(10, 1);
    screen.PrintText("You may reach this exchange through Telvora!", true);
  } else {
    screen.PrintText("Exchange not found" + std::string(31, ' '), true);
    screen.Locate(8, 1);
    screen.PrintText("We're sorry! That exchange is not currently supported!", true);
  }
}

// The listing as the reference draws it: the screen at every pause, and at the end.
std::vector<TextScreen> DrawListing(TextScreen screen, const std::vector<std::string>& lines) {
  std::vector<TextScreen> waits;
  int page = 0;
  int total = 0;
  for (const std::string& line : lines) {
    if (!line.empty() && line[0] == '*') {
      screen.PrintText(EntryOfLine(line), true);
      ++page;
      ++total;
    }
    if (page > 23) {
      screen.PrintText("<<< Press Any Key For More >>>", true);
      waits.push_back(screen);
      page = 0;
    }
  }
  screen.PrintNumber(static_cast<float>(total));
  screen.PrintText(" Cities Currently Reachable", true);
  waits.push_back(screen);
  return waits;
}

bool SameCells(const TextScreen& a, const TextScreen& b) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      if (!(a.Cell(row, column) == b.Cell(row, column))) return false;
    }
  }
  return a.Row() == b.Row() && a.Column() == b.Column();
}

// ---- The input ----

std::string CodeOf(FuzzedDataProvider& data) {
  std::string code;
  const int length = data.ConsumeIntegralInRange(0, 3);
  for (int at = 0; at < length; ++at) code += kCodeCharacters[data.ConsumeIntegralInRange(0, 12)];
  return code;
}

std::string FillerOf(FuzzedDataProvider& data, std::size_t longest) {
  std::string filler;
  const std::size_t length = data.ConsumeIntegralInRange<std::size_t>(0, longest);
  for (std::size_t at = 0; at < length; ++at) {
    filler += data.ConsumeBool() ? static_cast<char>(data.ConsumeIntegralInRange(32, 126))
                                 : kCodeCharacters[data.ConsumeIntegralInRange(0, 12)];
  }
  return filler;
}

// A directory of lines of every kind, their codes often those typed.
std::string BuiltDirectory(FuzzedDataProvider& data, const std::vector<std::string>& codes) {
  std::string file;
  const int lines = data.ConsumeIntegralInRange(0, 400);
  for (int count = 0; count < lines && data.remaining_bytes() > 0; ++count) {
    const std::string& code = codes[data.ConsumeIntegralInRange<std::size_t>(0, codes.size() - 1)];
    switch (data.ConsumeIntegralInRange(0, 5)) {
      case 0:
        file += "#" + (data.ConsumeBool() ? code : FillerOf(data, 3)) + FillerOf(data, 20);
        break;
      case 1:
        file += "*" + FillerOf(data, 90);
        break;
      case 2:
        file += "  " + code + " " + FillerOf(data, 12);
        break;
      case 3:
        file += FillerOf(data, 6);
        break;
      case 4:
        file += std::string(data.ConsumeIntegralInRange<std::size_t>(0, 300), 'x');
        break;
      default:
        file += data.ConsumeBytesAsString(data.ConsumeIntegralInRange<std::size_t>(0, 8));
        break;
    }
    file += FuzzedLineEnd(data);
  }
  return file;
}

std::vector<Key> KeysOfCode(const std::string& code) {
  std::vector<Key> keys;
  for (const char c : code) keys.push_back(CharacterKey(static_cast<std::uint8_t>(c)));
  keys.push_back(CharacterKey(13));
  return keys;
}

void RunOne(FuzzedDataProvider& data) {
  std::vector<std::string> codes;
  for (int at = 0; at < 4; ++at) codes.push_back(CodeOf(data));
  const std::string file =
      data.ConsumeBool() ? BuiltDirectory(data, codes) : data.ConsumeRemainingBytesAsString();
  const std::vector<std::string> lines = LinesOf(file);
  for (const std::string& line : lines) {
    if (line.size() >= 32767) return;  // refused by the channel: not the subject here
  }

  ScriptedConsole console;
  testing::MemoryFiles files;
  files.Add("voradial.dat", file);
  Runtime runtime(console, files);
  runtime.SetColor(7, 1, kTestPlace);
  LookupState state;
  SearchValues kept;

  // Two searches, the second keeping what the first left; a key ends the first's answer.
  for (int search = 0; search < 2; ++search) {
    const std::string& area = codes[static_cast<std::size_t>(2 * search)];
    const std::string& exchange = codes[static_cast<std::size_t>(2 * search + 1)];
    std::vector<Key> keys = KeysOfCode(area);
    for (Key& key : KeysOfCode(exchange)) keys.push_back(key);
    if (search == 0) keys.push_back(CharacterKey('x'));
    console.TypeApart(keys);
    bool waiting = false;
    try {
      RunExchangeSearch(runtime, state);
    } catch (const ScriptedConsole::OutOfKeys&) {
      waiting = true;
    }
    Check(waiting == (search == 1));
    const SearchAnswer answer = SearchReference(lines, area, exchange, kept);
    TextScreen expected;
    expected.SetColor(7, 1);
    DrawSearch(expected, area, exchange, answer, kept);
    Check(SameCells(runtime.Screen(), expected));
    Check(state.city_name == kept.city && state.area_entry == kept.entry);
    // The file stays open through the wait of a found exchange only.
    Check(files.OpenNow() == (waiting && answer.found ? 1 : 0));
  }
  runtime.CloseAll(kTestPlace);

  // The listing from row 8, a key typed for every pause and the last wait.
  runtime.ClearScreen();
  runtime.Locate(8, 1, kTestPlace);
  const std::vector<TextScreen> waits = DrawListing(runtime.Screen(), lines);
  const std::size_t shown_before = console.Screens().size();
  console.TypeApart(std::vector<Key>(waits.size(), CharacterKey(' ')));
  RunCitiesListing(runtime, state);
  Check(console.KeysLeft() == 0);
  Check(files.OpenNow() == 0);
  Check(state.city_total == 0 && state.page_line_counter == 0);
  std::vector<const TextScreen*> shown_waits;
  for (std::size_t at = shown_before; at < console.Screens().size(); ++at) {
    if (console.Screens()[at].slept_on) shown_waits.push_back(&console.Screens()[at].screen);
  }
  Check(shown_waits.size() == waits.size());
  for (std::size_t at = 0; at < waits.size(); ++at) Check(SameCells(*shown_waits[at], waits[at]));
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  voradial::RunOne(data);
  return 0;
}
