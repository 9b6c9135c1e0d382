#include "app/cities_question.hpp"

#include <array>
#include <functional>
#include <future>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "app/block_relay.hpp"
#include "app/call_places.hpp"
#include "app/city_lines.hpp"
#include "app/relayed_files.hpp"
#include "directory/directory_index.hpp"
#include "directory/directory_line.hpp"
#include "runtime/line_reader.hpp"
#include "runtime/silent_console.hpp"

namespace voradial {

namespace {

// The blocks lent to the thread that builds the index: a quarter of a megabyte.
constexpr std::size_t kRelayedBlocks = 4;

// A city line picked, with what the records need once the whole file is read.
struct PickedCity {
  Text name;
  bool has_area = false;
  Text area_code;
  Text area_entry;
  std::uint32_t line = 0;
  // The number of the next area-code or city line, or the largest number for the last
  // one picked: the lines before it list its exchanges.
  std::uint32_t end_line = 0;
  std::vector<std::array<char, 3>> exchanges;
};

// The builder of the answers under the area codes given (all when none are given).
DirectoryIndex::Builder BuilderOf(const std::optional<ThreeCharacterCodeSet>& indexed) {
  return indexed ? DirectoryIndex::Builder(*indexed) : DirectoryIndex::Builder();
}

// The city lines picked, from one reading of the file; the builder, where there is one,
// is given every line too.
std::vector<PickedCity> PickedLines(Runtime& runtime, const CitySelection& selection,
                                    DirectoryIndex::Builder* builder) {
  std::vector<PickedCity> picked;
  bool listing = false;  // whether the lines taken list exchanges of the last city picked
  ReadCityLines(runtime, [&](std::string_view line, std::uint32_t number,
                             const std::optional<CityLine>& city) {
    if (builder != nullptr) builder->TakeLine(line, number);
    const bool heading = city.has_value() || KindOf(line) == LineKind::kAreaCode;
    if (heading && listing) {
      picked.back().end_line = number;
      listing = false;
    }
    if (city) {
      const bool wanted = selection.by == CitySelection::By::kName
                              ? NameContains(city->name, selection.text)
                              : city->area_code && *city->area_code == selection.text;
      if (wanted) {
        PickedCity& added = picked.emplace_back();
        added.name = city->name;
        added.has_area = city->area_code.has_value();
        if (city->area_code) added.area_code = *city->area_code;
        added.area_entry = city->area_entry;
        added.line = city->line;
        listing = true;
      }
    } else if (listing && !heading) {
      ForEachListedExchange(line, [&](std::string_view exchange) {
        picked.back().exchanges.push_back({exchange[0], exchange[1], exchange[2]});
      });
    }
  });
  // The last city picked lists exchanges up to the end: every answer's line is before it.
  if (listing) picked.back().end_line = std::numeric_limits<std::uint32_t>::max();
  return picked;
}

// The index of the relay's blocks, cut into lines as the line reader cuts them.
DirectoryIndex IndexOfRelayedFile(BlockRelay& relay,
                                  const std::optional<ThreeCharacterCodeSet>& indexed) {
  try {
    RelayedFile file(relay);
    LineReader reader(file);
    DirectoryIndex::Builder builder = BuilderOf(indexed);
    while (!reader.AtEnd(place::kCityIndexRead)) {
      const std::string_view line = reader.ReadLine(place::kCityIndexRead);
      builder.TakeLine(line, reader.LineNumber());
    }
    return std::move(builder).Finish();
  } catch (...) {
    relay.Stop();
    throw;
  }
}

// The city lines picked and the index of the answers under the area codes given (all
// when none are given), from one reading of the file: the index is built on a thread of
// its own from the blocks read, where one can be had.
struct PickedCities {
  std::vector<PickedCity> picked;
  DirectoryIndex index;
};
PickedCities PickCities(FileOpener& files, const CitySelection& selection,
                        const std::optional<ThreeCharacterCodeSet>& indexed, bool alongside) {
  SilentConsole console;
  if (alongside) {
    BlockRelay relay(kRelayedBlocks, LineReader::kBlockSize);
    std::future<DirectoryIndex> index;
    try {
      index =
          std::async(std::launch::async, IndexOfRelayedFile, std::ref(relay), std::cref(indexed));
    } catch (const std::system_error&) {
      // No thread to be had: the index is built in the one pass.
    }
    if (index.valid()) {
      RelayingOpener relaying(files, relay);
      std::vector<PickedCity> picked;
      try {
        Runtime runtime(console, relaying);
        picked = PickedLines(runtime, selection, nullptr);
      } catch (...) {
        relay.Stop();
        throw;  // the future waits for the thread
      }
      relay.End();
      DirectoryIndex built = index.get();
      if (!relaying.Broken()) return {std::move(picked), std::move(built)};
    }
  }
  Runtime runtime(console, files);
  DirectoryIndex::Builder builder = BuilderOf(indexed);
  std::vector<PickedCity> picked = PickedLines(runtime, selection, &builder);
  return {std::move(picked), std::move(builder).Finish()};
}

// The area codes whose answers the cities picked need, as far as they can be told
// before the file is read: that of --area; nullopt for all of them.
std::optional<ThreeCharacterCodeSet> AreaCodesNeeded(const CitySelection& selection) {
  if (selection.by != CitySelection::By::kAreaCode) return std::nullopt;
  ThreeCharacterCodeSet codes;
  const int code = CodeNumberOf(selection.text);
  if (code >= 0) codes.set(static_cast<std::size_t>(code));
  return codes;
}

}  // namespace

std::uint64_t AnswerCities(FileOpener& files, const CitySelection& selection, AnswerSink& sink,
                           CityPassPlan plan) {
  const PickedCities read =
      PickCities(files, selection, AreaCodesNeeded(selection), plan.index_alongside);
  const std::vector<PickedCity>& picked = read.picked;
  const DirectoryIndex& index = read.index;

  std::vector<std::string_view> exchanges;
  std::vector<PairAnswer> elsewhere;
  for (const PickedCity& city : picked) {
    exchanges.clear();
    elsewhere.clear();
    for (const std::array<char, 3>& exchange : city.exchanges) {
      const std::string_view text(exchange.data(), exchange.size());
      exchanges.push_back(text);
      // Most are answered by this city line: their names need not be looked up.
      const std::optional<std::uint32_t> line = index.FindLine(city.area_code, text);
      if (line && *line >= city.line && *line < city.end_line) continue;
      elsewhere.push_back(index.Find(city.area_code, text));
    }
    CityRecord record;
    record.name = city.name;
    if (city.has_area) record.area_code = city.area_code;
    record.area_entry = city.area_entry;
    record.line = city.line;
    record.exchanges = exchanges;
    record.answered_elsewhere = elsewhere;
    sink.City(record);
  }
  return picked.size();
}

}  // namespace voradial
