/*
 * Turns lookup records into JSON objects, one to a line, written piece by piece straight into the
 * OutputBlocks. Each public method opens its object with a literal that holds the type, adds
 * members that bring their own leading comma, and finishes through EndObject. Directory texts go
 * through text_, while typed codes, inputs and errors go through AddJsonString. No object is kept
 * between calls, so the order of the calls is the order of the lines.
 */
#include "app/json_lines_writer.hpp"

#include "app/decimal_text.hpp"

namespace voradial {

// The brace and newline go in before EndRecord, so a record ends only once its line is whole.
void JsonLinesWriter::EndObject() {
  out_.Add("}\n");
  out_.EndRecord();
}

// A missing code still gives the member, as null, so the object keeps its shape.
void JsonLinesWriter::AddAreaCode(const std::optional<std::string_view>& area_code) {
  out_.Add(",\"area_code\":");
  if (area_code) {
    text_.Add(out_, *area_code);
  } else {
    out_.Add("null");
  }
}

// Continues an object that is already open, as the first member starts with a comma. When found is
// false the last three members are null and the record's city, area_entry and line are not read.
void JsonLinesWriter::AnswerMembers(const SearchRecord& record) {
  // The codes are typed or read from a call log: ASCII.
  out_.Add(",\"area_code\":");
  AddJsonString(out_, record.area_code);
  out_.Add(",\"exchange\":");
  AddJsonString(out_, record.exchange);
  if (!record.found) {
    out_.Add(",\"found\":false,\"city\":null,\"area_entry\":null,\"line\":null");
    return;
  }
  out_.Add(",\"found\":true,\"city\":");
  text_.Add(out_, record.city);
  out_.Add(",\"area_entry\":");
  text_.Add(out_, record.area_entry);
  out_.Add(",\"line\":");
  AddDecimal(out_, record.line);
}

void JsonLinesWriter::Search(const SearchRecord& record) {
  out_.Add("{\"type\":\"answer\"");
  AnswerMembers(record);
  EndObject();
}

void JsonLinesWriter::ListedCity(const ListedCityRecord& record) {
  out_.Add("{\"type\":\"city\",\"name\":");
  text_.Add(out_, record.name);
  AddAreaCode(record.area_code);
  out_.Add(",\"line\":");
  AddDecimal(out_, record.line);
  EndObject();
}

void JsonLinesWriter::ListTotal(std::uint64_t cities) {
  out_.Add("{\"type\":\"total\",\"cities\":");
  AddDecimal(out_, cities);
  EndObject();
}

void JsonLinesWriter::Number(const NumberRecord& record) {
  out_.Add("{\"type\":\"number\",\"input\":");
  AddJsonString(out_, record.input);
  // Must be tested before plain validity: otherwise a number with an unanswered text would be
  // written from its answer alone and the text lost. Here found is null, not false, and the text
  // becomes the error.
  if (record.valid && !record.unanswered.empty()) {
    out_.Add(",\"area_code\":");
    AddJsonString(out_, record.answer.area_code);
    out_.Add(",\"exchange\":");
    AddJsonString(out_, record.answer.exchange);
    out_.Add(",\"found\":null,\"city\":null,\"area_entry\":null,\"line\":null,\"error\":");
    AddJsonString(out_, record.unanswered);
  } else if (record.valid) {
    AnswerMembers(record.answer);
  } else {
    // An invalid number has no codes to give: after its input comes the error alone.
    out_.Add(",\"error\":");
    AddJsonString(out_, record.error);
  }
  EndObject();
}

void JsonLinesWriter::Summary(const NumbersSummary& summary) {
  out_.Add("{\"type\":\"summary\",\"numbers\":");
  AddDecimal(out_, summary.numbers);
  out_.Add(",\"found\":");
  AddDecimal(out_, summary.found);
  out_.Add(",\"not_found\":");
  AddDecimal(out_, summary.not_found);
  out_.Add(",\"invalid\":");
  AddDecimal(out_, summary.invalid);
  // Left out at 0, so a reader has to take a missing member as none.
  if (summary.unanswered != 0) {
    out_.Add(",\"unanswered\":");
    AddDecimal(out_, summary.unanswered);
  }
  EndObject();
}

void JsonLinesWriter::City(const CityRecord& record) {
  out_.Add("{\"type\":\"city\",\"name\":");
  text_.Add(out_, record.name);
  AddAreaCode(record.area_code);
  out_.Add(",\"area_entry\":");
  // Depends on the area code, not on the entry itself: without a code the entry is null, whatever
  // it holds.
  if (record.area_code) {
    text_.Add(out_, record.area_entry);
  } else {
    out_.Add("null");
  }
  out_.Add(",\"line\":");
  AddDecimal(out_, record.line);
  out_.Add(",\"exchanges\":[");
  for (std::size_t i = 0; i < record.exchanges.size(); ++i) {
    if (i > 0) out_.Add(',');
    text_.Add(out_, record.exchanges[i]);
  }
  out_.Add("],\"answered_elsewhere\":[");
  for (std::size_t i = 0; i < record.answered_elsewhere.size(); ++i) {
    const ElsewhereRecord& elsewhere = record.answered_elsewhere[i];
    // The comma between objects is part of the opening literal, so the first entry starts without
    // one.
    out_.Add(i > 0 ? ",{\"exchange\":" : "{\"exchange\":");
    text_.Add(out_, elsewhere.exchange);
    if (elsewhere.found) {
      out_.Add(",\"city\":");
      text_.Add(out_, elsewhere.city);
      out_.Add(",\"line\":");
      AddDecimal(out_, elsewhere.line);
    } else {
      out_.Add(",\"city\":null,\"line\":null");
    }
    out_.Add('}');
  }
  out_.Add(']');
  EndObject();
}

}  // namespace voradial
