// One release of the directory file as the service answers from it: its bytes, what is
// known of it, the index of the search's answers and the answers that do not depend on
// a request, made once. A release never changes once made; a reload makes a new one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/glyph_table.hpp"
#include "directory/directory_checker.hpp"
#include "directory/directory_index.hpp"
#include "platform/file_stamp.hpp"
#include "service/utc_time.hpp"

namespace voradial {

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

  // The listing (--list --json) and every pair the search answers, as JSON Lines.
  std::string listing_json;
  std::string answers_json;
  // Every city line as --city answers it, one JSON object a line, in file order, and
  // for each the name and area code it is picked by.
  struct City {
    std::string name;
    std::optional<std::string> area_code;
    std::size_t begin = 0;  // its object in city_json
    std::size_t end = 0;
  };
  std::string city_json;
  std::vector<City> cities;

  // The first 12 digits of the digest: the release's name in answers and logs.
  std::string Tag() const { return sha256.substr(0, 12); }
};

// Makes the release of the bytes (utf8_glyphs: the screen's glyphs in UTF-8, for the
// JSON texts). Throws std::bad_alloc when memory runs out.
DirectoryRelease MakeRelease(std::string name, std::string bytes, FileStamp stamp, WallTime loaded,
                             const GlyphTable& utf8_glyphs);

}  // namespace voradial
