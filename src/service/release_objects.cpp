/*
 * Builds JSON about releases by appending to one string, and copies out city records the release
 * already holds as text. Names and reasons go through AppendJsonText, while numbers and times are
 * put in directly. DirectoryObject nests the result of LoadStatusObject as its last member, so
 * that result must be a complete JSON value, null included.
 */
#include "service/release_objects.hpp"

#include <chrono>
#include <limits>

#include "service/api_answers.hpp"
#include "service/json_member_text.hpp"
#include "service/service_errors.hpp"

namespace voradial {

std::string LoadStatusObject(const LoadStatus& status) {
  if (!status.attempted) return "null";
  std::string out = "{\"at\":\"" + Rfc3339(status.at) +
                    "\",\"kept_old\":" + (status.kept_old ? "true" : "false") + ",\"reason\":";
  if (status.kept_old) {
    AppendJsonText(out, status.reason);
  } else {
    out += "null";
  }
  out += ",\"loads\":" + std::to_string(status.loads) +
         ",\"failures\":" + std::to_string(status.failures) + "}";
  return out;
}

std::string NoDirectoryMessage(const LoadStatus& status) {
  // An empty result, passed to ErrorObject as its detail, makes it fall back to the row's own
  // message.
  if (!status.kept_old) return {};
  return std::string(ErrorRow(ServiceError::kNoDirectory).message) + ": " + status.reason;
}

std::string DirectoryObject(const DirectoryRelease& release, const LoadStatus& status) {
  std::string out = "{\"type\":\"directory\",\"name\":";
  AppendJsonText(out, release.name);
  const auto modified = WallTime(std::chrono::duration_cast<WallTime::duration>(
      std::chrono::nanoseconds(release.stamp.modified_ns)));
  out += ",\"size\":" + std::to_string(release.bytes.size()) + ",\"modified\":\"" +
         Rfc3339(modified) + "\",\"sha256\":\"" + release.sha256 + "\",\"release\":\"" +
         release.Tag() + "\",\"lines\":" + std::to_string(release.counts.lines) +
         ",\"area_codes\":" + std::to_string(release.counts.area_codes) +
         ",\"cities\":" + std::to_string(release.counts.cities) +
         ",\"exchanges\":" + std::to_string(release.counts.exchanges) +
         ",\"errors\":" + std::to_string(release.errors) +
         ",\"warnings\":" + std::to_string(release.warnings) + ",\"loaded\":\"" +
         Rfc3339(release.loaded) + "\",\"reload\":" + LoadStatusObject(status) + "}\n";
  return out;
}

std::string PickedCities(const DirectoryRelease& release, bool by_area, std::string_view text,
                         std::size_t limit, std::size_t form) {
  std::string out;
  std::size_t picked = 0;
  // Built once before the loop; when picking by area it gets empty text and is not called.
  const CityNamePick named(by_area ? std::string_view() : text);
  for (const DirectoryRelease::City& city : release.cities) {
    // Tested before the match, so a limit of 0 picks nothing and the scan ends once enough are
    // found.
    if (picked == limit) break;
    if (by_area ? !CityFiledUnder(city, text) : !named(city)) continue;
    // The offsets point into one text per form: with begin 120 and end 200, 80 bytes are copied
    // from position 120.
    out.append(release.city_records[form], city.begin[form], city.end[form] - city.begin[form]);
    ++picked;
  }
  return out;
}

std::optional<std::size_t> ReadLimit(const std::string* text) {
  if (text == nullptr) return std::numeric_limits<std::size_t>::max();
  // Nine digits give at most 999999999, which fits even a 32-bit size_t, so the sum below cannot
  // overflow.
  if (text->empty() || text->size() > 9) return std::nullopt;
  std::size_t value = 0;
  for (const char c : *text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  return value;
}

}  // namespace voradial
