// The answers of the lookups without a screen as JSON Lines: one object a line, "type"
// first, members in snake_case; directory texts as the screen shows them, in UTF-8.
#pragma once

#include "app/answer_records.hpp"
#include "app/glyph_table.hpp"
#include "app/json_text.hpp"
#include "app/output_blocks.hpp"

namespace voradial {

class JsonLinesWriter final : public RecordWriter {
 public:
  // utf8_glyphs: the screen's glyphs as UTF-8, whatever the locale.
  JsonLinesWriter(OutputBlocks& out, const GlyphTable& utf8_glyphs)
      : out_(out), text_(utf8_glyphs) {}

  // {"type":"answer","area_code":…,"exchange":…,"found":…,"city":…,"area_entry":…,"line":…}
  void Search(const SearchRecord& record);
  // {"type":"city","name":…,"area_code":…,"line":…}
  void ListedCity(const ListedCityRecord& record);
  // {"type":"total","cities":N}
  void ListTotal(std::uint64_t cities);
  // {"type":"number","input":…, then the answer's members or "error"}
  void Number(const NumberRecord& record) override;
  // {"type":"summary","numbers":N,"found":N,"not_found":N,"invalid":N}
  void Summary(const NumbersSummary& summary) override;
  // {"type":"city","name":…,"area_code":…,"area_entry":…,"line":…,"exchanges":[…],
  //  "answered_elsewhere":[{"exchange":…,"city":…,"line":…}]}
  void City(const CityRecord& record) override;

 private:
  // ,"area_code":…,"exchange":…,"found":…,"city":…,"area_entry":…,"line":…
  void AnswerMembers(const SearchRecord& record);
  void AddAreaCode(const std::optional<std::string_view>& area_code);
  void EndObject();

  OutputBlocks& out_;
  JsonDirectoryText text_;
};

}  // namespace voradial
