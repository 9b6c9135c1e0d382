/*
 * Writes each record as one row straight into the output blocks, leaving Fields to decide how a
 * text is quoted or escaped. A number's row is first tried at a raw cursor in reserved room, and
 * is written again field by field when one of its texts cannot be put there. Both ways must give
 * the same columns, so a change to one needs the same change in the other. The list columns are
 * gathered in the shared list_, so one list has to be written out before the next is begun.
 */
#include "app/table_printer.hpp"

#include <array>
#include <string>

#include "app/csv_printer.hpp"
#include "app/decimal_text.hpp"
#include "app/joined_bytes.hpp"
#include "app/tab_separated_printer.hpp"

namespace voradial {

template <typename Fields>
void TablePrinter<Fields>::Begin(Action question) {
  const std::span<const std::string_view> columns = ColumnsOf(TableOf(question));
  // A question without columns gets no row at all, rather than an empty one.
  if (!header_ || columns.empty()) return;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) Separator();
    out_.Add(columns[i]);
  }
  EndRow();
}

namespace {

// For a number's row: what follows its exchange up to its city (found), or up to its
// reason (the other three, whose city, area entry and line are empty), and what follows
// an invalid number's input up to its reason.
template <char kSeparator>
struct NumberRowJoints {
  static constexpr JoinedBytes kFound =
      JoinedBytes{}.Then(kSeparator).Then(kFoundStatus).Then(kSeparator);
  // Of the four separators after the status, the first ends it and the others end the empty city,
  // area entry and line, which puts the reason in the eighth column.
  static constexpr JoinedBytes kNotFound =
      JoinedBytes{}.Then(kSeparator).Then(kNotFoundStatus).Then(kSeparator, 4);
  static constexpr JoinedBytes kUnanswered =
      JoinedBytes{}.Then(kSeparator).Then(kUnansweredStatus).Then(kSeparator, 4);
  // Three separators after the input leave area code and exchange empty, and four more follow the
  // status: seven in all, for eight columns.
  static constexpr JoinedBytes kInvalid =
      JoinedBytes{}.Then(kSeparator, 3).Then(kInvalidStatus).Then(kSeparator, 4);
};

// A text from outside at a cursor: one known to be plain (NumberRecord::plain) without a
// look at it.
template <typename Fields>
[[gnu::always_inline]] inline bool PutOutsideText(char*& at, std::string_view text, bool plain) {
  if (plain) {
    at = OutputBlocks::Put(at, text);
    return true;
  }
  return Fields::PutPlainText(at, text);
}

}  // namespace

template <typename Fields>
bool TablePrinter<Fields>::PutPlainNumber(const NumberRecord& record) {
  using Joints = NumberRowJoints<Fields::kSeparator>;
  const PairAnswer& answer = record.answer;
  // The reason's length is part of the room reserved next, so it is fetched first. Texts from
  // outside count kMostPerByte times, city and area entry once; a field added to this row must be
  // added to that sum.
  const std::string_view reason = ReasonOf(record);
  // Each field's bytes, and room for separators, status words, quotes and a line number.
  char* at = out_.Reserve(Fields::kMostPerByte * (record.input.size() + answer.area_code.size() +
                                                  answer.exchange.size() + reason.size()) +
                          answer.city.size() + answer.area_entry.size() + 96);

  if (!PutOutsideText<Fields>(at, record.input, record.plain)) return false;
  if (!record.valid) {
    at = OutputBlocks::Put(at, Joints::kInvalid.View());
  } else {
    at = OutputBlocks::PutByte(at, Fields::kSeparator);
    if (!PutOutsideText<Fields>(at, answer.area_code, record.plain)) return false;
    at = OutputBlocks::PutByte(at, Fields::kSeparator);
    if (!PutOutsideText<Fields>(at, answer.exchange, record.plain)) return false;
    // An unanswered record is told apart before found is looked at, so found does not matter for
    // it. Number tests in the same order.
    if (!record.unanswered.empty()) {
      at = OutputBlocks::Put(at, Joints::kUnanswered.View());
    } else if (answer.found) {
      at = OutputBlocks::Put(at, Joints::kFound.View());
      if (!Fields::PutPlainDirectoryText(at, answer.city, answer.plain_names)) return false;
      at = OutputBlocks::PutByte(at, Fields::kSeparator);
      if (!Fields::PutPlainDirectoryText(at, answer.area_entry, answer.plain_names)) return false;
      at = OutputBlocks::PutByte(at, Fields::kSeparator);
      at = PutDecimal(at, answer.line);
      at = OutputBlocks::PutByte(at, Fields::kSeparator);
    } else {
      at = OutputBlocks::Put(at, Joints::kNotFound.View());
    }
  }
  // The reason closes the row in every branch. It goes through PutPlainText whatever record.plain
  // says.
  if (!Fields::PutPlainText(at, reason)) return false;
  // Nothing counts until this commit. A false return before it drops the bytes put so far, and
  // Number can begin the row again from the input.
  out_.Commit(OutputBlocks::Put(at, Fields::kRecordEnd));
  out_.EndRecord();
  return true;
}

template <typename Fields>
void TablePrinter<Fields>::Number(const NumberRecord& record) {
  using Joints = NumberRowJoints<Fields::kSeparator>;
  // On success the row is already ended and its record counted, so EndRow must not follow.
  if (PutPlainNumber(record)) return;
  fields_.AddText(out_, record.input);
  if (!record.valid) {
    out_.Add(Joints::kInvalid.View());
    fields_.AddText(out_, record.error);
    EndRow();
    return;
  }
  const PairAnswer& answer = record.answer;
  Separator();
  fields_.AddText(out_, answer.area_code);
  Separator();
  fields_.AddText(out_, answer.exchange);
  if (!record.unanswered.empty()) {
    out_.Add(Joints::kUnanswered.View());
    fields_.AddText(out_, record.unanswered);
  } else if (answer.found) {
    out_.Add(Joints::kFound.View());
    AddFoundFields(answer);
    // Opens the empty reason field. With the two separators around the area code, two in kFound
    // and two in AddFoundFields, this makes the seven that eight columns need.
    Separator();
  } else {
    out_.Add(Joints::kNotFound.View());
  }
  EndRow();
}

template <typename Fields>
void TablePrinter<Fields>::Numbers(std::span<const NumberRecord> records) {
  for (const NumberRecord& record : records) Number(record);
}

template <typename Fields>
void TablePrinter<Fields>::AddFoundFields(const PairAnswer& answer) {
  fields_.AddDirectoryText(out_, answer.city);
  Separator();
  fields_.AddDirectoryText(out_, answer.area_entry);
  Separator();
  AddDecimal(out_, answer.line);
}

template <typename Fields>
void TablePrinter<Fields>::AnswerRow(const PairAnswer& answer) {
  // The codes are the directory's own bytes here, while in Number they were read from the input
  // and go through AddText.
  fields_.AddDirectoryText(out_, answer.area_code);
  Separator();
  fields_.AddDirectoryText(out_, answer.exchange);
  Separator();
  fields_.AddDirectoryText(out_, answer.city);
  Separator();
  fields_.AddDirectoryText(out_, answer.area_entry);
  Separator();
  AddDecimal(out_, answer.line);
  EndRow();
}

template <typename Fields>
void TablePrinter<Fields>::CityLine(const ListedCityRecord& record) {
  fields_.AddDirectoryText(out_, record.name);
  Separator();
  // A missing area code leaves its field empty; the separators on both sides are still written, so
  // the line stays in the third column.
  if (record.area_code) fields_.AddDirectoryText(out_, *record.area_code);
  Separator();
  AddDecimal(out_, record.line);
  EndRow();
}

template <typename Fields>
void TablePrinter<Fields>::AddList() {
  fields_.AddDirectoryText(out_, list_);
  // Without the clearing, the next column would begin with this one's items.
  list_.clear();
}

template <typename Fields>
void TablePrinter<Fields>::City(const CityRecord& record) {
  fields_.AddDirectoryText(out_, record.name);
  Separator();
  if (record.area_code) {
    fields_.AddDirectoryText(out_, *record.area_code);
    Separator();
    fields_.AddDirectoryText(out_, record.area_entry);
  } else {
    // Together with the separator after the branch, this leaves both area_code and area_entry
    // empty.
    Separator();
  }
  Separator();
  AddDecimal(out_, record.line);
  Separator();
  for (const std::string_view exchange : record.exchanges) AddToList(exchange);
  AddList();
  Separator();
  for (const PairAnswer& elsewhere : record.answered_elsewhere) {
    if (elsewhere.found) AddToList(elsewhere.exchange);
  }
  AddList();
  Separator();
  for (const PairAnswer& elsewhere : record.answered_elsewhere) {
    if (elsewhere.found) AddToList(std::to_string(elsewhere.line));
  }
  AddList();
  Separator();
  for (const PairAnswer& elsewhere : record.answered_elsewhere) {
    if (!elsewhere.found) AddToList(elsewhere.exchange);
  }
  AddList();
  EndRow();
}

// The members are defined in this source file, so a further form of Fields needs its own
// instantiation here to link.
template class TablePrinter<TabSeparatedFields>;
template class TablePrinter<CsvFields>;

}  // namespace voradial
