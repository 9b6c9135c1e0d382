/*
 * Turns each answer into lines of text on out_, with directory bytes passed through the glyph
 * table and each answer closed by a single EndRecord after its last line. The two summaries go
 * another way: they are built as one string and handed to AddNote, which sends them to notes_
 * behind whatever out_ still holds. Apart from the two outputs, the only state kept between calls
 * is message_, a buffer that is emptied before each use.
 */
#include "app/plain_text_printer.hpp"

#include <string>

#include "app/cities_listing.hpp"
#include "app/decimal_text.hpp"
#include "app/exchange_search.hpp"
#include "runtime/number_text.hpp"
#include "runtime/quoted_text.hpp"

namespace voradial {

namespace {

// Only a count of exactly 1 takes the singular, so zero reads "0 errors" and one reads "1 error".
std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
  return GroupedNumber(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

// Alternates between a run of printable ASCII, copied in one piece, and the single byte that ended
// it, replaced by its glyph. For "AB", 0x82, "C" the first pass adds "AB" and the glyph of 0x82
// and drops three bytes; the second adds "C" and returns.
void PlainTextPrinter::AddShown(OutputBlocks& to, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t run = PrintableAsciiRun(bytes);
    to.Add(bytes.substr(0, run));
    // A run that reaches the end leaves no byte at bytes[run] to look up.
    if (run == bytes.size()) return;
    // Without the cast, a byte from 0x80 up would be a negative index where char is signed.
    to.Add(glyphs_[static_cast<std::uint8_t>(bytes[run])]);
    bytes.remove_prefix(run + 1);
  }
}

void PlainTextPrinter::AddShownLine(std::string_view bytes) {
  AddShown(bytes);
  out_.Add('\n');
}

void PlainTextPrinter::AddNote(std::string_view line) {
  // With two separate outputs, the records must leave first or the note could overtake them. When
  // both are the same object, the flush below sends the earlier records and the note in order.
  if (&notes_ != &out_) out_.Flush();
  notes_.Add(line);
  notes_.Flush();
}

void PlainTextPrinter::Answer(const PairAnswer& answer) {
  if (answer.found) {
    AddShownLine(kExchangeFound);
    AddShown(kCityLabel);
    AddShownLine(answer.city);
    AddShown(kAreaCodeLabel);
    AddShownLine(answer.area_entry);
    AddShownLine(kReachable);
  } else {
    AddShownLine(kExchangeNotFound);
    AddShownLine(kNotSupported);
  }
  out_.EndRecord();
}

void PlainTextPrinter::CityLine(const ListedCityRecord& record) {
  AddShownLine(record.name);
  out_.EndRecord();
}

// The count passes through a float, which holds whole numbers exactly up to 16,777,216.
void PlainTextPrinter::CityTotal(std::uint64_t cities) {
  // As the listing's last line shows it: the number as PRINT writes it, then a blank.
  AddShown(NumberText(static_cast<float>(cities)) + " ");
  AddShownLine(kCitiesReachable);
  out_.EndRecord();
}

void PlainTextPrinter::City(const CityRecord& record) {
  AddShown(record.name);
  out_.Add(" (");
  AddShown(record.area_entry);
  out_.Add("):");
  for (const std::string_view exchange : record.exchanges) {
    out_.Add(' ');
    AddShown(exchange);
  }
  out_.Add('\n');
  if (!record.answered_elsewhere.empty()) {
    out_.Add("  answered elsewhere:");
    bool first = true;
    for (const PairAnswer& elsewhere : record.answered_elsewhere) {
      out_.Add(first ? " " : ", ");
      first = false;
      AddShown(elsewhere.exchange);
      // Without an answering line there is no line number or city to write, so the entry ends
      // here.
      if (!elsewhere.found) {
        out_.Add(" not found");
        continue;
      }
      out_.Add(" by line ");
      AddDecimal(out_, elsewhere.line);
      out_.Add(" (");
      AddShown(elsewhere.city);
      out_.Add(')');
    }
    out_.Add('\n');
  }
  out_.EndRecord();
}

void PlainTextPrinter::CheckFinding(std::string_view file, const Finding& finding) {
  const FindingKind& kind = KindOfFinding(finding.code);
  // The file name is not directory text, so its control characters are escaped instead of being
  // looked up as glyphs.
  out_.Add(WithControlsEscaped(file));
  out_.Add(':');
  AddDecimal(out_, finding.start.line);
  out_.Add(':');
  AddDecimal(out_, finding.start.column);
  out_.Add(": ");
  out_.Add(SeverityName(kind.severity));
  out_.Add(": ");
  // The message is appended to the string, so text left from the previous finding would otherwise
  // come out again.
  message_.clear();
  AppendFindingMessage(message_, finding);
  AddShown(message_);
  out_.Add(" [");
  out_.Add(kind.name);
  out_.Add("]\n");
  out_.EndRecord();
}

void PlainTextPrinter::FindingsNotShown(std::string_view file, FindingCode code,
                                        std::uint64_t count) {
  out_.Add(WithControlsEscaped(file));
  out_.Add(": note: and ");
  out_.Add(GroupedNumber(count));
  out_.Add(" more [");
  out_.Add(KindOfFinding(code).name);
  out_.Add("]\n");
  out_.EndRecord();
}

void PlainTextPrinter::FileSummary(const CheckSummary& summary) {
  // The line is put together whole because AddNote flushes at each call.
  std::string line = WithControlsEscaped(summary.file);
  line += ": " + Counted(summary.errors, "error", "errors") + ", " +
          Counted(summary.warnings, "warning", "warnings") + " in " +
          Counted(summary.counts.lines, "line", "lines") + " (" +
          Counted(summary.counts.area_codes, "area code", "area codes") + ", " +
          Counted(summary.counts.cities, "city", "cities") + ", " +
          Counted(summary.counts.exchanges, "exchange", "exchanges") + ")\n";
  AddNote(line);
}

void PlainTextPrinter::AddAnswer(const PairAnswer& answer) {
  AddShown(answer.city);
  out_.Add(" (");
  AddShown(answer.area_entry);
  out_.Add(')');
}

void PlainTextPrinter::Difference(const DiffRecord& record) {
  // The kind also decides which answers are read below: only the new one for an added pair, only
  // the old one for a removed pair, and both, old first, for a changed one.
  out_.Add(record.kind == DiffKind::kAdded ? '+' : record.kind == DiffKind::kRemoved ? '-' : '~');
  out_.Add(' ');
  out_.Add(record.area_code);
  out_.Add('-');
  out_.Add(record.exchange);
  out_.Add(' ');
  if (record.kind == DiffKind::kAdded) {
    AddAnswer(record.new_answer);
  } else {
    AddAnswer(record.old_answer);
    if (record.kind == DiffKind::kChanged) {
      out_.Add(" -> ");
      AddAnswer(record.new_answer);
    }
  }
  out_.Add('\n');
  out_.EndRecord();
}

void PlainTextPrinter::DifferenceSummary(const DiffCounts& counts) {
  AddNote(GroupedNumber(counts.added) + " added, " + GroupedNumber(counts.removed) + " removed, " +
          GroupedNumber(counts.changed) + " changed\n");
}

}  // namespace voradial
