/*
 * Writes each answer, finding, difference or summary as one JSON object on its own line. A method
 * opens the object with its type member; the helpers then add members that start with a comma, and
 * the end of the record is told to the output after the line feed. Directory text goes through the
 * glyphs of text_, text from outside through JsonText. Numbers first try a quick path that writes
 * at a reserved cursor, and fall back to the member-by-member path, so the two must agree on
 * members and their order.
 */
#include "app/json_lines_printer.hpp"

#include "app/answer_columns.hpp"
#include "app/decimal_text.hpp"
#include "app/joined_bytes.hpp"

namespace voradial {

// Follows a "found":true already written. The line comes last, and the caller still has to add
// what follows and close the object.
void JsonLinesPrinter::AddFoundMembers(const PairAnswer& answer) {
  out_.Add(",\"city\":");
  text_.AddDirectoryText(out_, answer.city);
  out_.Add(",\"area_entry\":");
  text_.AddDirectoryText(out_, answer.area_entry);
  Count("line", answer.line);
}

// For objects whose closing brace is not yet written; a caller whose last text holds the brace and
// line feed calls EndRecord alone.
void JsonLinesPrinter::EndObject() {
  out_.Add("}\n");
  out_.EndRecord();
}

// Count("line", 42) writes ,"line":42. The leading comma means it can't be the first member, and
// the name is copied without escaping, so it must be plain text.
void JsonLinesPrinter::Count(std::string_view member, std::uint64_t count) {
  out_.Add(",\"");
  out_.Add(member);
  out_.Add("\":");
  AddDecimal(out_, count);
}

// No area code gives null, which keeps it apart from a code that is present but empty.
void JsonLinesPrinter::AddAreaCode(const std::optional<std::string_view>& area_code) {
  out_.Add(",\"area_code\":");
  if (area_code) {
    text_.AddDirectoryText(out_, *area_code);
  } else {
    out_.Add("null");
  }
}

void JsonLinesPrinter::AnswerMembers(const PairAnswer& answer) {
  // The codes are typed or read from a call log.
  out_.Add(",\"area_code\":");
  JsonText::AddText(out_, answer.area_code);
  out_.Add(",\"exchange\":");
  JsonText::AddText(out_, answer.exchange);
  if (!answer.found) {
    // The same members as a found answer has, with null for the values, so a reader finds the same
    // keys either way.
    out_.Add(",\"found\":false,\"city\":null,\"area_entry\":null,\"line\":null");
    return;
  }
  out_.Add(",\"found\":true,\"city\":");
  text_.AddDirectoryText(out_, answer.city);
  out_.Add(",\"area_entry\":");
  text_.AddDirectoryText(out_, answer.area_entry);
  Count("line", answer.line);
}

void JsonLinesPrinter::Answer(const PairAnswer& answer) {
  out_.Add("{\"type\":\"answer\"");
  AnswerMembers(answer);
  EndObject();
}

// Every object carries its member names, so a row needs no heading and no form of its own.
void JsonLinesPrinter::AnswerRow(const PairAnswer& answer) { Answer(answer); }

// Shares the type "city" with City, but has no area entry and no lists of exchanges.
void JsonLinesPrinter::CityLine(const ListedCityRecord& record) {
  out_.Add("{\"type\":\"city\",\"name\":");
  text_.AddDirectoryText(out_, record.name);
  AddAreaCode(record.area_code);
  Count("line", record.line);
  EndObject();
}

void JsonLinesPrinter::CityTotal(std::uint64_t cities) {
  out_.Add("{\"type\":\"total\"");
  Count("cities", cities);
  EndObject();
}

namespace {

// The members of a number's line between its texts, with the quotes around them.
constexpr JoinedBytes kInvalidMembers =
    JoinedBytes{}
        .Then("\",\"area_code\":null,\"exchange\":null,\"status\":\"")
        .Then(kInvalidStatus)
        .Then("\",\"found\":false,\"city\":null,\"area_entry\":null,\"line\":null,\"reason\":\"");
// Starts with the quote that closes the exchange and ends with the one that opens the city. A
// joint longer than the 128 bytes of JoinedBytes does not compile, as a constant expression can't
// write past an array.
constexpr JoinedBytes kFoundMembers =
    JoinedBytes{}.Then("\",\"status\":\"").Then(kFoundStatus).Then("\",\"found\":true,\"city\":\"");
// Holds the closing brace and line feed too, so nothing is added after it.
constexpr JoinedBytes kNotFoundMembers =
    JoinedBytes{}
        .Then("\",\"status\":\"")
        .Then(kNotFoundStatus)
        .Then(
            "\",\"found\":false,\"city\":null,\"area_entry\":null,\"line\":null,\"reason\":null,"
            "\"error\":null}\n");

// A text between the quotes of the joints at a cursor, when it stands for itself in JSON
// (known to, or looked at).
[[gnu::always_inline]] inline bool PutBareString(char*& at, std::string_view text,
                                                 bool known_plain) {
  // With known_plain the text is copied unlooked at and unescaped, so the caller must be sure of
  // it.
  if (!known_plain && !JsonText::IsPlainText(text)) return false;
  at = OutputBlocks::Put(at, text);
  return true;
}

}  // namespace

// Gives false as soon as a text needs escaping. Commit comes only on the paths that give true, so
// a line begun and given up is not committed, and Number writes it again from its start.
bool JsonLinesPrinter::PutPlainNumber(const NumberRecord& record) {
  using Out = OutputBlocks;
  const PairAnswer& answer = record.answer;
  // A valid number without an answer has a status and reason that only Number writes.
  if (record.valid && !record.unanswered.empty()) return false;
  // Each field's bytes (the reason twice) and room for the members' names and values.
  char* at =
      out_.Reserve(record.input.size() + answer.area_code.size() + answer.exchange.size() +
                   answer.city.size() + answer.area_entry.size() + 2 * record.error.size() + 256);

  // Put takes no limit: every fixed text and the line's digits must fit in the 256 bytes reserved
  // beyond the fields. A new member here uses up some of that room.
  at = Out::Put(at, "{\"type\":\"number\",\"input\":\"");
  // record.plain vouches for the input and both codes; the city and area entry have their own
  // mark, answer.plain_names.
  if (!PutBareString(at, record.input, record.plain)) return false;
  if (!record.valid) {
    at = Out::Put(at, kInvalidMembers.View());
    if (!PutBareString(at, record.error, false)) return false;
    at = Out::Put(at, "\",\"error\":\"");
    // The reason passed the test just above, so this copy can't fail and its result is not needed.
    PutBareString(at, record.error, true);
    out_.Commit(Out::Put(at, "\"}\n"));
    out_.EndRecord();
    return true;
  }
  at = Out::Put(at, "\",\"area_code\":\"");
  if (!PutBareString(at, answer.area_code, record.plain)) return false;
  at = Out::Put(at, "\",\"exchange\":\"");
  if (!PutBareString(at, answer.exchange, record.plain)) return false;
  if (answer.found) {
    at = Out::Put(at, kFoundMembers.View());
    if (!PutBareString(at, answer.city, answer.plain_names)) return false;
    at = Out::Put(at, "\",\"area_entry\":\"");
    if (!PutBareString(at, answer.area_entry, answer.plain_names)) return false;
    // The line is a number: this joint closes the area entry's quote and opens none.
    at = Out::Put(at, "\",\"line\":");
    at = PutDecimal(at, answer.line);
    at = Out::Put(at, ",\"reason\":null,\"error\":null}\n");
  } else {
    at = Out::Put(at, kNotFoundMembers.View());
  }
  out_.Commit(at);
  out_.EndRecord();
  return true;
}

void JsonLinesPrinter::Number(const NumberRecord& record) {
  if (PutPlainNumber(record)) return;
  out_.Add("{\"type\":\"number\",\"input\":");
  JsonText::AddText(out_, record.input);
  const PairAnswer& answer = record.answer;
  if (!record.valid || !record.unanswered.empty()) {
    // Invalid, or not answered: the reason, and again by its name of old ("error").
    if (record.valid) {
      out_.Add(",\"area_code\":");
      JsonText::AddText(out_, answer.area_code);
      out_.Add(",\"exchange\":");
      JsonText::AddText(out_, answer.exchange);
      out_.Add(",\"status\":\"");
      out_.Add(kUnansweredStatus);
      // Null, not false: the pair was not answered, which differs from an answer of not found.
      out_.Add("\",\"found\":null");
    } else {
      out_.Add(",\"area_code\":null,\"exchange\":null,\"status\":\"");
      out_.Add(kInvalidStatus);
      out_.Add("\",\"found\":false");
    }
    // A valid record gets here only with a text in unanswered; an invalid one gives its error.
    const std::string_view reason = record.valid ? record.unanswered : record.error;
    out_.Add(",\"city\":null,\"area_entry\":null,\"line\":null,\"reason\":");
    JsonText::AddText(out_, reason);
    out_.Add(",\"error\":");
    JsonText::AddText(out_, reason);
    EndObject();
    return;
  }
  out_.Add(",\"area_code\":");
  JsonText::AddText(out_, answer.area_code);
  out_.Add(",\"exchange\":");
  JsonText::AddText(out_, answer.exchange);
  out_.Add(",\"status\":\"");
  if (answer.found) {
    out_.Add(kFoundStatus);
    out_.Add("\",\"found\":true");
    AddFoundMembers(answer);
    // The object is closed here, so only EndRecord follows for both branches; EndObject would add
    // a second brace.
    out_.Add(",\"reason\":null,\"error\":null}\n");
  } else {
    out_.Add(kNotFoundStatus);
    out_.Add(
        "\",\"found\":false,\"city\":null,\"area_entry\":null,\"line\":null,"
        "\"reason\":null,\"error\":null}\n");
  }
  out_.EndRecord();
}

// Each record tries the quick path for itself, so one that needs escaping leaves the others on it.
void JsonLinesPrinter::Numbers(std::span<const NumberRecord> records) {
  for (const NumberRecord& record : records) Number(record);
}

void JsonLinesPrinter::NumbersSummary(const NumbersTally& tally) {
  out_.Add("{\"type\":\"summary\"");
  Count("numbers", tally.numbers);
  Count("found", tally.found);
  Count("not_found", tally.not_found);
  Count("invalid", tally.invalid);
  // Left out when zero: a reader has to take a missing member as none.
  if (tally.unanswered != 0) Count("unanswered", tally.unanswered);
  EndObject();
}

void JsonLinesPrinter::City(const CityRecord& record) {
  out_.Add("{\"type\":\"city\",\"name\":");
  text_.AddDirectoryText(out_, record.name);
  AddAreaCode(record.area_code);
  out_.Add(",\"area_entry\":");
  // The area entry is null exactly when the area code is.
  if (record.area_code) {
    text_.AddDirectoryText(out_, record.area_entry);
  } else {
    out_.Add("null");
  }
  Count("line", record.line);
  out_.Add(",\"exchanges\":[");
  for (std::size_t i = 0; i < record.exchanges.size(); ++i) {
    // The comma goes before each item but the first, so three exchanges get two commas and an
    // empty list gives [].
    if (i > 0) out_.Add(',');
    text_.AddDirectoryText(out_, record.exchanges[i]);
  }
  out_.Add("],\"answered_elsewhere\":[");
  for (std::size_t i = 0; i < record.answered_elsewhere.size(); ++i) {
    const PairAnswer& elsewhere = record.answered_elsewhere[i];
    out_.Add(i > 0 ? ",{\"exchange\":" : "{\"exchange\":");
    text_.AddDirectoryText(out_, elsewhere.exchange);
    if (elsewhere.found) {
      out_.Add(",\"city\":");
      text_.AddDirectoryText(out_, elsewhere.city);
      Count("line", elsewhere.line);
    } else {
      // Only the exchange is known here; the null values keep the members the same as in a found
      // item.
      out_.Add(",\"city\":null,\"line\":null");
    }
    out_.Add('}');
  }
  out_.Add(']');
  EndObject();
}

void JsonLinesPrinter::CheckFinding(std::string_view file, const Finding& finding) {
  const FindingKind& kind = KindOfFinding(finding.code);
  out_.Add("{\"type\":\"finding\",\"file\":");
  JsonText::AddText(out_, file);
  Count("line", finding.start.line);
  Count("column", finding.start.column);
  Count("end_line", finding.end.line);
  Count("end_column", finding.end.column);
  out_.Add(",\"severity\":");
  JsonText::AddText(out_, SeverityName(kind.severity));
  out_.Add(",\"code\":");
  JsonText::AddText(out_, kind.name);
  out_.Add(",\"message\":");
  // The buffer is a member used again for each finding; without clearing, a message would begin
  // with the one before.
  message_.clear();
  AppendFindingMessage(message_, finding);
  // The message is written by the directory's glyphs, while the file name above goes through
  // JsonText as text from outside.
  text_.AddDirectoryText(out_, message_);
  EndObject();
}

void JsonLinesPrinter::FindingsNotShown(std::string_view file, FindingCode code,
                                        std::uint64_t count) {
  out_.Add("{\"type\":\"more\",\"file\":");
  JsonText::AddText(out_, file);
  out_.Add(",\"code\":");
  JsonText::AddText(out_, KindOfFinding(code).name);
  Count("count", count);
  EndObject();
}

// Summaries of numbers and of differences have the type "summary" too; the file member and the
// counts tell this one apart.
void JsonLinesPrinter::FileSummary(const CheckSummary& summary) {
  out_.Add("{\"type\":\"summary\",\"file\":");
  JsonText::AddText(out_, summary.file);
  Count("errors", summary.errors);
  Count("warnings", summary.warnings);
  Count("lines", summary.counts.lines);
  Count("area_codes", summary.counts.area_codes);
  Count("cities", summary.counts.cities);
  Count("exchanges", summary.counts.exchanges);
  EndObject();
}

void JsonLinesPrinter::Difference(const DiffRecord& record) {
  out_.Add(record.kind == DiffKind::kAdded     ? "{\"type\":\"added\""
           : record.kind == DiffKind::kRemoved ? "{\"type\":\"removed\""
                                               : "{\"type\":\"changed\"");
  out_.Add(",\"area_code\":");
  JsonText::AddText(out_, record.area_code);
  out_.Add(",\"exchange\":");
  JsonText::AddText(out_, record.exchange);
  for (const PairAnswer* answer : {&record.old_answer, &record.new_answer}) {
    // The address tells which side this is, so the old answer is always written before the new.
    out_.Add(answer == &record.old_answer ? ",\"old\":" : ",\"new\":");
    if (!answer->found) {
      // A side without an answer is null: an added pair has "old":null and an object under "new",
      // a removed pair the reverse.
      out_.Add("null");
      continue;
    }
    out_.Add("{\"city\":");
    text_.AddDirectoryText(out_, answer->city);
    out_.Add(",\"area_entry\":");
    text_.AddDirectoryText(out_, answer->area_entry);
    Count("line", answer->line);
    out_.Add('}');
  }
  EndObject();
}

// All three counts are written even when zero, so two directories with the same answers still give
// a summary line.
void JsonLinesPrinter::DifferenceSummary(const DiffCounts& counts) {
  out_.Add("{\"type\":\"summary\"");
  Count("added", counts.added);
  Count("removed", counts.removed);
  Count("changed", counts.changed);
  EndObject();
}

}  // namespace voradial
