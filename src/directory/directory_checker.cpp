#include "directory/directory_checker.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "directory/code_characters.hpp"
#include "directory/directory_line.hpp"
#include "runtime/byte_kernels.hpp"
#include "runtime/control_codes.hpp"
#include "runtime/utf8_character.hpp"

namespace voradial {

namespace {

// The offset in a line of its key, and of its first character after the entry text.
constexpr std::size_t kKeyOffset = kKeyStart - 1;
constexpr std::size_t kCutOffset = kEntryEnd;
// How much of a cut text a message quotes.
constexpr std::size_t kQuotedLength = 40;
constexpr char kTab = static_cast<char>(control::kTab);
constexpr char kBlank = static_cast<char>(control::kBlank);
constexpr unsigned char kDelete = kDeleteByte;
// The UTF-8 byte-order mark, which some editors write before a file's first line.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
// A city of no number in the list of cities: none yet.
constexpr std::uint32_t kNoCity = ~std::uint32_t{0};
// The first size of the table of an area's cities, a power of two.
constexpr std::size_t kFirstAreaCitySlots = 64;

// A quick hash of a city name, to tell most different names apart without comparing them.
// Its last word overlaps the one before (names are short; the loads stay in the name).
std::uint64_t NameHash(std::string_view name) {
  const char* const data = name.data();
  const std::size_t size = name.size();
  std::uint64_t hash = size * 0x9e3779b97f4a7c15u;
  std::uint64_t last = 0;
  if (size >= 8) {
    for (std::size_t at = 0; at + 8 < size; at += 8) {
      hash = (hash ^ Load8(data + at)) * 0xff51afd7ed558ccdu;
      hash ^= hash >> 32;
    }
    last = Load8(data + size - 8);
  } else if (size >= 4) {
    last = Load4(data) | std::uint64_t{Load4(data + size - 4)} << 32;
  } else if (size > 0) {
    last = static_cast<unsigned char>(data[0]) |
           std::uint64_t{static_cast<unsigned char>(data[size / 2])} << 8 |
           std::uint64_t{static_cast<unsigned char>(data[size - 1])} << 16;
  }
  hash = (hash ^ last) * 0xc4ceb9fe1a85ec53u;
  return hash ^ (hash >> 29);
}

// Copies a short text with fixed-size moves (some of them overlapping), not a call.
void CopyShort(char* to, const char* from, std::size_t n) {
  // For 20 bytes the moves start at 0, 8 and 12, so nothing is written past the n-th byte. The
  // lengths below eight need their own branches, as the last move would otherwise start before the
  // text.
  if (n >= 8) {
    for (std::size_t at = 0; at + 8 < n; at += 8) std::memcpy(to + at, from + at, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else {
    for (std::size_t at = 0; at < n; ++at) to[at] = from[at];
  }
}

// Whether the line's key can be a code: most lines' second character is a letter or a
// blank, which no code holds.
bool MayBeKeyed(std::string_view text) {
  // The size is tested first, so a short line is never read past its end. This looks at the key's
  // first character alone; NoteKey tests the whole key.
  return text.size() >= kKeyStart &&
         kCodeCharacterRank[static_cast<unsigned char>(text[kKeyStart - 1])] >= 0;
}

// Whether three code characters stand together anywhere in the text: a search for some
// area code and exchange may stop on a line that holds them.
bool HasCodeRun(std::string_view text) {
  std::size_t run = 0;
  for (const char c : text) {
    run = kCodeCharacterRank[static_cast<unsigned char>(c)] >= 0 ? run + 1 : 0;
    if (run == kCodeLength) return true;
  }
  return false;
}

// Whether the text holds a byte of 128 or more, and every such byte belongs to a
// well-formed UTF-8 character of two to four bytes.
bool IsUtf8WithHighBytes(std::string_view text) {
  bool high = false;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    high = true;
    const std::size_t length = Utf8CharacterLength(text.substr(at));
    if (length == 0) return false;
    at += length;
  }
  return high;
}

// Whether the entry field can give the text: code characters only, at most three.
bool CanBeTyped(std::string_view key) {
  return std::all_of(key.begin(), key.end(),
                     [](char c) { return kCodeCharacters.find(c) != std::string_view::npos; });
}

bool IsControlByte(unsigned char byte) {
  return (byte < control::kBlank && byte != control::kTab && byte != control::kLineFeed &&
          byte != control::kEnter) ||
         byte == kDelete;
}

// The search's answer as a finding quotes it.
FindingArgument AnswerArgument(const PairAnswer& answer) {
  if (!answer.found) return NotFoundArgument();
  return AnsweredByArgument(answer.line, answer.city);
}

}  // namespace

struct DirectoryChecker::State {
  explicit State(std::size_t limit_per_code);

  // The first listing of an exchange under an area code.
  struct FirstListing {
    std::uint32_t line;
    std::uint32_t city;  // into cities_, or kNoCity: listed before any city line of its area
    std::uint32_t pair;  // area * 1000 + exchange
    std::uint32_t column;
  };
  // A listing again under the city of the pair's first listing: a duplicate, unless the
  // first one is answered elsewhere, and so this one too.
  struct RepeatedListing {
    std::uint32_t line;
    std::uint32_t column;
    std::uint32_t pair;
    std::uint32_t city;
    std::uint32_t first_line;
  };
  // A city with a first listing: its line and its name in city_names_.
  struct ListingCity {
    std::uint32_t line;
    std::uint32_t name_start;
    std::uint32_t name_length;
  };
  // A city with no exchange of three digits whose lines a search may yet stop on: empty
  // unless the search's index answers some pair on them.
  // Twelve bytes each: a file of many such cities keeps little for each.
  struct MaybeEmptyCity {
    std::uint32_t first_line;  // as the line reader numbers them
    std::uint32_t last_line;
    std::uint32_t shown;  // into shown_maybe_empty_ when it may be shown, else kNotShown
  };
  static constexpr std::uint32_t kNotShown = ~std::uint32_t{0};
  // What a finding of one that may be shown quotes: at most kMostFindingsShown of them.
  struct ShownCity {
    LinePlace place;
    LinePlace end;
    std::string name;
  };
  // The lines keyed with one code that are not area-code lines.
  struct KeyedLines {
    std::vector<std::pair<LinePlace, std::string>> first;  // their places and entry texts
    std::uint64_t count = 0;
  };

  struct AreaCity {
    std::uint64_t hash;
    std::uint32_t line;
    std::uint32_t name_start;
    std::uint32_t name_length;
    std::uint32_t slot;
  };

  void TakeLine(const ScannedLine& line);
  void DroppedNuls(LinePlace first, std::uint64_t count);
  FindingList Finish(const RawLineScanner& scanner, const SearchAnswers& answers);

  const AreaCity* FindAreaCity(std::uint64_t hash, std::string_view name);
  void AddAreaCity(std::uint64_t hash, std::string_view name);
  std::uint32_t PlaceAreaCity(std::uint64_t hash, std::uint32_t number);
  void TakeAreaCodeLine(const ScannedLine& line);
  void TakeCityLine(const ScannedLine& line);
  void TakeExchangeLine(const ScannedLine& line);
  void TakeListing(int exchange_number, LinePlace place);
  [[gnu::noinline]] void TakeRepeatedListing(const RepeatedListing& repeated, std::uint32_t first);
  // The findings of a listing, apart so that the listing's own path stays short.
  [[gnu::noinline]] void AddNoCity(int exchange_number, LinePlace place, std::uint32_t pair);
  [[gnu::noinline]] void AddListedElsewhere(int exchange_number, LinePlace place,
                                            std::uint32_t pair);
  void CheckEntryText(const ScannedLine& line, std::string_view what);
  void CheckControlBytes(const ScannedLine& line);
  void NoteKey(const ScannedLine& line);
  // The ends of the city and the area code that are being read.
  void EndCity(std::uint32_t last_line);
  void EndArea(std::uint32_t last_line);
  std::uint32_t CityNumber();
  void AddLineLevelFindings(const RawLineScanner& scanner);
  void AddKeyedLines();
  void AddFirstListings(const SearchAnswers& answers);
  void AddRepeatedListings(const SearchAnswers& answers);
  void AddEmptyCities(const SearchAnswers& answers);
  void TakeMarkedFirstLine(const ScannedLine& line);
  std::string_view CityName(std::uint32_t city) const;

  std::size_t limit_;
  FindingList findings_;
  DirectoryCounts counts_;

  // The area code being read: its key, its number when it is three digits (else -1), its
  // line, whether a city line has come after it.
  std::string area_key_;
  int area_number_ = -1;
  LinePlace area_place_;
  LinePlace area_end_;  // just after its line
  bool in_area_ = false;
  bool area_has_city_ = false;
  // The city being read.
  std::array<char, kEntryLength> city_text_{};
  std::size_t city_length_ = 0;
  std::string_view CityText() const { return {city_text_.data(), city_length_}; }
  std::uint32_t city_line_ = 0;  // 0: none in this area
  LinePlace city_place_;
  LinePlace city_end_;  // just after its line
  std::uint64_t city_exchanges_ = 0;
  // Some line of it after the city line, or its city line past the entry text, holds three
  // code characters together (its entry text is looked at only when it ends empty).
  bool city_has_code_run_ = false;
  std::uint32_t city_first_line_ = 0;  // as the line reader numbers them
  std::vector<MaybeEmptyCity> maybe_empty_cities_;
  std::vector<ShownCity> shown_maybe_empty_;
  // The line reader's numbers of the line being taken and of the one before.
  std::uint32_t line_number_ = 0;
  std::uint32_t line_number_before_ = 0;
  std::uint32_t city_number_ = kNoCity;  // in cities_, once it has a first listing
  // The exchanges first listed under it, and their lines.
  struct CityListing {
    std::uint16_t exchange;
    std::uint32_t line;
    std::uint32_t first;  // its number in first_listings_
  };
  std::vector<CityListing> city_listings_;
  // The cities of the area code being read: a hash of each name, its line, its name in
  // area_city_names_, and its slot in area_city_slots_, a table open by the hash that
  // holds each city's number from 1 (0 for an empty slot), at most half full.
  std::vector<AreaCity> area_cities_;
  std::string area_city_names_;
  std::vector<std::uint32_t> area_city_slots_;

  std::unordered_map<std::string, std::uint32_t> area_code_lines_;  // key -> first line
  // One bit for each pair of three digits: listed.
  std::vector<std::uint64_t> listed_;
  std::vector<FirstListing> first_listings_;
  std::vector<RepeatedListing> repeated_listings_;  // at most kMostFindingsShown
  // The other repeated listings, counted by the number of their first listing.
  std::vector<std::uint32_t> repeats_not_kept_;
  std::vector<ListingCity> cities_;
  std::string city_names_;
  // By the number of a key of three code characters: the first area-code line keyed so
  // (0 for none), and the other lines keyed so.
  std::vector<std::uint32_t> area_line_of_key_;
  std::vector<KeyedLines> keyed_lines_;
  std::size_t keyed_kept_ = 0;  // of every key, at most kMostFindingsShown
};

DirectoryChecker::State::State(std::size_t limit_per_code)
    : limit_(limit_per_code),
      findings_(limit_per_code),
      area_city_slots_(kFirstAreaCitySlots, 0),
      listed_(1000 * 1000 / 64 + 1, 0),
      area_line_of_key_(kThreeCharacterCodes, 0),
      keyed_lines_(kThreeCharacterCodes) {}

void DirectoryChecker::State::TakeLine(const ScannedLine& line) {
  line_number_before_ = line_number_;
  line_number_ = line.number;
  if (line.start == LinePlace{1, 1} && line.text.starts_with(kByteOrderMark)) [[unlikely]] {
    TakeMarkedFirstLine(line);
    return;
  }
  switch (KindOf(line.text)) {
    case LineKind::kAreaCode:
      if (AnyBelowBlankOrDelete(line.text)) CheckControlBytes(line);
      TakeAreaCodeLine(line);
      break;
    case LineKind::kCity:
      if (AnyBelowBlankOrDelete(line.text)) CheckControlBytes(line);
      if (MayBeKeyed(line.text)) NoteKey(line);
      TakeCityLine(line);
      break;
    case LineKind::kOther:
      if (MayBeKeyed(line.text)) NoteKey(line);
      TakeExchangeLine(line);
      break;
  }
}

void DirectoryChecker::State::TakeMarkedFirstLine(const ScannedLine& line) {
  // The line reader keeps the mark: the line is neither an area-code line nor a city
  // line, and its words are no exchanges anyone meant.
  const std::string_view rest = line.text.substr(kByteOrderMark.size());
  const std::string_view what = KindOf(rest) == LineKind::kAreaCode
                                    ? ", which is then no area-code line"
                                : KindOf(rest) == LineKind::kCity ? ", which is then no city line"
                                                                  : "";
  findings_.Offer(Finding::On(FindingCode::kByteOrderMark, line.start,
                              static_cast<std::uint32_t>(kByteOrderMark.size()),
                              {WordArgument(what)}));
  if (AnyBelowBlankOrDelete(line.text)) CheckControlBytes(line);
}

void DirectoryChecker::State::DroppedNuls(LinePlace first, std::uint64_t count) {
  for (std::uint64_t at = 0; at < count; ++at) {
    const LinePlace place{first.line, first.column + static_cast<std::uint32_t>(at)};
    if (!findings_.Keeps(FindingCode::kControlByte, place)) {
      // The later ones of the run are not kept either: counted at once.
      findings_.CountMore(FindingCode::kControlByte, count - at - 1);
      return;
    }
    findings_.Add(Finding::On(FindingCode::kControlByte, place, 1,
                              {ByteArgument(0), WordArgument("drops it")}));
  }
}

void DirectoryChecker::State::CheckControlBytes(const ScannedLine& line) {
  for (std::size_t at = 0; at < line.text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(line.text[at]);
    if (!IsControlByte(byte)) continue;
    const LinePlace place = line.PlaceOf(at);
    if (!findings_.Keeps(FindingCode::kControlByte, place)) continue;
    findings_.Add(Finding::On(FindingCode::kControlByte, place, 1,
                              {ByteArgument(byte), WordArgument("keeps it as a character")}));
  }
}

void DirectoryChecker::State::NoteKey(const ScannedLine& line) {
  const int key = CodeNumberOf(KeyOf(line.text));
  if (key < 0) return;
  KeyedLines& keyed = keyed_lines_[static_cast<std::size_t>(key)];
  ++keyed.count;
  const LinePlace place = line.PlaceOf(kKeyOffset);
  if (keyed.first.size() < limit_ && keyed_kept_ < kMostFindingsShown &&
      findings_.WouldKeep(FindingCode::kKeyedLine, place)) {
    ++keyed_kept_;
    keyed.first.emplace_back(place, std::string(EntryTextView(line.text)));
  }
}

void DirectoryChecker::State::CheckEntryText(const ScannedLine& line, std::string_view what) {
  const std::string_view text = line.text;
  if (text.size() > kCutOffset) {
    const LinePlace place = line.PlaceOf(kCutOffset);
    if (findings_.Keeps(FindingCode::kLongLine, place)) {
      findings_.Add({FindingCode::kLongLine,
                     place,
                     line.PlaceOf(text.size()),
                     {WordArgument(what), CountArgument(text.size()),
                      TextArgument(text.substr(kCutOffset), kQuotedLength)}});
    }
  }
  const std::string_view entry = EntryTextView(text);
  if (AnyHighByte(entry) && IsUtf8WithHighBytes(entry)) [[unlikely]] {
    const LinePlace place = line.PlaceOf(kEntryStart - 1);
    if (findings_.Keeps(FindingCode::kUtf8Name, place)) {
      findings_.Add(
          {FindingCode::kUtf8Name,
           place,
           line.PlaceOf(kEntryStart - 1 + entry.size()),
           {WordArgument(what == "city" ? "city name" : "area entry"), TextArgument(entry)}});
    }
  }
  if (!entry.empty() && entry.back() == kTab) {
    const LinePlace place = line.PlaceOf(entry.size());
    if (findings_.Keeps(FindingCode::kTrailingTab, place)) {
      findings_.Add(Finding::On(FindingCode::kTrailingTab, place, 1,
                                {WordArgument(what == "city" ? "city name" : "area entry")}));
    }
  }
}

void DirectoryChecker::State::EndCity(std::uint32_t last_line) {
  if (city_line_ != 0 && city_exchanges_ == 0) {
    if (city_has_code_run_ || HasCodeRun(CityText())) {
      // Whether a search stops on its lines is known from the index, at the end.
      std::uint32_t shown = kNotShown;
      if (shown_maybe_empty_.size() < kMostFindingsShown &&
          findings_.WouldKeep(FindingCode::kEmptyCity, city_place_)) {
        shown = static_cast<std::uint32_t>(shown_maybe_empty_.size());
        shown_maybe_empty_.push_back({city_place_, city_end_, std::string(CityText())});
      }
      maybe_empty_cities_.push_back({city_first_line_, last_line, shown});
    } else if (findings_.Keeps(FindingCode::kEmptyCity, city_place_)) {
      findings_.Add(
          Finding(FindingCode::kEmptyCity, city_place_, city_end_, {TextArgument(CityText())}));
    }
  }
  city_has_code_run_ = false;
  city_line_ = 0;
  city_exchanges_ = 0;
  city_number_ = kNoCity;
  city_listings_.clear();
}

void DirectoryChecker::State::EndArea(std::uint32_t last_line) {
  EndCity(last_line);
  if (in_area_ && !area_has_city_ && findings_.Keeps(FindingCode::kEmptyArea, area_place_)) {
    findings_.Add(
        Finding(FindingCode::kEmptyArea, area_place_, area_end_, {TextArgument(area_key_)}));
  }
  for (const AreaCity& city : area_cities_) area_city_slots_[city.slot] = 0;
  area_cities_.clear();
  area_city_names_.clear();
  area_has_city_ = false;
}

void DirectoryChecker::State::TakeAreaCodeLine(const ScannedLine& line) {
  EndArea(line_number_before_);
  ++counts_.area_codes;
  const std::string_view key = KeyOf(line.text);
  area_key_.assign(key);
  area_number_ = IsThreeDigits(key) ? ThreeDigitNumber(key) : -1;
  area_place_ = line.start;
  area_end_ = line.PlaceOf(line.text.size());
  in_area_ = true;
  const auto [first, inserted] = area_code_lines_.try_emplace(area_key_, line.start.line);
  if (!inserted && findings_.Keeps(FindingCode::kDuplicateArea, line.start)) {
    findings_.Add(Finding(FindingCode::kDuplicateArea, line.start, area_end_,
                          {TextArgument(key), LineArgument(first->second)}));
  }
  if (area_number_ < 0) {
    const LinePlace place = line.PlaceOf(kKeyOffset);
    if (findings_.Keeps(FindingCode::kBadAreaCode, place)) {
      findings_.Add(Finding::On(
          FindingCode::kBadAreaCode, place, static_cast<std::uint32_t>(key.size()),
          {TextArgument(key), WordArgument(CanBeTyped(key) ? "a search finds it only when typed so"
                                                           : "no search can type it")}));
    }
  }
  const int key_number = CodeNumberOf(key);
  if (key_number >= 0 && area_line_of_key_[static_cast<std::size_t>(key_number)] == 0) {
    area_line_of_key_[static_cast<std::size_t>(key_number)] = line.start.line;
  }
  if (area_number_ >= 0 && line.text.size() > kKeyStart + kKeyLength - 1 &&
      IsDigit(line.text[kKeyStart + kKeyLength - 1])) [[unlikely]] {
    // "#2012": the search takes the first three digits.
    std::size_t end = kKeyStart + kKeyLength - 1;
    while (end < line.text.size() && IsDigit(line.text[end])) ++end;
    const LinePlace place = line.PlaceOf(kKeyOffset);
    if (findings_.Keeps(FindingCode::kLongAreaCode, place)) {
      findings_.Add({FindingCode::kLongAreaCode,
                     place,
                     line.PlaceOf(end),
                     {TextArgument(line.text.substr(kKeyOffset, end - kKeyOffset), kQuotedLength),
                      TextArgument(key)}});
    }
  }
  CheckEntryText(line, "area-code");
}

const DirectoryChecker::State::AreaCity* DirectoryChecker::State::FindAreaCity(
    std::uint64_t hash, std::string_view name) {
  const std::size_t mask = area_city_slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t number = area_city_slots_[slot];
    if (number == 0) return nullptr;
    const AreaCity& city = area_cities_[number - 1];
    if (city.hash == hash &&
        std::string_view(area_city_names_).substr(city.name_start, city.name_length) == name) {
      return &city;
    }
  }
}

void DirectoryChecker::State::AddAreaCity(std::uint64_t hash, std::string_view name) {
  if ((area_cities_.size() + 1) * 2 > area_city_slots_.size()) {
    // Twice as many slots, the cities placed again.
    area_city_slots_.assign(area_city_slots_.size() * 2, 0);
    for (std::uint32_t number = 1; number <= area_cities_.size(); ++number) {
      area_cities_[number - 1].slot = PlaceAreaCity(area_cities_[number - 1].hash, number);
    }
  }
  area_cities_.push_back({hash, city_line_, static_cast<std::uint32_t>(area_city_names_.size()),
                          static_cast<std::uint32_t>(name.size()), 0});
  area_cities_.back().slot = PlaceAreaCity(hash, static_cast<std::uint32_t>(area_cities_.size()));
  area_city_names_.append(name);
}

std::uint32_t DirectoryChecker::State::PlaceAreaCity(std::uint64_t hash, std::uint32_t number) {
  const std::size_t mask = area_city_slots_.size() - 1;
  std::size_t slot = hash & mask;
  while (area_city_slots_[slot] != 0) slot = (slot + 1) & mask;
  area_city_slots_[slot] = number;
  return static_cast<std::uint32_t>(slot);
}

void DirectoryChecker::State::TakeCityLine(const ScannedLine& line) {
  EndCity(line_number_before_);
  city_first_line_ = line.number;
  city_has_code_run_ = line.text.size() > kEntryEnd && HasCodeRun(line.text.substr(kEntryEnd - 2));
  ++counts_.cities;
  area_has_city_ = true;
  const std::string_view name = EntryTextView(line.text);
  CopyShort(city_text_.data(), name.data(), name.size());
  city_length_ = name.size();
  city_line_ = line.start.line;
  city_place_ = line.start;
  city_end_ = line.PlaceOf(line.text.size());
  if (in_area_) {
    const std::uint64_t hash = NameHash(name);
    const AreaCity* const same = FindAreaCity(hash, name);
    if (same != nullptr) {
      if (findings_.Keeps(FindingCode::kDuplicateCity, line.start)) {
        findings_.Add(
            Finding(FindingCode::kDuplicateCity, line.start, city_end_,
                    {TextArgument(name), TextArgument(area_key_), LineArgument(same->line)}));
      }
    } else {
      AddAreaCity(hash, name);
    }
  }
  CheckEntryText(line, "city");
}

void DirectoryChecker::State::TakeExchangeLine(const ScannedLine& line) {
  const std::string_view text = line.text;
  const char* const data = text.data();
  const std::size_t size = text.size();
  bool below_blank = false;  // a control byte, or a tab, line feed or carriage return
  std::size_t at = 0;
  while (at < size) {
    if (data[at] == kBlank) {
      ++at;
      continue;
    }
    if (at + 3 <= size && IsDigit(data[at]) && IsDigit(data[at + 1]) && IsDigit(data[at + 2]) &&
        (at + 3 == size || data[at + 3] == kBlank)) {
      // The usual word: an exchange of three digits.
      TakeListing(ThreeDigitNumber(text.substr(at, 3)), line.PlaceOf(at));
      at += 3;
      continue;
    }
    std::size_t end = at;
    while (end < size && data[end] != kBlank) {
      below_blank |= static_cast<unsigned char>(data[end]) < control::kBlank ||
                     static_cast<unsigned char>(data[end]) == kDelete;
      ++end;
    }
    const std::string_view word = text.substr(at, end - at);
    if (IsThreeDigits(word)) {
      TakeListing(ThreeDigitNumber(word), line.PlaceOf(at));
    } else {
      city_has_code_run_ = city_has_code_run_ || HasCodeRun(word);
      const LinePlace place = line.PlaceOf(at);
      if (findings_.Keeps(FindingCode::kBadExchange, place)) {
        findings_.Add({FindingCode::kBadExchange, place, line.PlaceOf(end), {TextArgument(word)}});
      }
    }
    at = end;
  }
  if (below_blank) CheckControlBytes(line);
}

std::uint32_t DirectoryChecker::State::CityNumber() {
  if (city_number_ == kNoCity) {
    city_number_ = static_cast<std::uint32_t>(cities_.size());
    cities_.push_back({city_line_, static_cast<std::uint32_t>(city_names_.size()),
                       static_cast<std::uint32_t>(city_length_)});
    city_names_ += CityText();
  }
  return city_number_;
}

[[gnu::always_inline]] inline void DirectoryChecker::State::TakeListing(int exchange_number,
                                                                        LinePlace place) {
  ++counts_.exchanges;
  ++city_exchanges_;
  if (area_number_ < 0) {
    if (!in_area_ && findings_.Keeps(FindingCode::kNoAreaCode, place)) [[unlikely]]
      findings_.Add(
          Finding::On(FindingCode::kNoAreaCode, place, 3, {CodeArgument(exchange_number)}));
    return;
  }
  const auto pair = static_cast<std::uint32_t>(area_number_ * 1000 + exchange_number);
  std::uint64_t& bits = listed_[pair / 64];
  const std::uint64_t bit = std::uint64_t{1} << (pair % 64);
  if ((bits & bit) == 0) {
    bits |= bit;
    // Whether the search answers it here is known at the end, from its index.
    first_listings_.push_back(
        {place.line, city_line_ != 0 ? CityNumber() : kNoCity, pair, place.column});
    if (city_line_ != 0) {
      city_listings_.push_back({static_cast<std::uint16_t>(exchange_number), place.line,
                                static_cast<std::uint32_t>(first_listings_.size() - 1)});
      return;
    }
  }
  if (city_line_ == 0) {
    if (findings_.Keeps(FindingCode::kNoCity, place)) AddNoCity(exchange_number, place, pair);
    return;
  }
  const auto here = std::find_if(city_listings_.begin(), city_listings_.end(),
                                 [exchange_number](const CityListing& listing) {
                                   return listing.exchange == exchange_number;
                                 });
  if (here != city_listings_.end()) {
    TakeRepeatedListing({place.line, place.column, pair, city_number_, here->line}, here->first);
  } else if (findings_.Keeps(FindingCode::kAnsweredElsewhere, place)) {
    AddListedElsewhere(exchange_number, place, pair);
  }
}

void DirectoryChecker::State::TakeRepeatedListing(const RepeatedListing& repeated,
                                                  std::uint32_t first) {
  // Whether it is a duplicate or is answered elsewhere is known at the end; it is kept
  // while it may be shown, counted by its pair otherwise.
  const LinePlace place{repeated.line, repeated.column};
  if (repeated_listings_.size() < kMostFindingsShown &&
      (findings_.WouldKeep(FindingCode::kDuplicateExchange, place) ||
       findings_.WouldKeep(FindingCode::kAnsweredElsewhere, place))) {
    repeated_listings_.push_back(repeated);
    return;
  }
  if (repeats_not_kept_.size() <= first) repeats_not_kept_.resize(first_listings_.size(), 0);
  ++repeats_not_kept_[first];
}

void DirectoryChecker::State::AddNoCity(int exchange_number, LinePlace place, std::uint32_t pair) {
  findings_.Add(Finding::On(
      FindingCode::kNoCity, place, 3,
      {CodeArgument(exchange_number), CodeArgument(area_number_), SearchingArgument(pair)}));
}

void DirectoryChecker::State::AddListedElsewhere(int exchange_number, LinePlace place,
                                                 std::uint32_t pair) {
  findings_.Add(Finding::On(FindingCode::kAnsweredElsewhere, place, 3,
                            {CodeArgument(exchange_number), CodeArgument(area_number_),
                             TextArgument(CityText()), SearchingArgument(pair)}));
}

void DirectoryChecker::State::AddLineLevelFindings(const RawLineScanner& scanner) {
  if (const auto first = scanner.FirstLoneLineFeed()) {
    findings_.Offer(Finding::On(FindingCode::kLfLineEnd, *first, 1,
                                {CountArgument(scanner.LoneLineFeeds() - 1)}));
  }
  if (const auto& early = scanner.EarlyEndMark(); early && early->leaves_out_data) {
    findings_.Offer(
        Finding::On(FindingCode::kEarlyEnd, early->place, 1,
                    {CountArgument(early->bytes_after), CountArgument(early->lines_after)}));
  }
  if (const auto& over_long = scanner.OverLong()) {
    findings_.Offer({FindingCode::kOverLongLine,
                     over_long->place,
                     over_long->end,
                     {CountArgument(over_long->length)}});
  }
}

void DirectoryChecker::State::AddKeyedLines() {
  for (std::size_t key = 0; key < keyed_lines_.size(); ++key) {
    const std::uint32_t area_line = area_line_of_key_[key];
    const KeyedLines& keyed = keyed_lines_[key];
    if (area_line == 0 || keyed.count == 0) continue;
    const std::array<char, kCodeLength> code = CodeTextOf(static_cast<int>(key));
    const std::string_view code_text(code.data(), code.size());
    for (const auto& [place, entry] : keyed.first) {
      findings_.Offer(
          Finding::On(FindingCode::kKeyedLine, place, static_cast<std::uint32_t>(kCodeLength),
                      {PlainArgument(code_text), LineArgument(area_line), TextArgument(entry)}));
    }
    findings_.CountMore(FindingCode::kKeyedLine, keyed.count - keyed.first.size());
  }
}

std::string_view DirectoryChecker::State::CityName(std::uint32_t city) const {
  return std::string_view(city_names_).substr(cities_[city].name_start, cities_[city].name_length);
}

void DirectoryChecker::State::AddRepeatedListings(const SearchAnswers& answers) {
  for (std::size_t first = 0; first < repeats_not_kept_.size(); ++first) {
    if (repeats_not_kept_[first] == 0) continue;
    const FirstListing& listing = first_listings_[first];
    const PairAnswer answer = answers.OfPair(listing.pair);
    const bool same_city = answer.found && answer.line >= cities_[listing.city].line;
    findings_.CountMore(
        same_city ? FindingCode::kDuplicateExchange : FindingCode::kAnsweredElsewhere,
        repeats_not_kept_[first]);
  }
  for (const RepeatedListing& repeated : repeated_listings_) {
    const PairAnswer answer = answers.OfPair(repeated.pair);
    const LinePlace place{repeated.line, repeated.column};
    const bool same_city = answer.found && answer.line >= cities_[repeated.city].line;
    const FindingCode code =
        same_city ? FindingCode::kDuplicateExchange : FindingCode::kAnsweredElsewhere;
    if (!findings_.Keeps(code, place)) continue;
    findings_.Add(
        Finding::On(code, place, 3,
                    {CodeArgument(static_cast<int>(repeated.pair % 1000)),
                     CodeArgument(static_cast<int>(repeated.pair / 1000)),
                     TextArgument(CityName(repeated.city)),
                     same_city ? LineArgument(repeated.first_line) : AnswerArgument(answer)}));
  }
}

void DirectoryChecker::State::AddFirstListings(const SearchAnswers& answers) {
  // Asked area code by area code, so that the answers of one area are looked up together.
  std::vector<std::uint32_t> starts(1001, 0);
  for (const FirstListing& first : first_listings_) ++starts[first.pair / 1000 + 1];
  for (std::size_t area = 1; area < starts.size(); ++area) starts[area] += starts[area - 1];
  std::vector<std::uint32_t> by_area(first_listings_.size());
  for (std::uint32_t at = 0; at < first_listings_.size(); ++at) {
    by_area[starts[first_listings_[at].pair / 1000]++] = at;
  }
  for (const std::uint32_t at : by_area) {
    const FirstListing& first = first_listings_[at];
    if (first.city == kNoCity) continue;
    const ListingCity& city = cities_[first.city];
    const PairAnswer answer = answers.OfPair(first.pair);
    if (answer.found && answer.line >= city.line) continue;
    const LinePlace place{first.line, first.column};
    if (!findings_.Keeps(FindingCode::kAnsweredElsewhere, place)) continue;
    findings_.Add(Finding::On(FindingCode::kAnsweredElsewhere, place, 3,
                              {CodeArgument(static_cast<int>(first.pair % 1000)),
                               CodeArgument(static_cast<int>(first.pair / 1000)),
                               TextArgument(CityName(first.city)), AnswerArgument(answer)}));
  }
}

void DirectoryChecker::State::AddEmptyCities(const SearchAnswers& answers) {
  for (const MaybeEmptyCity& city : maybe_empty_cities_) {
    if (answers.AnyOnLines(city.first_line, city.last_line)) continue;
    if (city.shown == kNotShown) {
      findings_.CountMore(FindingCode::kEmptyCity, 1);
      continue;
    }
    const ShownCity& shown = shown_maybe_empty_[city.shown];
    findings_.Offer(
        Finding(FindingCode::kEmptyCity, shown.place, shown.end, {TextArgument(shown.name)}));
  }
}

FindingList DirectoryChecker::State::Finish(const RawLineScanner& scanner,
                                            const SearchAnswers& answers) {
  EndArea(line_number_);
  counts_.lines = scanner.Lines();
  AddLineLevelFindings(scanner);
  AddKeyedLines();
  AddFirstListings(answers);
  AddRepeatedListings(answers);
  AddEmptyCities(answers);
  // The answers the findings quote, looked up now that the search's index is whole.
  findings_.ChangeEach([&answers](Finding& finding) {
    for (std::uint8_t at = 0; at < finding.argument_count; ++at) {
      FindingArgument& argument = finding.arguments[at];
      if (argument.kind != ArgumentKind::kSearching) continue;
      argument = AnswerArgument(answers.OfPair(static_cast<std::uint32_t>(argument.number)));
    }
  });
  return std::move(findings_);
}

DirectoryChecker::DirectoryChecker(std::size_t limit_per_code)
    : state_(std::make_unique<State>(limit_per_code)) {}

DirectoryChecker::~DirectoryChecker() = default;

void DirectoryChecker::TakeLine(const ScannedLine& line) { state_->TakeLine(line); }

void DirectoryChecker::DroppedNuls(LinePlace first, std::uint64_t count) {
  state_->DroppedNuls(first, count);
}

FindingList DirectoryChecker::Finish(const RawLineScanner& scanner, const SearchAnswers& answers) {
  return state_->Finish(scanner, answers);
}

const DirectoryCounts& DirectoryChecker::Counts() const { return state_->counts_; }

}  // namespace voradial
