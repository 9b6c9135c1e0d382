// The exchange search's rules over the lines of the directory, one line at a time: the
// key rule, the exchange rule, and the city name and area entry that the search reports.
#pragma once

#include <cstddef>
#include <string_view>

#include "directory/directory_line.hpp"
#include "runtime/text.hpp"

namespace voradial {

// One pass of the search over the directory's lines, from the first line on. The caller
// reads the lines and hands each one to TakeLine until it returns true or the lines run
// out, then calls Finish.
//
// Once a line keyed with the area code has been met, every later line is searched for
// the exchange, up to the next area-code line of another code: the exchanges there are
// those of another area code.
class ExchangeSearchPass {
 public:
  // A pass for the typed area code and exchange. city_name and area_entry hold what the
  // previous search left; the pass gives them what this one meets, and they must outlive
  // it.
  ExchangeSearchPass(std::string_view area_code, std::string_view exchange, Text& city_name, Text& area_entry);

  // Takes the next line; true when it carries the exchange under the area code, which
  // ends the search with success.
  bool TakeLine(std::string_view line) {
    const LineKind kind = KindOf(line);
    if (kind == LineKind::kCity) city_line_ = line;  // its name is copied at the end only
    if (KeyIsAreaCode(line)) {
      area_entry_.assign(EntryTextView(line));
      area_code_met_ = true;
    } else if (kind == LineKind::kAreaCode) {
      area_code_met_ = false;
    }
    return area_code_met_ && Find(line, exchange_) >= 1;
  }

  // The last city line taken, as a view that has to show the same text until Finish:
  // the line reader keeps it readable (LineReader::KeepReadable).
  std::string_view* LastCityLine() { return &city_line_; }

  // Ends the pass while the last city line taken is still readable: the city name
  // becomes its entry text. Without a city line in this pass, the old name stays.
  void Finish();

  // Whether a line keyed with the area code has been met and no area-code line of
  // another code since.
  bool AreaCodeMet() const { return area_code_met_; }

 private:
  // Whether the key of the line (characters 2 to 4, fewer when it is shorter) is the area
  // code: at most three bytes compared in place.
  bool KeyIsAreaCode(std::string_view line) const {
    const std::size_t key_length = line.size() < 2 ? 0 : (line.size() > 4 ? 3 : line.size() - 1);
    if (key_length != area_code_length_) return false;
    for (std::size_t i = 0; i < key_length; ++i) {
      if (line[i + 1] != area_code_[i]) return false;
    }
    return true;
  }

  char area_code_[3] = {};
  std::size_t area_code_length_;  // 4 for an area code that no key can equal
  Text exchange_;
  Text& city_name_;
  Text& area_entry_;
  std::string_view city_line_;  // empty until a city line is taken
  bool area_code_met_ = false;
};

}  // namespace voradial
