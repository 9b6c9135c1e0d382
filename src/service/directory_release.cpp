#include "service/directory_release.hpp"

#include "app/cities_question.hpp"
#include "app/directory_check.hpp"
#include "app/directory_index_load.hpp"
#include "app/list_question.hpp"
#include "app/output_blocks.hpp"
#include "app/printers.hpp"
#include "runtime/runtime.hpp"
#include "runtime/silent_console.hpp"
#include "service/memory_directory.hpp"
#include "service/sha256.hpp"
#include "service/string_destination.hpp"

namespace voradial {

namespace {

// Keeps the check's summary, nothing of its findings.
class SummaryOnly final : public AnswerSink {
 public:
  void FileSummary(const CheckSummary& summary) override { summary_ = summary; }
  const CheckSummary& Summary() const { return summary_; }

 private:
  CheckSummary summary_;
};

// Hands each city to the printer and notes where its object lies.
class CityObjects final : public AnswerSink {
 public:
  CityObjects(DirectoryRelease& release, OutputBlocks& blocks, AnswerSink& printer)
      : release_(release), blocks_(blocks), printer_(printer) {}
  void City(const CityRecord& record) override {
    DirectoryRelease::City city;
    city.name = std::string(record.name);
    if (record.area_code) city.area_code = std::string(*record.area_code);
    city.begin = release_.city_json.size();
    printer_.City(record);
    blocks_.Flush();
    city.end = release_.city_json.size();
    release_.cities.push_back(std::move(city));
  }

 private:
  DirectoryRelease& release_;
  OutputBlocks& blocks_;
  AnswerSink& printer_;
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
  release.index = LoadDirectoryIndex(files, Text(release.name));

  // A printer for each body, told which question it answers.
  StringDestination destination;
  OutputBlocks blocks(destination);
  const PrinterGlyphs glyphs{utf8_glyphs, utf8_glyphs};
  const auto print = [&](std::string& body, Action question, const auto& ask) {
    destination.Point(&body);
    const std::unique_ptr<AnswerSink> printer =
        MakePrinter(OutputForm::kJsonLines, blocks, blocks, glyphs);
    printer->Begin(question);
    ask(*printer);
    printer->End();
    blocks.Flush();
  };
  print(release.listing_json, Action::kList, [&](AnswerSink& printer) {
    SilentConsole console;
    Runtime runtime(console, files);
    AskList(runtime, printer);
  });
  print(release.answers_json, Action::kSearch, [&](AnswerSink& printer) {
    release.index.ForEachAnswer([&printer](std::string_view, std::string_view,
                                           const PairAnswer& answer) { printer.Answer(answer); });
  });
  print(release.city_json, Action::kCity, [&](AnswerSink& printer) {
    CityObjects cities(release, blocks, printer);
    CitySelection every;
    AnswerCities(files, every, cities);
  });
  return release;
}

}  // namespace voradial
