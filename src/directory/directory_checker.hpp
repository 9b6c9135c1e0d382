// The checks of the directory's lines: what the search and the listing make of each line
// as the line reader delivers it, against what the line seems to say.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "directory/check_finding.hpp"
#include "directory/directory_line.hpp"
#include "directory/finding_list.hpp"
#include "directory/pair_answer.hpp"
#include "directory/raw_line_scanner.hpp"

namespace voradial {

// The search's answer for an area code and an exchange of three digits each, given as
// one number (area code * 1000 + exchange).
using AnswerOfPair = std::function<PairAnswer(std::uint32_t pair)>;

// How much the program reads of a file.
struct DirectoryCounts {
  std::uint32_t lines = 0;  // of the whole file, as an editor counts them
  std::uint64_t area_codes = 0;
  std::uint64_t cities = 0;
  std::uint64_t exchanges = 0;  // words of three digits on the exchange lines
};

// Takes the lines of one file in order (as a sink of RawLineScanner), then, given the
// search's answers for the same lines, gives the findings. Memory grows with the area
// codes and the exchanges listed under them, and with the findings kept.
class DirectoryChecker : public RawLineScanner::Sink {
 public:
  // Keeps at most limit findings of each code (the first ones in the file), counting all.
  explicit DirectoryChecker(std::size_t limit_per_code);
  ~DirectoryChecker() override;

  void TakeLine(const ScannedLine& line) override;
  void DroppedNul(LinePlace place) override;

  // After the last line: the findings, those of the line level that the scanner saw
  // included, with the messages that quote the search's answers.
  FindingList Finish(const RawLineScanner& scanner, const AnswerOfPair& answer_of);
  // What the program reads (complete after Finish).
  const DirectoryCounts& Counts() const { return counts_; }

 private:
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
  static constexpr std::uint32_t kNoCity = ~std::uint32_t{0};
  // A city with a first listing: its line and its name in city_names_.
  struct ListingCity {
    std::uint32_t line;
    std::uint32_t name_start;
    std::uint32_t name_length;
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
  static constexpr std::size_t kFirstAreaCitySlots = 64;  // a power of two

  const AreaCity* FindAreaCity(std::uint64_t hash, std::string_view name);
  void AddAreaCity(std::uint64_t hash, std::string_view name);
  std::uint32_t PlaceAreaCity(std::uint64_t hash, std::uint32_t number);
  void TakeAreaCodeLine(const ScannedLine& line);
  void TakeCityLine(const ScannedLine& line);
  void TakeExchangeLine(const ScannedLine& line);
  void TakeListing(int exchange_number, LinePlace place);
  // The findings of a listing, apart so that the listing's own path stays short.
  [[gnu::noinline]] void AddNoCity(int exchange_number, LinePlace place, std::uint32_t pair);
  [[gnu::noinline]] void AddListedElsewhere(int exchange_number, LinePlace place,
                                            std::uint32_t pair);
  void CheckEntryText(const ScannedLine& line, std::string_view what);
  void CheckControlBytes(const ScannedLine& line);
  void NoteKey(const ScannedLine& line);
  // The ends of the city and the area code that are being read.
  void EndCity();
  void EndArea();
  std::uint32_t CityNumber();
  void AddLineLevelFindings(const RawLineScanner& scanner);
  void AddKeyedLines();
  void AddFirstListings(const AnswerOfPair& answer_of);
  void AddRepeatedListings(const AnswerOfPair& answer_of);
  std::string_view CityName(std::uint32_t city) const;

  std::size_t limit_;
  FindingList findings_;
  DirectoryCounts counts_;

  // The area code being read: its key, its number when it is three digits (else -1), its
  // line, whether a city line has come after it.
  std::string area_key_;
  int area_number_ = -1;
  LinePlace area_place_;
  bool in_area_ = false;
  bool area_has_city_ = false;
  // The city being read.
  std::array<char, kEntryLength> city_text_{};
  std::size_t city_length_ = 0;
  std::string_view CityText() const { return {city_text_.data(), city_length_}; }
  std::uint32_t city_line_ = 0;  // 0: none in this area
  LinePlace city_place_;
  std::uint64_t city_exchanges_ = 0;
  std::uint32_t city_number_ = kNoCity;  // in cities_, once it has a first listing
  // The exchanges first listed under it, and their lines.
  std::vector<std::pair<std::uint16_t, std::uint32_t>> city_listings_;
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
  std::vector<RepeatedListing> repeated_listings_;
  std::vector<ListingCity> cities_;
  std::string city_names_;
  // By the number of a key of three code characters: the first area-code line keyed so
  // (0 for none), and the other lines keyed so.
  std::vector<std::uint32_t> area_line_of_key_;
  std::vector<KeyedLines> keyed_lines_;
};

}  // namespace voradial
