// The exchange search's rules over the lines of the directory, one line at a time: the
// key rule, the exchange rule, and the city name and area entry that the search reports.
#pragma once

#include <cstddef>
#include <string_view>

#include "directory/directory_line.hpp"
#include "runtime/kept_line.hpp"
#include "runtime/text.hpp"

namespace voradial {

// One pass of the search over the directory's lines, from the first line on. The caller
// reads the lines and hands each one to TakeLine until it returns true or the lines run
// out, then calls Finish.
//
// A line keyed with the area code (of any kind) sets the area entry and starts matching;
// from then on every line is searched for the exchange, up to the next area-code line of
// another code: the exchanges there are those of another area code. An area-code line is
// the heading of its area and is never itself searched: its own digits are not an
// exchange listed under it.
class ExchangeSearchPass {
 public:
  // A pass for the typed area code and exchange. city_name and area_entry hold what the
  // previous search left; the pass gives them what this one meets, and they must outlive
  // it.
  ExchangeSearchPass(std::string_view area_code, std::string_view exchange, Text& city_name,
                     Text& area_entry);

  // Takes the next line; true when it carries the exchange under the area code, which
  // ends the search with success.
  bool TakeLine(std::string_view line) {
    const LineKind kind = KindOf(line);
    if (kind == LineKind::kCity) city_line_.Hold(line);  // its name is copied at the end only
    if (KeyIsAreaCode(line)) {
      area_entry_.assign(EntryTextView(line));
      area_code_met_ = true;
    } else if (kind == LineKind::kAreaCode) {
      area_code_met_ = false;
    }
    return area_code_met_ && kind != LineKind::kAreaCode && Find(line, exchange_) >= 1;
  }

  // The last city line taken. While the pass goes on, the line reader keeps it readable
  // (Runtime::KeepReadable) until Finish has copied its name.
  KeptLine& LastCityLine() { return city_line_; }

  // Ends the pass while the last city line taken is still readable: the city name
  // becomes its entry text. Without a city line in this pass, the old name stays.
  void Finish();

  // Whether a line keyed with the area code has been met and no area-code line of
  // another code since.
  bool AreaCodeMet() const { return area_code_met_; }

 private:
  // Whether the line's key is the area code: at most three bytes compared in place.
  bool KeyIsAreaCode(std::string_view line) const {
    const std::string_view key = KeyOf(line);
    if (key.size() != area_code_length_) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
      if (key[i] != area_code_[i]) return false;
    }
    return true;
  }

  // The typed area code; one longer than a key has a length no key has.
  char area_code_[kKeyLength] = {};
  std::size_t area_code_length_;
  Text exchange_;
  Text& city_name_;
  Text& area_entry_;
  KeptLine city_line_;  // empty until a city line is taken
  bool area_code_met_ = false;
};

}  // namespace voradial
