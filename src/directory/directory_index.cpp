#include "directory/directory_index.hpp"

#include <algorithm>
#include <cstring>

#include "directory/directory_line.hpp"

namespace voradial {

namespace {

// The names are copied into blocks of this size, or of the name's own size when longer.
constexpr std::size_t kNameBlockSize = 16 * 1024;

// The number of the code of three code characters of these ranks.
constexpr int ExchangeNumber(int first, int second, int third) {
  return (first * kCodeCharacterCount + second) * kCodeCharacterCount + third;
}

}  // namespace

// What the builder knows at the line it is at.
struct DirectoryIndex::Builder::State {
  // What one area code's table has been given so far.
  struct Area {
    std::string entry;        // the entry text of its last keyed line
    std::uint32_t name = 0;   // entry's number in the index's names, once an answer reports it
    bool named = false;       // whether `name` holds entry
    bool matching = false;    // whether the search for this code looks at the lines now
  };

  DirectoryIndex index;
  std::uint32_t line_number = 1;  // of the next line
  std::string city;               // the entry text of the last city line
  std::uint32_t city_name = 0;    // its number in the names, once an answer reports it
  bool city_named = true;         // before any city line: the empty name, number 0
  std::vector<Area> areas;        // by table number
  std::vector<std::int32_t> matching_tables;  // the tables whose search looks at the lines
  char* free_name_bytes = nullptr;
  std::size_t free_name_length = 0;

  // The number of the name, copied into the index's blocks.
  std::uint32_t AddName(std::string_view name) {
    if (name.size() > free_name_length) {
      const std::size_t size = std::max(kNameBlockSize, name.size());
      index.name_blocks_.push_back(std::make_unique<char[]>(size));
      free_name_bytes = index.name_blocks_.back().get();
      free_name_length = size;
    }
    if (!name.empty()) std::memcpy(free_name_bytes, name.data(), name.size());
    index.names_.emplace_back(free_name_bytes, name.size());
    free_name_bytes += name.size();
    free_name_length -= name.size();
    return static_cast<std::uint32_t>(index.names_.size() - 1);
  }

  // The table of the area code's number, made empty when the code is new.
  std::int32_t TableOf(int area) {
    std::int32_t& table = index.table_of_area_[area];
    if (table < 0) {
      table = static_cast<std::int32_t>(areas.size());
      areas.emplace_back();
      index.answer_of_pair_.resize(index.answer_of_pair_.size() + kThreeCharacterCodes, kNoAnswer);
    }
    return table;
  }

  // The line is keyed with the table's area code: its entry becomes the area entry, and
  // the search for the code looks at the lines from here on.
  void KeyedLine(std::int32_t table, std::string_view line) {
    Area& area = areas[table];
    area.entry.assign(EntryTextView(line));
    area.named = false;
    if (!area.matching) {
      area.matching = true;
      matching_tables.push_back(table);
    }
  }

  // An area-code line: the searches of every other code stop looking.
  void StopAllBut(std::int32_t table) {
    for (const std::int32_t other : matching_tables) {
      if (other != table) areas[other].matching = false;
    }
    matching_tables.clear();
    if (table >= 0 && areas[table].matching) matching_tables.push_back(table);
  }

  // The answer of the line at hand for the table's area code and the exchange.
  void Answer(std::int32_t table, int exchange) {
    if (!city_named) {
      city_name = AddName(city);
      city_named = true;
    }
    Area& area = areas[table];
    if (!area.named) {
      area.name = AddName(area.entry);
      area.named = true;
    }
    const auto answer = static_cast<std::uint32_t>(index.answers_.size());
    index.answer_of_pair_[Slot(table, exchange)] = answer;
    index.answers_.push_back({city_name, area.name, line_number});
  }

  // Looks for every exchange in the line on behalf of the tables that look at it: each
  // run of three code characters is one, and the first line that holds it answers it.
  void SearchLine(std::string_view line) {
    if (line.size() < kCodeLength) return;
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t length = line.size();
    int first = kCodeCharacterRank[bytes[0]];
    int second = kCodeCharacterRank[bytes[1]];
    if (matching_tables.size() == 1) {
      const std::int32_t table = matching_tables.front();
      const std::uint32_t* answers = index.answer_of_pair_.data() + Slot(table, 0);
      for (std::size_t at = 2; at < length; ++at) {
        const int third = kCodeCharacterRank[bytes[at]];
        if ((first | second | third) >= 0) {
          const int exchange = ExchangeNumber(first, second, third);
          if (answers[exchange] == kNoAnswer) Answer(table, exchange);
        }
        first = second;
        second = third;
      }
      return;
    }
    for (std::size_t at = 2; at < length; ++at) {
      const int third = kCodeCharacterRank[bytes[at]];
      if ((first | second | third) >= 0) {
        const int exchange = ExchangeNumber(first, second, third);
        for (const std::int32_t table : matching_tables) {
          if (index.answer_of_pair_[Slot(table, exchange)] == kNoAnswer) Answer(table, exchange);
        }
      }
      first = second;
      second = third;
    }
  }
};

DirectoryIndex::Builder::Builder() : state_(std::make_unique<State>()) {}
DirectoryIndex::Builder::~Builder() = default;
DirectoryIndex::Builder::Builder(Builder&&) noexcept = default;
DirectoryIndex::Builder& DirectoryIndex::Builder::operator=(Builder&&) noexcept = default;

void DirectoryIndex::Builder::TakeLine(std::string_view line) {
  State& state = *state_;
  const LineKind kind = KindOf(line);
  if (kind == LineKind::kCity) {
    state.city.assign(EntryTextView(line));
    state.city_named = false;
  }
  const int area = CodeNumberOf(KeyOf(line));
  const std::int32_t table = area >= 0 ? state.TableOf(area) : -1;
  if (kind == LineKind::kAreaCode) {
    // A heading: it starts its own code's matching and stops every other, and is never
    // itself searched for an exchange.
    state.StopAllBut(table);
    if (table >= 0) state.KeyedLine(table, line);
  } else {
    if (table >= 0) state.KeyedLine(table, line);
    if (!state.matching_tables.empty()) state.SearchLine(line);
  }
  state.line_number += 1 + static_cast<std::uint32_t>(LineEndsWithin(line));
}

DirectoryIndex DirectoryIndex::Builder::Finish() && {
  DirectoryIndex index = std::move(state_->index);
  state_.reset();
  return index;
}

DirectoryIndex::DirectoryIndex() : names_{std::string_view()} { table_of_area_.fill(-1); }
DirectoryIndex::~DirectoryIndex() = default;
DirectoryIndex::DirectoryIndex(DirectoryIndex&&) noexcept = default;
DirectoryIndex& DirectoryIndex::operator=(DirectoryIndex&&) noexcept = default;

}  // namespace voradial
