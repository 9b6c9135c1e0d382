// The printers of the tables and of JSON Lines over records of any bytes: every output
// parses back to the records' fields. The tab-separated form, its escapes undone by the
// reader of PostgreSQL's text format, gives every field exactly; CSV, read by a strict
// reader of RFC 4180, gives the directory's texts as their glyphs and the other texts as
// a model of its own says (UTF-8 text as it is, a glyph for each other byte); every JSON
// line parses with nlohmann-json and holds the same fields. Neither table holds a
// control byte but its tabs and line feeds. Texts that are plain are at times said to
// be (as the reader of call logs and the index say), and the rows stay the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/csv_printer.hpp"
#include "app/json_lines_printer.hpp"
#include "app/json_text.hpp"
#include "app/tab_separated_printer.hpp"
#include "directory/code_characters.hpp"
#include "fuzz_check.hpp"
#include "gathered_output.hpp"
#include "platform/glyphs.hpp"
#include "table_readers.hpp"

namespace voradial {
namespace {

using Json = nlohmann::json;
using Row = std::vector<std::string>;

// Objects of one source file are initialised in the order they are defined, so this must stay
// above kGlyphs, which is built from it.
const Glyphs kUtf8Glyphs(true);
// The printers and the model share this one table. The checks therefore show which bytes are
// turned into glyphs, not whether the glyphs themselves are right.
const GlyphTable kGlyphs = testing::GlyphTableOf(kUtf8Glyphs);

// The cast matters where char is signed: the byte 0xE9 would otherwise be a negative index.
std::string GlyphsOf(std::string_view bytes) {
  std::string shown;
  for (const char byte : bytes) shown += kGlyphs[static_cast<std::uint8_t>(byte)];
  return shown;
}

// The length of the code point of UTF-8 at the start of bytes that a terminal shows as
// text (not a C1 control), or 0: a model of its own.
std::size_t ModelTextPointLength(std::string_view bytes) {
  // The caller must pass at least one byte; ModelCsvText calls this only inside its loop over
  // bytes that remain.
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A continuation
  // byte (0x80 to 0xBF) fits none of the patterns and gives 0.
  const std::size_t length = (lead >> 5) == 6    ? 2
                             : (lead >> 4) == 14 ? 3
                             : (lead >> 3) == 30 ? 4
                                                 : 0;
  if (length == 0 || length > bytes.size()) return 0;
  // The shifted mask keeps the payload of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
  // for four. For C3 A9 that leaves 3, and the loop makes it 3 << 6 | 0x29, which is 0xE9.
  std::uint32_t point = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<std::uint8_t>(bytes[i]);
    if ((next & 0xC0) != 0x80) return 0;
    point = point << 6 | (next & 0x3Fu);
  }
  // Indexed by length, so the first two entries only fill places. A point below its entry was
  // written longer than needed: C0 80 gives 0, less than 0x80, and is refused.
  constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  // Points below 0x80 were refused above, so this turns away just 0x80 to 0x9F. C2 85 gives 0x85
  // and so 0, and ModelCsvText then shows a glyph for each of its two bytes.
  return point < 0xA0 ? 0 : length;
}

// A text from outside the directory as CSV gives it.
std::string ModelCsvText(std::string_view bytes) {
  std::string text;
  while (!bytes.empty()) {
    const auto code = static_cast<std::uint8_t>(bytes[0]);
    std::size_t length = 1;
    // A tab stays as it is in CSV, while a line feed or a carriage return falls through to the
    // last branch and becomes a glyph.
    if ((code >= 0x20 && code < 0x7F) || code == '\t') {
      text += bytes[0];
    } else if (code >= 0x80 && (length = ModelTextPointLength(bytes)) != 0) {
      text += bytes.substr(0, length);
    } else {
      // A failed ModelTextPointLength has left 0 here, and removing no bytes would make the loop
      // endless. One byte is taken, and the next is judged afresh.
      length = 1;
      text += kGlyphs[code];
    }
    bytes.remove_prefix(length);
  }
  return text;
}

// Bytes from 0x80 up pass, since they are parts of UTF-8 text and glyphs. A tab or line feed out
// of place passes too; the comparison of the rows read back has to find it.
bool HoldsControlBytes(std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<std::uint8_t>(c);
    if ((code < 0x20 && c != '\t' && c != '\n') || code == 0x7F) return true;
  }
  return false;
}

// One field of a row: a text from outside, a directory text, a number, or nothing.
struct Field {
  enum Kind { kText, kDirectory, kNumber, kNone } kind;
  std::string bytes;
  // What the reader should give back once the escapes are undone. The JSON check also uses it, as
  // strings there hold the same bytes.
  std::string TabSeparated() const {
    return kind == kText ? bytes : kind == kDirectory ? GlyphsOf(bytes) : bytes;
  }
  // Differs from TabSeparated for kText alone: the byte 0x01 is itself there and a glyph here.
  std::string Csv() const {
    return kind == kText ? ModelCsvText(bytes) : kind == kDirectory ? GlyphsOf(bytes) : bytes;
  }
};

// The records made, their texts kept for the views the records hold.
struct Made {
  // A deque does not move its elements when it grows at the end, so views of earlier texts stay
  // valid. In a vector, short strings would move along with the characters stored inside them.
  std::deque<std::string> texts;
  // The outer vector may grow: moving an inner vector leaves its elements where they are, so views
  // of them still hold.
  std::vector<std::vector<std::string_view>> lists;
  std::vector<std::vector<PairAnswer>> elsewheres;
  std::vector<NumberRecord> numbers;
  std::vector<PairAnswer> answers;
  std::vector<ListedCityRecord> city_lines;
  std::vector<CityRecord> cities;
  // In the order in which the records are made, since the JSON check pairs line n with row n.
  std::vector<std::vector<Field>> rows;  // the model's fields of each record

  std::string_view Keep(std::string text) { return texts.emplace_back(std::move(text)); }
};

// A space is put before a part only once something has been written: "a" and "b" give "a b", but
// an empty part followed by "a" gives just "a".
std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : " ") + part;
  return joined;
}

// Builds each record and the row expected of it side by side. Fields must be pushed in the order
// of the printed columns, as rows are compared by position; every case pushes the same number of
// fields on all its paths.
void MakeRecords(FuzzedDataProvider& input, Action question, Made& made) {
  const auto text = [&](std::size_t longest) {
    return made.Keep(input.ConsumeRandomLengthString(longest));
  };
  const int count = input.ConsumeIntegralInRange(0, 8);
  for (int i = 0; i < count; ++i) {
    const std::uint32_t line = input.ConsumeIntegral<std::uint32_t>();
    const std::string line_text = std::to_string(line);
    std::vector<Field>& row = made.rows.emplace_back();
    switch (question) {
      case Action::kNumbers: {
        NumberRecord record;
        record.input = text(64);
        record.valid = input.ConsumeBool();
        row.push_back({Field::kText, std::string(record.input)});
        if (record.valid) {
          // C++ leaves open which of the two arguments is drawn first. The row is read back from
          // the record below, so it agrees either way.
          record.answer = NotFound(text(4), text(4));
          record.answer.found = input.ConsumeBool();
          row.push_back({Field::kText, std::string(record.answer.area_code)});
          row.push_back({Field::kText, std::string(record.answer.exchange)});
        } else {
          record.error = text(32);
          row.push_back({Field::kNone, ""});
          row.push_back({Field::kNone, ""});
        }
        // Drawn only for a valid number that was not found, so a found one never has it. The text
        // may come out empty, and then the record counts as plainly not found.
        if (record.valid && !record.answer.found && input.ConsumeBool())
          record.unanswered = text(32);
        const bool found = record.valid && record.answer.found;
        // The order of the tests decides: a valid number that was not found but has the unanswered
        // text "x" is "unanswered", with "x" as the reason in the last column.
        row.push_back({Field::kNumber, !record.valid                ? "invalid"
                                       : !record.unanswered.empty() ? "unanswered"
                                       : found                      ? "found"
                                                                    : "not found"});
        if (found) {
          record.answer.city = text(80);
          record.answer.area_entry = text(80);
          record.answer.line = line;
          row.push_back({Field::kDirectory, std::string(record.answer.city)});
          row.push_back({Field::kDirectory, std::string(record.answer.area_entry)});
          row.push_back({Field::kNumber, line_text});
        } else {
          // Three empty fields stand in for city, area entry and line, so that the reason stays in
          // the eighth column.
          row.insert(row.end(), 3, Field{Field::kNone, ""});
        }
        const std::string_view reason = record.valid ? record.unanswered : record.error;
        // An invalid record with an empty error still counts as a text, so JSON must give a string
        // for it; a valid record without a reason must give null.
        row.push_back(
            {reason.empty() && record.valid ? Field::kNone : Field::kText, std::string(reason)});
        // Texts that are plain may be said to be, as the reader and the index say: the
        // printers then write them without a look, and the rows are the same.
        const auto plain_text = [](std::string_view bytes) {
          return IsUtf8(bytes) && std::none_of(bytes.begin(), bytes.end(), [](char c) {
                   return static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\' ||
                          c == '"' || c == ',';
                 });
        };
        // Unlike plain_text this lets commas through, so plain_names does not promise a name
        // without them. Bytes from 0x80 up fail whether char is signed or not.
        const auto plain_name = [](std::string_view bytes) {
          return std::all_of(bytes.begin(), bytes.end(),
                             [](char c) { return c >= ' ' && c < 0x7F && c != '\\' && c != '"'; });
        };
        // The flag is drawn last, behind the tests, so it can be true only when the texts bear it
        // out. The codes are looked at only for a valid number, as an invalid one has none.
        record.plain = plain_text(record.input) &&
                       (!record.valid || (plain_text(record.answer.area_code) &&
                                          plain_text(record.answer.exchange))) &&
                       input.ConsumeBool();
        record.answer.plain_names = found && plain_name(record.answer.city) &&
                                    plain_name(record.answer.area_entry) && input.ConsumeBool();
        made.numbers.push_back(record);
        break;
      }
      case Action::kAnswers: {
        // The index's codes are of the code characters.
        const auto code = [&] {
          std::string bytes = input.ConsumeRandomLengthString(4);
          // The remainder gives an index from 0 to 12: the byte 70 gives 5. The cast keeps it from
          // being negative.
          for (char& byte : bytes) byte = kCodeCharacters[static_cast<std::uint8_t>(byte) % 13];
          return made.Keep(std::move(bytes));
        };
        // Values within braces are evaluated from left to right, so these draws have a fixed
        // order.
        PairAnswer answer{code(), code(), true, text(80), text(80), line};
        for (const std::string_view part :
             {answer.area_code, answer.exchange, answer.city, answer.area_entry}) {
          row.push_back({Field::kDirectory, std::string(part)});
        }
        row.push_back({Field::kNumber, line_text});
        made.answers.push_back(answer);
        break;
      }
      case Action::kList: {
        ListedCityRecord record{text(80), std::nullopt, line};
        if (input.ConsumeBool()) record.area_code = text(3);
        row.push_back({Field::kDirectory, std::string(record.name)});
        // A missing area code and an empty one both give an empty field in the tables.
        row.push_back({Field::kDirectory, std::string(record.area_code.value_or(""))});
        row.push_back({Field::kNumber, line_text});
        made.city_lines.push_back(record);
        break;
      }
      // Takes every question without a case of its own; among those the fuzzer picks, that is
      // kCity.
      default: {
        CityRecord record{text(80), std::nullopt, {}, line, {}, {}};
        row.push_back({Field::kDirectory, std::string(record.name)});
        if (input.ConsumeBool()) {
          record.area_code = text(3);
          record.area_entry = text(80);
        }
        row.push_back({Field::kDirectory, std::string(record.area_code.value_or(""))});
        row.push_back({Field::kDirectory, std::string(record.area_entry)});
        row.push_back({Field::kNumber, line_text});
        std::vector<std::string_view>& listed = made.lists.emplace_back();
        std::vector<std::string> shown_listed, elsewhere, lines, not_found;
        for (int n = input.ConsumeIntegralInRange(0, 4); n > 0; --n) {
          listed.push_back(text(3));
          shown_listed.push_back(GlyphsOf(listed.back()));
        }
        std::vector<PairAnswer>& answered = made.elsewheres.emplace_back();
        for (int n = input.ConsumeIntegralInRange(0, 3); n > 0; --n) {
          PairAnswer& answer = answered.emplace_back(NotFound({}, text(3)));
          answer.found = input.ConsumeBool();
          answer.line = input.ConsumeIntegral<std::uint32_t>();
          // Exchanges found elsewhere and their lines grow together, so the nth entry of one
          // belongs to the nth of the other. Those not found go to a list without lines.
          if (answer.found) {
            elsewhere.push_back(GlyphsOf(answer.exchange));
            lines.push_back(std::to_string(answer.line));
          } else {
            not_found.push_back(GlyphsOf(answer.exchange));
          }
        }
        // Set only when both lists are complete: a vector that grows may move its elements, and a
        // view taken earlier would point to the old place.
        record.exchanges = listed;
        record.answered_elsewhere = answered;
        // The lists are glyphs already: numbers of the model, not texts.
        for (const std::vector<std::string>* list :
             {&shown_listed, &elsewhere, &lines, &not_found}) {
          row.push_back({Field::kNumber, Joined(*list)});
        }
        made.cities.push_back(record);
        break;
      }
    }
  }
}

// The question is the same for all records of a run, so at most one of the four loops has anything
// to hand over, and the records keep the order of the rows.
void HandOver(const Made& made, Action question, AnswerSink& sink) {
  sink.Begin(question);
  for (const NumberRecord& record : made.numbers) sink.Number(record);
  for (const PairAnswer& answer : made.answers) sink.AnswerRow(answer);
  for (const ListedCityRecord& record : made.city_lines) sink.CityLine(record);
  for (const CityRecord& record : made.cities) sink.City(record);
  sink.End();
}

// The block size should leave no trace in the result: the rows expected are worked out without it.
template <typename Printer>
std::string Printed(const Made& made, Action question, bool header, std::size_t block) {
  testing::StringDestination destination;
  OutputBlocks out(destination, block);
  Printer printer(out, kGlyphs, header);
  HandOver(made, question, printer);
  // Must come before the bytes are read, or output still held in the blocks would be missing.
  out.Flush();
  return destination.bytes;
}

}  // namespace
}  // namespace voradial

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voradial;
  FuzzedDataProvider input(data, size);
  constexpr Action kQuestions[] = {Action::kNumbers, Action::kAnswers, Action::kList,
                                   Action::kCity};
  // The upper bound is the last index of kQuestions. A question added there needs a new bound here
  // and a case in MakeRecords, or it would be given city records.
  const Action question = kQuestions[input.ConsumeIntegralInRange<std::size_t>(0, 3)];
  const bool header = input.ConsumeBool();
  const std::size_t block = input.ConsumeIntegralInRange<std::size_t>(1, 256);
  // Must outlive all the printing below, since the records hold views of its texts.
  Made made;
  MakeRecords(input, question, made);

  std::vector<Row> tab_separated, csv;
  if (header) {
    // The two ends come from separate calls, which works only as long as ColumnsOf refers to the
    // same lasting names each time.
    Row names(ColumnsOf(TableOf(question)).begin(), ColumnsOf(TableOf(question)).end());
    tab_separated.push_back(names);
    csv.push_back(names);
  }
  for (const std::vector<Field>& fields : made.rows) {
    Row& tsv_row = tab_separated.emplace_back();
    Row& csv_row = csv.emplace_back();
    for (const Field& field : fields) {
      tsv_row.push_back(field.TabSeparated());
      csv_row.push_back(field.Csv());
    }
  }

  const std::string tsv_text = Printed<TabSeparatedPrinter>(made, question, header, block);
  // Looked for in the raw output, because the reader turns escapes back into the control bytes
  // they stand for.
  Check(!HoldsControlBytes(tsv_text));
  Check(testing::ReadTabSeparated(tsv_text) == tab_separated);
  const std::string csv_text = Printed<CsvPrinter>(made, question, header, block);
  Check(!HoldsControlBytes(csv_text));
  Check(testing::ReadCsvStrictly(csv_text) == csv);

  testing::StringDestination destination;
  OutputBlocks out(destination, block);
  JsonLinesPrinter json(out, kGlyphs);
  HandOver(made, question, json);
  out.Flush();
  std::string_view lines = destination.bytes;
  std::size_t objects = 0;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    // The last line needs its line feed too. Without one, end + 1 would wrap to 0 and the loop
    // would never advance.
    Check(end != std::string_view::npos);
    // The last argument turns exceptions off, so text that does not parse comes back as a
    // discarded value for the next check.
    const Json object = Json::parse(lines.substr(0, end), nullptr, false);
    Check(!object.is_discarded() && object.is_object());
    // Stops a surplus line before it is used as an index into the rows; the check after the loop
    // finds missing ones.
    Check(objects < made.rows.size());
    const std::vector<Field>& fields = made.rows[objects];
    // For these two questions each column of the table has a member of the same name. For the
    // lists and cities only the name is compared.
    if (question == Action::kNumbers || question == Action::kAnswers) {
      const auto columns = ColumnsOf(TableOf(question));
      for (std::size_t i = 0; i < columns.size(); ++i) {
        const Json& member = object[std::string(columns[i])];
        const Field& field = fields[i];
        if (field.kind == Field::kNone) {
          Check(member.is_null());
        } else if (field.kind == Field::kNumber) {
          // A status is a JSON string and is compared as one, as dump() would add quotes to it. A
          // line number is a JSON number, whose dump() is its digits, such as 42.
          Check(member.is_string() ? member == field.bytes : member.dump() == field.bytes);
        } else if (member.is_string()) {
          Check(member.get<std::string>() == field.TabSeparated());
        } else {
          // A JSON string cannot hold broken UTF-8, so a text from outside may come as a value
          // with "bytes" instead. Only the presence of that member is checked; directory texts
          // must be strings.
          Check(field.kind == Field::kText && member.contains("bytes"));
        }
      }
    } else {
      Check(object["name"] == GlyphsOf(fields[0].bytes));
    }
    ++objects;
    lines.remove_prefix(end + 1);
  }
  Check(objects == made.rows.size());
  return 0;
}
