#include "directory/exchange_search_pass.hpp"

namespace voradial {

ExchangeSearchPass::ExchangeSearchPass(std::string_view area_code, std::string_view exchange,
                                       Text& city_name, Text& area_entry)
    : area_code_length_(area_code.size()),
      exchange_(exchange),
      city_name_(city_name),
      area_entry_(area_entry) {
  area_code.copy(area_code_, kKeyLength);
}

void ExchangeSearchPass::Finish() {
  // A city line holds at least its "*", so an empty view means none was taken.
  if (!city_line_.View().empty()) city_name_.assign(EntryTextView(city_line_.View()));
}

}  // namespace voradial
