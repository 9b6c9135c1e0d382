// The answers as JSON Lines: one object a line, "type" first, members in snake_case,
// every text written by JsonText (directory texts as the screen shows them, in UTF-8;
// other texts as strings where they are UTF-8 and {"bytes":"BASE64"} where not).
#pragma once

#include <string>

#include "app/answer_sink.hpp"
#include "app/glyph_table.hpp"
#include "app/json_text.hpp"
#include "app/output_blocks.hpp"

namespace voradial {

class JsonLinesPrinter final : public AnswerSink {
 public:
  // utf8_glyphs: the screen's glyphs as UTF-8, whatever the locale.
  JsonLinesPrinter(OutputBlocks& out, const GlyphTable& utf8_glyphs)
      : out_(out), text_(utf8_glyphs) {}

  // {"type":"answer","area_code":…,"exchange":…,"found":…,"city":…,"area_entry":…,"line":…}
  void Answer(const PairAnswer& answer) override;
  // A row of --answers: the same object as --search's answer.
  void AnswerRow(const PairAnswer& answer) override;
  // {"type":"city","name":…,"area_code":…,"line":…}
  void CityLine(const ListedCityRecord& record) override;
  // {"type":"total","cities":N}
  void CityTotal(std::uint64_t cities) override;
  // {"type":"number","input":…,"area_code":…,"exchange":…,"status":…,"found":…,"city":…,
  //  "area_entry":…,"line":…,"reason":…,"error":…}: the same members on every line, null
  // where one does not apply; "found" is false and "error" the reason for an invalid one
  void Number(const NumberRecord& record) override;
  // Each in turn, by a direct call.
  void Numbers(std::span<const NumberRecord> records) override;
  // {"type":"summary","numbers":N,"found":N,"not_found":N,"invalid":N}
  void NumbersSummary(const NumbersTally& tally) override;
  // {"type":"city","name":…,"area_code":…,"area_entry":…,"line":…,"exchanges":[…],
  //  "answered_elsewhere":[{"exchange":…,"city":…,"line":…}]}
  void City(const CityRecord& record) override;
  // {"type":"finding","file":…,"line":N,"column":N,"end_line":N,"end_column":N,
  //  "severity":…,"code":…,"message":…}
  void CheckFinding(std::string_view file, const Finding& finding) override;
  // {"type":"more","file":…,"code":…,"count":N}
  void FindingsNotShown(std::string_view file, FindingCode code, std::uint64_t count) override;
  // {"type":"summary","file":…,"errors":N,"warnings":N,"lines":N,"area_codes":N,
  //  "cities":N,"exchanges":N}
  void FileSummary(const CheckSummary& summary) override;
  // {"type":"added"|"removed"|"changed","area_code":…,"exchange":…,"old":…,"new":…},
  // each answer null or {"city":…,"area_entry":…,"line":N}
  void Difference(const DiffRecord& record) override;
  // {"type":"summary","added":N,"removed":N,"changed":N}
  void DifferenceSummary(const DiffCounts& counts) override;

 private:
  // ,"area_code":…,"exchange":…,"found":…,"city":…,"area_entry":…,"line":…
  void AnswerMembers(const PairAnswer& answer);
  // ,"city":…,"area_entry":…,"line":N of a found answer.
  void AddFoundMembers(const PairAnswer& answer);
  // A number's line at a cursor, when its texts stand for themselves in JSON (most do);
  // false, and nothing written, when one does not.
  bool PutPlainNumber(const NumberRecord& record);
  void AddAreaCode(const std::optional<std::string_view>& area_code);
  void Count(std::string_view member, std::uint64_t count);  // ,"member":N
  void EndObject();

  OutputBlocks& out_;
  JsonText text_;
  std::string message_;  // of the finding being written
};

}  // namespace voradial
