// The answers as plain text, each directory byte shown by its glyph as the screen shows
// it: the screens' own lines for --search and --list, a line per city, the check's findings as a
// compiler gives its diagnostics (FILE:LINE:COLUMN: SEVERITY: MESSAGE [CODE]) and the differences
// as lines of + (added), - (removed) and ~ (changed). The summaries of --check and --diff are
// notes: they go to notes (standard error for the program), after what came before them. The tables
// (of --numbers and --answers) have no plain text form: their plain form is the tab-separated one
// (TabSeparatedPrinter).
#pragma once

#include <string>

#include "app/answer_sink.hpp"
#include "app/glyph_table.hpp"
#include "app/output_blocks.hpp"

namespace voradial {

class PlainTextPrinter final : public AnswerSink {
 public:
  // glyphs: how the directory's bytes are shown (the locale's, as on the screen); notes
  // may be out itself.
  PlainTextPrinter(OutputBlocks& out, OutputBlocks& notes, const GlyphTable& glyphs)
      : out_(out), notes_(notes), glyphs_(glyphs) {}

  // "Exchange Found", the city, the area entry and the confirmation; or "Exchange not
  // found" and the apology.
  void Answer(const PairAnswer& answer) override;
  // The name alone; the total as the listing's last line: "N Cities Currently Reachable".
  void CityLine(const ListedCityRecord& record) override;
  void CityTotal(std::uint64_t cities) override;
  // "NAME (AREA ENTRY): EX EX ...", and under it, where the search answers some of them
  // with another line, "  answered elsewhere: EX by line N (CITY), ...".
  void City(const CityRecord& record) override;
  void CheckFinding(std::string_view file, const Finding& finding) override;
  // "FILE: note: and N more [CODE]".
  void FindingsNotShown(std::string_view file, FindingCode code, std::uint64_t count) override;
  // "FILE: N errors, N warnings in N lines (N area codes, N cities, N exchanges)".
  void FileSummary(const CheckSummary& summary) override;
  // "+ 201-200 CITY (AREA ENTRY)", "- ...", "~ ... -> CITY (AREA ENTRY)".
  void Difference(const DiffRecord& record) override;
  // "N added, N removed, N changed".
  void DifferenceSummary(const DiffCounts& counts) override;

 private:
  void AddShown(std::string_view bytes) { AddShown(out_, bytes); }
  void AddShown(OutputBlocks& to, std::string_view bytes);
  void AddShownLine(std::string_view bytes);
  void AddAnswer(const PairAnswer& answer);
  // A note: what came before it on out goes first.
  void AddNote(std::string_view line);

  OutputBlocks& out_;
  OutputBlocks& notes_;
  const GlyphTable& glyphs_;
  std::string message_;  // of the finding being written
};

}  // namespace voradial
