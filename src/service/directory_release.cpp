/*
 * Makes a release from the bytes of a directory file, doing ahead of time the work that no request
 * changes. The bytes are stored first; then the check, the index, the listing, the pairs and the
 * city records are made from what is stored. The answers are printed once for each served form,
 * into strings of the release. The city records also get offsets, so that a single city can be cut
 * out later.
 */
#include "service/directory_release.hpp"

#include "app/answers_question.hpp"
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

// Hands each city to a printer of every served form and notes where its records lie.
class CityRecords final : public AnswerSink {
 public:
  CityRecords(DirectoryRelease& release, const PrinterGlyphs& glyphs) : release_(release) {
    for (std::size_t i = 0; i < kServedFormCount; ++i) {
      // The printer's output goes straight to the release's string, so that string's length tells
      // where the next record will start.
      destinations_[i].Point(&release.city_records[i]);
      blocks_[i] = std::make_unique<OutputBlocks>(destinations_[i]);
      printers_[i] = MakePrinter(kServedForms[i], *blocks_[i], *blocks_[i], glyphs);
      printers_[i]->Begin(Action::kCity);
    }
  }
  void City(const CityRecord& record) override {
    DirectoryRelease::City city;
    city.name = std::string(record.name);
    if (record.area_code) city.area_code = std::string(*record.area_code);
    for (std::size_t i = 0; i < kServedFormCount; ++i) {
      city.begin[i] = release_.city_records[i].size();
      printers_[i]->City(record);
      blocks_[i]->Flush();
      // The flush above brings the record into the string; without it the length could lack bytes
      // still held in the blocks. If the first record takes 40 bytes, it lies at 0 to 40 and the
      // next begins at 40.
      city.end[i] = release_.city_records[i].size();
    }
    release_.cities.push_back(std::move(city));
  }
  void End() override {
    for (std::size_t i = 0; i < kServedFormCount; ++i) {
      printers_[i]->End();
      blocks_[i]->Flush();
    }
  }

 private:
  DirectoryRelease& release_;
  std::array<StringDestination, kServedFormCount> destinations_;
  std::array<std::unique_ptr<OutputBlocks>, kServedFormCount> blocks_;
  std::array<std::unique_ptr<AnswerSink>, kServedFormCount> printers_;
};

}  // namespace

DirectoryRelease MakeRelease(std::string name, std::string bytes, FileStamp stamp, WallTime loaded,
                             const GlyphTable& utf8_glyphs) {
  DirectoryRelease release;
  release.name = std::move(name);
  release.bytes = std::move(bytes);
  release.stamp = stamp;
  release.loaded = loaded;
  // Taken from release.bytes, as the parameter has been moved from.
  release.sha256 = Sha256Hex(release.bytes);

  MemoryDirectoryFile file(release.bytes);
  SummaryOnly summary;
  CheckDirectoryFile(file, release.name, 0, summary);
  release.errors = summary.Summary().errors;
  release.warnings = summary.Summary().warnings;
  release.counts = summary.Summary().counts;

  MemoryDirectory files(release.bytes);
  release.index = LoadDirectoryIndex(files, Text(release.name));

  // A printer for each body and form, told which question it answers.
  const PrinterGlyphs glyphs{utf8_glyphs, utf8_glyphs};
  const auto print = [&](DirectoryRelease::Forms& bodies, Action question, const auto& ask) {
    for (std::size_t i = 0; i < kServedFormCount; ++i) {
      StringDestination destination(&bodies[i]);
      OutputBlocks blocks(destination);
      const std::unique_ptr<AnswerSink> printer =
          MakePrinter(kServedForms[i], blocks, blocks, glyphs);
      // One pass per form: ask runs anew for each printer, and the flush must come before the
      // blocks and the destination end with the loop's turn.
      printer->Begin(question);
      ask(*printer);
      printer->End();
      blocks.Flush();
    }
  };
  print(release.listing, Action::kList, [&](AnswerSink& printer) {
    SilentConsole console;
    Runtime runtime(console, files);
    AskList(runtime, printer);
  });
  print(release.answers, Action::kAnswers,
        [&](AnswerSink& printer) { AnswerEveryPair(release.index, printer); });
  CityRecords cities(release, glyphs);
  // The default selection takes every city, so city_records and cities cover the whole file in its
  // order.
  AnswerCities(files, CitySelection{}, cities);
  cities.End();
  return release;
}

}  // namespace voradial
