#include "directory/exchange_search_pass.hpp"

#include <algorithm>

namespace voradial {

namespace {
// Longer than any key: an area code of this length equals no key.
constexpr std::size_t kNoKeyLength = 4;
}  // namespace

ExchangeSearchPass::ExchangeSearchPass(std::string_view area_code, std::string_view exchange, Text& city_name,
                                       Text& area_entry)
    : area_code_length_(area_code.size() <= 3 ? area_code.size() : kNoKeyLength),
      exchange_(exchange),
      city_name_(city_name),
      area_entry_(area_entry) {
  std::copy_n(area_code.data(), std::min<std::size_t>(area_code.size(), 3), area_code_);
}

void ExchangeSearchPass::Finish() {
  // A city line holds at least its "*", so an empty view means none was taken.
  if (!city_line_.empty()) city_name_.assign(EntryTextView(city_line_));
}

}  // namespace voradial
