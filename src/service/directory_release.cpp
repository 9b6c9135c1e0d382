#include "service/directory_release.hpp"

#include "app/check_report.hpp"
#include "app/cities_question.hpp"
#include "app/directory_check.hpp"
#include "app/directory_index_load.hpp"
#include "app/json_lines_writer.hpp"
#include "app/one_shot_lookup.hpp"
#include "app/output_blocks.hpp"
#include "runtime/runtime.hpp"
#include "runtime/silent_console.hpp"
#include "service/memory_directory.hpp"
#include "service/sha256.hpp"

namespace voradial {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

// Keeps the check's summary, nothing of its findings.
class SummaryOnly : public ReportWriter {
 public:
  void WriteFinding(std::string_view, const Finding&) override {}
  void WriteMore(std::string_view, FindingCode, std::uint64_t) override {}
  void WriteCheckSummary(const CheckSummary& summary) override { summary_ = summary; }
  void WriteDifference(const DiffRecord&) override {}
  void WriteDiffSummary(const DiffCounts&) override {}
  const CheckSummary& Summary() const { return summary_; }

 private:
  CheckSummary summary_;
};

// Hands each city to the JSON writer and notes where its object lies.
class CityObjects : public RecordWriter {
 public:
  CityObjects(DirectoryRelease& release, OutputBlocks& blocks, JsonLinesWriter& json)
      : release_(release), blocks_(blocks), json_(json) {}
  void Number(const NumberRecord&) override {}
  void Summary(const NumbersSummary&) override {}
  void City(const CityRecord& record) override {
    DirectoryRelease::City city;
    city.name = std::string(record.name);
    if (record.area_code) city.area_code = std::string(*record.area_code);
    city.begin = release_.city_json.size();
    json_.City(record);
    blocks_.Flush();
    city.end = release_.city_json.size();
    release_.cities.push_back(std::move(city));
  }

 private:
  DirectoryRelease& release_;
  OutputBlocks& blocks_;
  JsonLinesWriter& json_;
};

}  // namespace

DirectoryRelease MakeRelease(std::string name, std::string bytes, FileStamp stamp, WallTime loaded,
                             const GlyphTable& utf8_glyphs) {
  DirectoryRelease release;
  release.name = std::move(name);
  release.bytes = std::move(bytes);
  release.stamp = stamp;
  release.loaded = loaded;
  release.sha256 = Sha256Hex(release.bytes);

  MemoryDirectoryFile file(release.bytes);
  SummaryOnly summary;
  CheckDirectoryFile(file, release.name, 0, summary);
  release.errors = summary.Summary().errors;
  release.warnings = summary.Summary().warnings;
  release.counts = summary.Summary().counts;

  MemoryDirectory files(release.bytes);
  SilentConsole console;
  Runtime runtime(console, files);
  release.index = LoadDirectoryIndex(runtime, Text(release.name));

  std::string* target = &release.listing_json;
  OutputBlocks blocks(kBlockSize, [&target](std::string_view block) { target->append(block); });
  JsonLinesWriter json(blocks, utf8_glyphs);
  const std::uint64_t listed = ListRecordsOnce(
      runtime, [&json](const ListedCityRecord& record) { json.ListedCity(record); });
  json.ListTotal(listed);
  blocks.Flush();

  target = &release.answers_json;
  release.index.ForEachAnswer(
      [&json](std::string_view area_code, std::string_view exchange, const IndexedAnswer& answer) {
        SearchRecord record;
        record.area_code = area_code;
        record.exchange = exchange;
        record.found = true;
        record.city = answer.city;
        record.area_entry = answer.area_entry;
        record.line = answer.line;
        json.Search(record);
      });
  blocks.Flush();

  target = &release.city_json;
  CityObjects cities(release, blocks, json);
  CitySelection every;
  AnswerCities(files, every, cities, CityPassPlan{false});
  blocks.Flush();
  return release;
}

}  // namespace voradial
