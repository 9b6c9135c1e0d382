#include "app/numbers_question.hpp"

#include "app/phone_number.hpp"

namespace voradial {

void NumbersQuestion::TakeLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const PhoneNumber number = ParsePhoneNumber(line);
  if (number.kind == PhoneNumber::Kind::kBlank) return;
  ++summary_.numbers;
  NumberRecord record;
  record.input = line;
  if (number.kind == PhoneNumber::Kind::kInvalid) {
    ++summary_.invalid;
    record.error = number.Reason();
    writer_.Number(record);
    return;
  }
  record.valid = true;
  record.answer.area_code = number.AreaCode();
  record.answer.exchange = number.Exchange();
  if (const std::optional<IndexedAnswer> answer = index_.Find(number.AreaCode(), number.Exchange())) {
    ++summary_.found;
    record.answer.found = true;
    record.answer.city = answer->city;
    record.answer.area_entry = answer->area_entry;
    record.answer.line = answer->line;
  } else {
    ++summary_.not_found;
  }
  writer_.Number(record);
}

}  // namespace voradial
