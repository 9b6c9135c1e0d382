// Fuzzes the city questions (--city TEXT and --area AREA) over any directory file and any
// text typed: lines built from area-code, city and listing lines with every kind of line
// end, or bytes as they come; the text typed a part of a city's name in either case, as
// the glyphs of a UTF-8 terminal show it or byte for byte, or bytes as they come.
//
// A straightforward reference reads the file by the line rules (a CR ends a line, an LF
// after it goes with it, an LF alone is data and so is a CR right after it, NUL is
// dropped, Ctrl-Z ends the file), numbers the lines as an editor counts the line ends of
// the file's bytes (LF, CR LF, a lone CR), turns the text typed into codes by the glyph
// each code sends, and picks, line by line, the city lines whose name (characters 2 to
// 80 without trailing blanks) holds those codes with letters of either case alike, or
// that are filed under the area code asked for. Each city picked lists the words of three
// digits of the lines up to the next city or area-code line; those the search, run line
// by line over the whole file, answers elsewhere than on those lines are its answers
// elsewhere. The question's records must be the reference's, in order, and its count
// their number.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/answer_sink.hpp"
#include "app/case_blind_find.hpp"
#include "app/cities_question.hpp"
#include "fuzz_check.hpp"
#include "fuzz_line_end.hpp"
#include "platform/glyphs.hpp"
#include "scripted/memory_files.hpp"

namespace voradial {
namespace {

constexpr char kCodeCharacters[] = "0123456789.-,";

// ---- The reference ----

struct Line {
  std::string text;
  std::uint32_t number = 0;  // as an editor counts the file's line ends
};

// The lines of a file by the line rules, each numbered by the line ends an editor sees in
// the file's bytes before it (a line feed, a carriage return and line feed, a lone
// carriage return).
std::vector<Line> LinesOf(const std::string& file) {
  const std::string data = file.substr(0, file.find('\x1a'));
  std::vector<Line> lines;
  std::uint32_t editor_ends = 0;
  std::size_t counted = 0;  // the bytes whose line ends are in editor_ends
  const auto count_up_to = [&](std::size_t end) {
    for (; counted < end; ++counted) {
      if (data[counted] == '\n') ++editor_ends;
      if (data[counted] == '\r') {
        ++editor_ends;
        if (counted + 1 < end && data[counted + 1] == '\n') ++counted;
      }
    }
  };
  std::size_t at = 0;
  while (at < data.size()) {
    count_up_to(at);
    Line line;
    line.number = editor_ends + 1;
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
      line.text += byte;
      after_line_feed = byte == '\n';
    }
    lines.push_back(line);
  }
  return lines;
}

char Kind(const std::string& line) { return line.empty() ? '\0' : line[0]; }

std::string KeyOfLine(const std::string& line) { return line.size() > 1 ? line.substr(1, 3) : ""; }

std::string EntryOfLine(const std::string& line) {
  std::string entry = line.size() > 1 ? line.substr(1, 79) : "";
  while (!entry.empty() && entry.back() == ' ') entry.pop_back();
  return entry;
}

// The codes the text typed stands for: byte for byte, or in UTF-8 each character the
// first code whose glyph's bytes it is.
std::string Utf8Of(char32_t point) {
  std::string bytes;
  if (point < 0x80) {
    bytes += static_cast<char>(point);
  } else if (point < 0x800) {
    bytes += static_cast<char>(0xC0 | (point >> 6));
    bytes += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    bytes += static_cast<char>(0xE0 | (point >> 12));
    bytes += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (point >> 18));
    bytes += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (point & 0x3F));
  }
  return bytes;
}

std::optional<std::string> CodesOf(const std::string& typed, bool utf8) {
  if (!utf8) return typed;
  std::string codes;
  std::size_t at = 0;
  while (at < typed.size()) {
    bool found = false;
    for (int code = 1; code < 256 && !found; ++code) {
      const std::string glyph = Utf8Of(GlyphCodePoint(static_cast<std::uint8_t>(code)));
      if (typed.compare(at, glyph.size(), glyph) == 0) {
        codes += static_cast<char>(code);
        at += glyph.size();
        found = true;
      }
    }
    if (!found) return std::nullopt;
  }
  return codes;
}

// Whether the name holds the part at some place, each byte the part's or its other case.
bool Holds(const std::string& name, const std::string& part) {
  for (std::size_t start = 0; start + part.size() <= name.size(); ++start) {
    bool all = true;
    for (std::size_t i = 0; i < part.size() && all; ++i) {
      const auto a = static_cast<unsigned char>(name[start + i]);
      const auto b = static_cast<unsigned char>(part[i]);
      all = a == b || kOtherCase[a] == b;
    }
    if (all) return true;
  }
  return false;
}

struct Answer {
  bool found = false;
  std::string city, area_entry;
  std::uint32_t line = 0;
};

// The search of the pair over the whole file, line by line: the last city, the key rule,
// matching ended by an area-code line of another code, the exchange anywhere in a line
// but an area-code line. An area code that no field can give is never asked for.
Answer SearchOf(const std::vector<Line>& lines, const std::string& area,
                const std::string& exchange) {
  Answer answer;
  if (area.size() > 3 || area.find_first_not_of(kCodeCharacters) != std::string::npos) {
    return answer;
  }
  std::string city, entry;
  bool matching = false;
  for (const Line& line : lines) {
    const char kind = Kind(line.text);
    if (kind == '*') city = EntryOfLine(line.text);
    if (KeyOfLine(line.text) == area) {
      entry = EntryOfLine(line.text);
      matching = true;
    } else if (kind == '#') {
      matching = false;
    }
    if (matching && kind != '#' && !line.text.empty() &&
        line.text.find(exchange) != std::string::npos) {
      return {true, city, entry, line.number};
    }
  }
  return answer;
}

// The words of three digits of a listing line.
std::vector<std::string> ExchangesOf(const std::string& line) {
  std::vector<std::string> found;
  std::string word;
  for (const char c : line + ' ') {
    if (c == ' ' || c == '\t' || c == ',' || c == '\n' || c == '\r') {
      if (word.size() == 3 && word.find_first_not_of("0123456789") == std::string::npos) {
        found.push_back(word);
      }
      word.clear();
    } else {
      word += c;
    }
  }
  return found;
}

struct City {
  std::string name;
  std::optional<std::string> area_code;
  std::string area_entry;
  std::uint32_t line = 0;
  std::vector<std::string> exchanges;
  std::vector<Answer> elsewhere;
};

// The cities picked: by name (codes) or by area code.
std::vector<City> CitiesOf(const std::vector<Line>& lines, bool by_area,
                           const std::optional<std::string>& wanted) {
  std::vector<City> cities;
  std::optional<std::string> area_code;
  std::string area_entry;
  bool listing = false;
  const auto finish = [&](std::uint32_t end_line) {
    City& city = cities.back();
    for (const std::string& exchange : city.exchanges) {
      const Answer answer = city.area_code ? SearchOf(lines, *city.area_code, exchange) : Answer{};
      if (!(answer.found && answer.line >= city.line && answer.line < end_line)) {
        city.elsewhere.push_back(answer);
      }
    }
  };
  for (const Line& line : lines) {
    const char kind = Kind(line.text);
    if ((kind == '*' || kind == '#') && listing) {
      finish(line.number);
      listing = false;
    }
    if (kind == '#') {
      area_code = KeyOfLine(line.text);
      area_entry = EntryOfLine(line.text);
    } else if (kind == '*') {
      const std::string name = EntryOfLine(line.text);
      const bool picked =
          by_area ? area_code && wanted && *area_code == *wanted : wanted && Holds(name, *wanted);
      if (picked) {
        cities.push_back({name, area_code, area_entry, line.number, {}, {}});
        listing = true;
      }
    } else if (listing) {
      for (std::string& exchange : ExchangesOf(line.text)) {
        cities.back().exchanges.push_back(std::move(exchange));
      }
    }
  }
  if (listing) finish(std::numeric_limits<std::uint32_t>::max());
  return cities;
}

// ---- The question's records ----

class KeptCities : public AnswerSink {
 public:
  void City(const CityRecord& record) override {
    voradial::City city;
    city.name = record.name;
    if (record.area_code) city.area_code = std::string(*record.area_code);
    city.area_entry = record.area_entry;
    city.line = record.line;
    for (const std::string_view exchange : record.exchanges) city.exchanges.emplace_back(exchange);
    for (const PairAnswer& answer : record.answered_elsewhere) {
      Check(!answer.found || answer.area_code == record.area_code.value_or(""));
      city.elsewhere.push_back(
          {answer.found, std::string(answer.city), std::string(answer.area_entry), answer.line});
    }
    cities.push_back(std::move(city));
  }
  std::vector<voradial::City> cities;
};

bool SameAnswer(const Answer& a, const Answer& b) {
  return a.found == b.found &&
         (!a.found || (a.city == b.city && a.area_entry == b.area_entry && a.line == b.line));
}

bool SameCity(const City& a, const City& b) {
  if (a.name != b.name || a.area_code != b.area_code || a.area_entry != b.area_entry ||
      a.line != b.line || a.exchanges != b.exchanges || a.elsewhere.size() != b.elsewhere.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.elsewhere.size(); ++i) {
    if (!SameAnswer(a.elsewhere[i], b.elsewhere[i])) return false;
  }
  return true;
}

// ---- The input ----

std::string CodeOf(FuzzedDataProvider& data) {
  std::string code;
  const int length = data.ConsumeIntegralInRange(0, 3);
  for (int at = 0; at < length; ++at) {
    code += data.ConsumeIntegralInRange(0, 3) == 0
                ? kCodeCharacters[data.ConsumeIntegralInRange(0, 12)]
                : static_cast<char>('0' + data.ConsumeIntegralInRange(0, 2));
  }
  return code;
}

// A city's name: letters of both cases (those of the code page's too), blanks and now
// and then any byte.
std::string NameOf(FuzzedDataProvider& data) {
  static constexpr char kLetters[] =
      "AaBbEeNnOoYy \x80\x87\x81\x9a\x82\x90\xe4\xe5\xa5\xa4\xe1\x83";
  std::string name;
  const std::size_t length = data.ConsumeIntegralInRange<std::size_t>(0, 90);
  for (std::size_t at = 0; at < length; ++at) {
    name += data.ConsumeIntegralInRange(0, 15) == 0
                ? static_cast<char>(data.ConsumeIntegral<std::uint8_t>())
                : kLetters[data.ConsumeIntegralInRange<std::size_t>(0, sizeof kLetters - 2)];
  }
  return name;
}

std::string ListingOf(FuzzedDataProvider& data, const std::vector<std::string>& codes) {
  static constexpr const char* kSeparators[] = {" ", "  ", "\t", ",", ", ", "x", "1"};
  std::string line = data.ConsumeBool() ? "  " : "";
  const int words = data.ConsumeIntegralInRange(0, 6);
  for (int word = 0; word < words; ++word) {
    line += codes[data.ConsumeIntegralInRange<std::size_t>(0, codes.size() - 1)];
    line += kSeparators[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kSeparators) - 1)];
  }
  return line;
}

std::string BuiltDirectory(FuzzedDataProvider& data, const std::vector<std::string>& codes) {
  std::string file;
  const int lines = data.ConsumeIntegralInRange(0, 200);
  for (int count = 0; count < lines && data.remaining_bytes() > 0; ++count) {
    const std::string& code = codes[data.ConsumeIntegralInRange<std::size_t>(0, codes.size() - 1)];
    switch (data.ConsumeIntegralInRange(0, 6)) {
      case 0:
        file += "#" + code + NameOf(data);
        break;
      case 1:
      case 2:
        file += "*" + NameOf(data);
        break;
      case 3:
      case 4:
        file += ListingOf(data, codes);
        break;
      case 5:
        file += "*" + code + " " + NameOf(data);  // a city line keyed like an area code
        break;
      default:
        file += data.ConsumeBytesAsString(data.ConsumeIntegralInRange<std::size_t>(0, 8));
        break;
    }
    file += FuzzedLineEnd(data);
  }
  return file;
}

// The text typed for --city: a part of a city's name with some letters in the other case,
// shown as a UTF-8 terminal shows the codes or byte for byte, now and then with a byte
// of its own; or bytes as they come.
std::string TypedOf(FuzzedDataProvider& data, const std::vector<Line>& lines, bool utf8) {
  if (data.ConsumeIntegralInRange(0, 4) == 0) {
    return data.ConsumeRandomLengthString(12);
  }
  std::vector<std::string> names;
  for (const Line& line : lines) {
    if (Kind(line.text) == '*') names.push_back(EntryOfLine(line.text));
  }
  std::string part = names.empty()
                         ? std::string()
                         : names[data.ConsumeIntegralInRange<std::size_t>(0, names.size() - 1)];
  const std::size_t start = data.ConsumeIntegralInRange<std::size_t>(0, part.size());
  part = part.substr(start, data.ConsumeIntegralInRange<std::size_t>(0, part.size() - start));
  std::string typed;
  for (char code : part) {
    if (data.ConsumeBool()) code = static_cast<char>(kOtherCase[static_cast<unsigned char>(code)]);
    typed += utf8 ? Utf8Of(GlyphCodePoint(static_cast<std::uint8_t>(code))) : std::string(1, code);
    if (data.ConsumeIntegralInRange(0, 30) == 0)
      typed += static_cast<char>(data.ConsumeIntegral<std::uint8_t>());
  }
  return typed;
}

void RunOne(FuzzedDataProvider& data) {
  std::vector<std::string> codes;
  for (int at = 0; at < 4; ++at) codes.push_back(CodeOf(data));
  const bool by_area = data.ConsumeIntegralInRange(0, 2) == 0;
  const bool utf8 = data.ConsumeBool();
  const bool built = data.ConsumeIntegralInRange(0, 5) != 0;
  std::string area;
  for (int digit = 0; digit < 3; ++digit)
    area += static_cast<char>('0' + data.ConsumeIntegralInRange(0, 2));
  const std::string file =
      built ? BuiltDirectory(data, codes) : data.ConsumeRandomLengthString(data.remaining_bytes());
  const std::vector<Line> lines = LinesOf(file);
  for (const Line& line : lines) {
    if (line.text.size() >= 32767) return;  // refused by the channel: not the subject here
  }

  CitySelection selection;
  std::optional<std::string> wanted;
  if (by_area) {
    if (data.ConsumeBool()) {
      // Often an area code of the file.
      for (const Line& line : lines) {
        if (Kind(line.text) == '#' && IsThreeDigits(KeyOfLine(line.text)) && data.ConsumeBool()) {
          area = KeyOfLine(line.text);
        }
      }
    }
    selection.by = CitySelection::By::kAreaCode;
    selection.text = area;
    wanted = area;
  } else {
    const std::string typed = TypedOf(data, lines, utf8);
    selection = CitiesNamed(CodesOfTypedText(typed, utf8));
    wanted = CodesOf(typed, utf8);
  }

  testing::MemoryFiles files;
  files.Add("voradial.dat", file);
  KeptCities written;
  const std::uint64_t count = AnswerCities(files, selection, written);
  Check(files.OpenNow() == 0);

  const std::vector<City> expected = CitiesOf(lines, by_area, wanted);
  Check(count == written.cities.size());
  Check(written.cities.size() == expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) Check(SameCity(written.cities[i], expected[i]));
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  voradial::RunOne(data);
  return 0;
}
