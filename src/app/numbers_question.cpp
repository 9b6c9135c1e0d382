#include "app/numbers_question.hpp"

#include <algorithm>
#include <new>
#include <type_traits>

#include "app/phone_number.hpp"

namespace voradial {

void NumbersQuestion::TakeLines(std::span<const std::string_view> lines) {
  std::size_t count = 0;
  for (std::string_view line : lines.first(std::min(lines.size(), kBatch))) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Made in its place, not copied there.
    const PhoneNumber& number =
        *::new (static_cast<void*>(&numbers_[count])) PhoneNumber(ParsePhoneNumber(line));
    if (number.kind == PhoneNumber::Kind::kBlank) continue;
    NumberRecord& record = records_[count++];
    // Of a line too long to be a number, the first bytes stand for it.
    record.input = line.substr(0, kLongestNumberLine);
    record.valid = number.kind == PhoneNumber::Kind::kNumber;
    // A number's codes are digits.
    record.plain = number.plain_line;
  }
  // The look-ups alone in a loop of their own, with the tally: they overlap. Each field
  // of a record is set once.
  summary_.numbers += count;
  for (std::size_t i = 0; i < count; ++i) {
    const PhoneNumber& number = numbers_[i];
    NumberRecord& record = records_[i];
    record.unanswered = {};
    if (!record.valid) {
      ++summary_.invalid;
      record.answer = PairAnswer{};
      record.error = number.Reason();
      continue;
    }
    record.error = {};
    // Made in its place too: a copy would read back, sixteen bytes at a time, what was
    // just stored eight at a time, and wait for the stores.
    static_assert(std::is_trivially_destructible_v<PairAnswer>);
    const PairAnswer& answer = *::new (static_cast<void*>(&record.answer))
                                   PairAnswer(index_.Find(number.AreaCode(), number.Exchange()));
    if (answer.found) {
      ++summary_.found;
      // The names are read when the answers are written, after the other look-ups.
      __builtin_prefetch(answer.city.data());
      __builtin_prefetch(answer.area_entry.data());
    } else if (!unanswered_.empty()) {
      ++summary_.unanswered;
      record.unanswered = unanswered_;
    } else {
      ++summary_.not_found;
    }
  }
  sink_.Numbers(std::span<const NumberRecord>(records_).first(count));
}

}  // namespace voradial
