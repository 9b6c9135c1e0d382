#include "app/table_printer.hpp"

#include <string>

#include "app/csv_printer.hpp"
#include "app/decimal_text.hpp"
#include "app/tab_separated_printer.hpp"

namespace voradial {

template <typename Fields>
void TablePrinter<Fields>::Begin(Action question) {
  const std::span<const std::string_view> columns = ColumnsOf(TableOf(question));
  if (!header_ || columns.empty()) return;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) Separator();
    out_.Add(columns[i]);
  }
  EndRow();
}

template <typename Fields>
void TablePrinter<Fields>::Number(const NumberRecord& record) {
  fields_.AddText(out_, record.input);
  Separator();
  const PairAnswer& answer = record.answer;
  if (record.valid) {
    fields_.AddText(out_, answer.area_code);
    Separator();
    fields_.AddText(out_, answer.exchange);
  } else {
    Separator();
  }
  Separator();
  out_.Add(StatusOf(record));
  Separator();
  if (record.valid && answer.found) {
    AddFoundFields(answer);
    Separator();
  } else {
    Separator();
    Separator();
    Separator();
  }
  fields_.AddText(out_, ReasonOf(record));
  EndRow();
}

template <typename Fields>
void TablePrinter<Fields>::Numbers(std::span<const NumberRecord> records) {
  for (const NumberRecord& record : records) {
    if (record.valid && record.answer.found) fragments_.FetchAhead(record.answer);
  }
  for (const NumberRecord& record : records) Number(record);
}

template <typename Fields>
void TablePrinter<Fields>::AddFoundFields(const PairAnswer& answer) {
  AnswerFragments::Slot& slot = fragments_.SlotOf(answer);
  if (slot.Holds(answer)) {
    out_.Add(slot.Bytes());
    return;
  }
  const std::size_t mark = out_.Size();
  fields_.AddDirectoryText(out_, answer.city);
  Separator();
  fields_.AddDirectoryText(out_, answer.area_entry);
  Separator();
  AddDecimal(out_, answer.line);
  slot.Keep(answer, out_.Since(mark));
}

template <typename Fields>
void TablePrinter<Fields>::AnswerRow(const PairAnswer& answer) {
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
  if (record.area_code) fields_.AddDirectoryText(out_, *record.area_code);
  Separator();
  AddDecimal(out_, record.line);
  EndRow();
}

template <typename Fields>
void TablePrinter<Fields>::AddList() {
  fields_.AddDirectoryText(out_, list_);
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

template class TablePrinter<TabSeparatedFields>;
template class TablePrinter<CsvFields>;

}  // namespace voradial
