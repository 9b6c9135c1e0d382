// One release of the directory file as the service answers from it: its bytes, what is
// known of it, the index of the search's answers and the answers that do not depend on
// a request, made once. A release never changes once made; a reload makes a new one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/glyph_table.hpp"
#include "directory/directory_checker.hpp"
#include "directory/directory_index.hpp"
#include "platform/file_stamp.hpp"
#include "service/utc_time.hpp"

namespace voradial {

// The forms the service answers in, in this order: the answers made once are kept in
// each of them.
inline constexpr std::array<OutputForm, 3> kServedForms = {
    OutputForm::kJsonLines, OutputForm::kTabSeparated, OutputForm::kCsv};
inline constexpr std::size_t kServedFormCount = kServedForms.size();

// The place of a served form in kServedForms (JSON Lines for any other).
constexpr std::size_t ServedFormIndex(OutputForm form) {
  for (std::size_t i = 0; i < kServedForms.size(); ++i) {
    if (kServedForms[i] == form) return i;
  }
  return 0;
}

struct DirectoryRelease {
  std::string name;   // as looked for
  std::string bytes;  // the whole file
  FileStamp stamp;
  std::string sha256;  // hexadecimal
  WallTime loaded;
  DirectoryCounts counts;
  std::uint64_t errors = 0;  // the check's
  std::uint64_t warnings = 0;
  DirectoryIndex index;

  // The listing (--list), every pair the search finds (--answers), and every city line
  // as --city answers it, in file order, in each served form, without a header row; for
  // each city the name and area code it is picked by, and where its record lies.
  using Forms = std::array<std::string, kServedFormCount>;
  Forms listing;
  Forms answers;
  Forms city_records;
  struct City {
    std::string name;
    std::optional<std::string> area_code;
    std::array<std::size_t, kServedFormCount> begin{};
    std::array<std::size_t, kServedFormCount> end{};
  };
  std::vector<City> cities;

  // The first 12 digits of the digest: the release's name in answers and logs.
  std::string Tag() const { return sha256.substr(0, 12); }
};

// Makes the release of the bytes (utf8_glyphs: the screen's glyphs in UTF-8, for the
// JSON texts). Throws std::bad_alloc when memory runs out.
DirectoryRelease MakeRelease(std::string name, std::string bytes, FileStamp stamp, WallTime loaded,
                             const GlyphTable& utf8_glyphs);

}  // namespace voradial
