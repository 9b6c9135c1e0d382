// The exchange search's rules as one table of cases: the lines of a directory, the codes
// searched for and what the search answers. The search pass is held to every case line by
// line, and the answer screen, in process and on a real terminal, to every case whose
// codes can be typed.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace voradial::harness {

struct SearchRuleCase {
  const char* name;
  std::vector<std::string> lines;  // the directory's lines, without their ends
  std::string area_code;
  std::string exchange;
  int found_line;  // the line (from 1) on which the exchange is found; 0: not found
  // The city name and the area entry that the search leaves, shown with a found exchange;
  // empty: those that the search before it left (in a program just started, blanks).
  std::optional<std::string> city;
  std::optional<std::string> area_entry;
  bool area_code_met;  // whether the search ends under the area code typed
};

inline void PrintTo(const SearchRuleCase& c, std::ostream* out) { *out << c.name; }

// Whether both codes can be typed into the search's fields: up to three of the characters
// that the fields take. The other cases can only be handed to the pass.
inline bool CodesCanBeTyped(const SearchRuleCase& c) {
  constexpr std::string_view kTypeable = "0123456789.-,";
  for (const std::string& code : {c.area_code, c.exchange}) {
    if (code.size() > 3 || code.find_first_not_of(kTypeable) != std::string::npos) return false;
  }
  return true;
}

inline const std::vector<SearchRuleCase>& SearchRuleCases() {
  // Two area codes, each with its cities and their exchanges.
  static const std::vector<std::string> kTwoAreas = {
      "#201 New Jersey", "*Jersey City, NJ", "  200 216 217",  "*Fort Lee, NJ",
      "  224 242",       "#212 New York",    "*Manhattan, NY", "  555 600"};
  // Two area codes, the second of which is listed as an exchange under it.
  static const std::vector<std::string> kTwoAreasListingACode = {
      "#212 New York", "*Manhattan, NY",   "  555 556",      "*Bronx, NY",
      "  557 558",     "#213 Los Angeles", "*Hollywood, CA", "  559 212"};
  static const std::vector<SearchRuleCase> cases = {
      // An exchange is found on the lines under its area code, with the last city before it.
      {"FoundWithTheCityBeforeIt", kTwoAreas, "201", "242", 5, "Fort Lee, NJ", "201 New Jersey",
       true},
      {"FoundUnderTheSecondAreaCode", kTwoAreas, "212", "600", 8, "Manhattan, NY", "212 New York",
       true},
      {"FoundUnderTheFirstCity", kTwoAreasListingACode, "212", "556", 3, "Manhattan, NY",
       "212 New York", true},
      {"FoundUnderTheSecondCity", kTwoAreasListingACode, "212", "557", 5, "Bronx, NY",
       "212 New York", true},
      {"FoundUnderTheAreaCodeThatListsIt", kTwoAreasListingACode, "213", "212", 8, "Hollywood, CA",
       "213 Los Angeles", true},
      // Not found: the whole file is read, and the city is the last one in it.
      {"NotFound", kTwoAreas, "201", "999", 0, "Manhattan, NY", "201 New Jersey", false},
      {"AreaCodeAbsent", kTwoAreasListingACode, "999", "555", 0, "Hollywood, CA", std::nullopt,
       false},
      {"EmptyDirectory", {}, "201", "242", 0, std::nullopt, std::nullopt, false},
      // Matching for an area code ends at the next area-code line of another code: an
      // exchange there is not reachable under the code typed.
      {"ExchangeUnderALaterAreaCode", kTwoAreas, "201", "555", 0, "Manhattan, NY", "201 New Jersey",
       false},
      {"ExchangeOnlyUnderALaterAreaCode", kTwoAreasListingACode, "212", "559", 0, "Hollywood, CA",
       "212 New York", false},
      {"ExchangeOnlyBeforeTheKeyedLine",
       {"*Early", "  242", "#212 Area", "*Late", "  300"},
       "212",
       "242",
       0,
       "Late",
       "212 Area",
       true},
      {"ExchangeOnlyBeforeItsAreaCode", kTwoAreasListingACode, "213", "555", 0, "Hollywood, CA",
       "213 Los Angeles", true},
      {"AreaCodeKeyedAgainLater",
       {"#201 A", "*X", "  555", "#212 B", "*Y", "  600", "#201 A again", "*Z", "  600"},
       "201",
       "600",
       9,
       "Z",
       "201 A again",
       true},
      // An area-code line is the heading of its area, never itself searched for the exchange.
      {"AreaCodeLineIsNotSearched",
       {"*Before", "#212 New York 212", "*After", "  212"},
       "212",
       "212",
       4,
       "After",
       "212 New York 212",
       true},
      {"HeadingHoldingTheExchange", kTwoAreasListingACode, "212", "12", 0, "Hollywood, CA",
       "212 New York", false},
      {"AreaCodeListedAsItsOwnExchange",
       {"#310 Area 310", "*California", "  310"},
       "310",
       "310",
       3,
       "California",
       "310 Area 310",
       true},
      // An empty exchange is found on the first line after the heading that holds anything.
      {"EmptyExchangeStopsAfterTheHeading",
       {"*Town", "#201 Area", "*Later"},
       "201",
       "",
       3,
       "Later",
       "201 Area",
       true},
      {"EmptyExchangeOnTheFirstLineAfterTheHeading", kTwoAreasListingACode, "213", "", 7,
       "Hollywood, CA", "213 Los Angeles", true},
      // The key rule holds for a line of any kind, which is then searched itself.
      {"KeyOnACityLine",
       {"#999 Other", "*201 Town", "  242"},
       "201",
       "242",
       3,
       "201 Town",
       "201 Town",
       true},
      {"KeyOnAnOtherLine",
       {"#999 Other", "*Town", "x201 note", "  242"},
       "201",
       "242",
       4,
       "Town",
       "201 note",
       true},
      {"KeyOnAnExchangeLine",
       {"*Somewhere", " 555 556"},
       "555",
       "556",
       2,
       "Somewhere",
       "555 556",
       true},
      {"KeyedCityLineSearchedForAnEmptyExchange",
       {"#212 A", "*213 Main"},
       "213",
       "",
       2,
       "213 Main",
       "213 Main",
       true},
      // An empty area code is the key of a line of at most one character.
      {"EmptyAreaCodeKeysAnEmptyLine",
       {"#201 Area", "*Town", "", "  242"},
       "",
       "242",
       4,
       "Town",
       "",
       true},
      {"EmptyAreaCodeKeysALoneHash",
       {"#201 Area", "*Town", "#", "  242"},
       "",
       "242",
       4,
       "Town",
       "",
       true},
      {"EmptyCodesStopAfterTheEmptyLine",
       {"#201 Area", "", "*Town", "  242"},
       "",
       "",
       3,
       "Town",
       "",
       true},
      {"EmptyCodesStopOnTheLineAfterTheEmptyLine",
       {"#1 One", "*City", "", "  200"},
       "",
       "",
       4,
       "City",
       "",
       true},
      {"EmptyAreaCodeWithoutShortLines",
       {"#201 Area", "*Town", "  242"},
       "",
       "242",
       0,
       "Town",
       std::nullopt,
       false},
      // A shorter area code equals only a key as short.
      {"ShortKeyOfAShortLine",
       {"#201 Area", "*Town", "#20", "  242"},
       "20",
       "242",
       4,
       "Town",
       "20",
       true},
      {"ShortKeyWithoutACity", {"#212 A", "#21", " 2"}, "21", "2", 3, std::nullopt, "21", true},
      // The codes are compared as they are typed.
      {"CaseMatters", {"#ABC x"}, "abc", "x", 0, std::nullopt, std::nullopt, false},
      {"ExchangeOfPunctuation",
       {"#201 Area", "*Town", "  2-1,."},
       "201",
       "-1,",
       3,
       "Town",
       "201 Area",
       true},
      // The city name and the area entry are characters 2 to 80 without trailing blanks.
      {"CaseIsKeptAndTrailingBlanksGo",
       {"#201 area  ", "* town  ", "  242"},
       "201",
       "242",
       3,
       " town",
       "201 area",
       true},
      {"CityNameCutAfterCharacter80",
       {"#201 Area", "*" + std::string(60, 'c') + std::string(19, ' ') + "XYZ", "  300"},
       "201",
       "300",
       3,
       std::string(60, 'c'),
       "201 Area",
       true},
      {"CityLineOfAStarAloneIsAnEmptyName",
       {"#201 Area", "*", "  300"},
       "201",
       "300",
       3,
       "",
       "201 Area",
       true},
  };
  return cases;
}

// The cases whose codes can be typed into the search's fields.
inline std::vector<SearchRuleCase> TypeableSearchRuleCases() {
  std::vector<SearchRuleCase> typeable;
  for (const SearchRuleCase& c : SearchRuleCases()) {
    if (CodesCanBeTyped(c)) typeable.push_back(c);
  }
  return typeable;
}

}  // namespace voradial::harness
