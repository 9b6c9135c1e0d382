#include "directory/directory_index.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "directory/directory_line.hpp"
#include "runtime/byte_kernels.hpp"
#include "runtime/line_ends.hpp"

namespace voradial {

namespace {

// A word of eight bytes: how many places a run of three bytes can start at in it.
[[maybe_unused]] constexpr std::size_t kRunStartsPerWord = 8 - kCodeLength + 1;

// The top bit of every byte of the word that is a code character, by the bytes they
// span: from the smallest to the largest, but for the one byte between them that is
// none ("," to "9" without "/"). Each test works on seven-bit values with the top bit
// set, so that no byte borrows from the next.
constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kTopBits = 0x80 * kEveryByte;
constexpr std::uint64_t kFirstCode = kEveryByte * static_cast<unsigned char>(',');
constexpr std::uint64_t kLastCode = kEveryByte * static_cast<unsigned char>('9');
constexpr std::uint64_t kGapCode = kEveryByte * static_cast<unsigned char>('/');

constexpr std::uint64_t CodeCharacterMarks(std::uint64_t word) {
  const std::uint64_t low = word & ~kTopBits;
  const std::uint64_t at_least_first = ((low | kTopBits) - kFirstCode) & kTopBits;
  const std::uint64_t at_most_last = ((kLastCode | kTopBits) - low) & kTopBits;
  const std::uint64_t not_gap = (((low ^ kGapCode) | kTopBits) - kEveryByte) & kTopBits;
  return at_least_first & at_most_last & not_gap & ~word;
}

// The marks are those of the code characters, for every byte in every place of a word.
constexpr bool MarksAreTheCodeCharacters() {
  for (int byte = 0; byte < 256; ++byte) {
    for (int place = 0; place < 8; ++place) {
      const std::uint64_t word = (std::uint64_t{static_cast<unsigned>(byte)} << (8 * place)) |
                                 (place == 0 ? 0 : 0x2F2F2F2F2F2F2F2Fu >> (64 - 8 * place));
      const bool marked = (CodeCharacterMarks(word) >> (8 * place + 7) & 1) != 0;
      if (marked != (kCodeCharacterRank[byte] >= 0)) return false;
    }
  }
  return true;
}
static_assert(MarksAreTheCodeCharacters());

// The number of the code of three code characters of these ranks.
constexpr int ExchangeNumber(int first, int second, int third) {
  return (first * kCodeCharacterCount + second) * kCodeCharacterCount + third;
}

// For each byte, its part of the number of a code of three code characters
// (ExchangeNumber) as the first character, and as the second; nothing for other bytes.
constexpr std::array<std::int16_t, 256> RankTimes(int place_value) {
  std::array<std::int16_t, 256> part{};
  for (int byte = 0; byte < 256; ++byte) {
    if (kCodeCharacterRank[byte] >= 0) {
      part[byte] = static_cast<std::int16_t>(kCodeCharacterRank[byte] * place_value);
    }
  }
  return part;
}
constexpr std::array<std::int16_t, 256> kFirstOfCode = RankTimes(ExchangeNumber(1, 0, 0));
constexpr std::array<std::int16_t, 256> kSecondOfCode = RankTimes(ExchangeNumber(0, 1, 0));

}  // namespace

// An entry text kept in place: at most kEntryLength bytes, copied without the cost of
// a string's assignment, once for every city line.
class KeptEntry {
 public:
  // In words of eight bytes, the last one overlapping the one before: a copy of unknown
  // length would be a string instruction with a long start.
  void Assign(std::string_view entry) {
    const char* from = entry.data();
    length_ = entry.size();
    if (length_ >= 8) {
      for (std::size_t at = 0; at + 8 < length_; at += 8) std::memcpy(bytes_ + at, from + at, 8);
      std::memcpy(bytes_ + length_ - 8, from + length_ - 8, 8);
    } else {
      for (std::size_t at = 0; at < length_; ++at) bytes_[at] = from[at];
    }
  }
  std::string_view View() const { return {bytes_, length_}; }

 private:
  char bytes_[kEntryLength];
  std::size_t length_ = 0;
};

// What the builder knows at the line it is at.
struct DirectoryIndex::Builder::State {
  // What one area code's table has been given so far.
  struct Area {
    KeptEntry entry;         // the entry text of its last keyed line
    std::uint32_t name = 0;  // entry's place in the index's names, once an answer reports it
    bool named = false;      // whether `name` holds entry
    bool plain = false;      // whether entry is a plain name (IsPlainName), once named
    bool matching = false;   // whether the search for this code looks at the lines now
  };

  // An answer as it is found, before the answers are put in order.
  // Twenty bytes: the table and the exchange in one number.
  struct FoundAnswer {
    std::uint32_t pair;  // table * kThreeCharacterCodes + exchange
    StoredAnswer answer;
  };

  DirectoryIndex index;  // its names and tables; its answers come at Finish
  AreaCodeSet indexed;   // the area codes given tables
  std::vector<FoundAnswer> found;
  std::uint32_t line_number = 0;              // of the line at hand
  std::uint32_t next_line_number = 1;         // of the next line, when the builder counts them
  KeptEntry city;                             // the entry text of the last city line
  std::uint32_t city_name = 0;                // its place in the names, once an answer reports it
  bool city_named = true;                     // before any city line: the empty name, place 0
  bool city_plain = true;                     // whether it is a plain name, once named
  std::vector<Area> areas;                    // by table number
  std::vector<std::int32_t> matching_tables;  // the tables whose search looks at the lines
  char* free_name_bytes = nullptr;
  std::size_t free_name_length = 0;
  // Where answers are kept at hand: for each table and exchange, the number of its answer
  // in `found`.
  bool at_hand = false;
  std::vector<std::uint32_t> found_at;

  // Whether a name is printable ASCII with neither '\\' nor '"' (PairAnswer::plain_names).
  static bool IsPlainName(std::string_view name) { return AllPrintable(name, '\\', '"'); }

  // The place of the name, copied into the index's blocks (DirectoryIndex::NameAt).
  std::uint32_t AddName(std::string_view name) {
    static_assert(kEntryLength <= 255, "a name's length is kept in one byte");
    static_assert(sizeof(FoundAnswer) == 20);
    if (name.empty()) return 0;
    if (name.size() > free_name_length) {
      index.name_blocks_.push_back(std::make_unique_for_overwrite<char[]>(kNameBlockSize));
      free_name_bytes = index.name_blocks_.back().get();
      free_name_length = kNameBlockSize;
      // Place 0 is the empty name's.
      if (index.name_blocks_.size() == 1) ++free_name_bytes, --free_name_length;
    }
    const std::size_t block = index.name_blocks_.size() - 1;
    const auto place = static_cast<std::uint32_t>(
        block * kNameBlockSize +
        static_cast<std::size_t>(free_name_bytes - index.name_blocks_.back().get()));
    std::memcpy(free_name_bytes, name.data(), name.size());
    free_name_bytes += name.size();
    free_name_length -= name.size();
    return place;
  }

  // The table of the area code's number, made empty when the code is new; -1 for a code
  // that is not indexed.
  std::int32_t TableOf(int area) {
    if (!indexed[static_cast<std::size_t>(area)]) return -1;
    std::int32_t& table = index.table_of_area_[area];
    if (table < 0) {
      table = static_cast<std::int32_t>(areas.size());
      areas.emplace_back();
      index.found_.resize(index.found_.size() + kWordsPerTable, 0);
      if (at_hand) found_at.resize(areas.size() * kThreeCharacterCodes);
    }
    return table;
  }

  // The line is keyed with the table's area code: its entry becomes the area entry, and
  // the search for the code looks at the lines from here on.
  void KeyedLine(std::int32_t table, std::string_view line) {
    Area& area = areas[table];
    area.entry.Assign(EntryTextView(line));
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

  // The answer of the line at hand for the table's area code and the exchange. Rare, and
  // kept out of the loops that look for exchanges.
  [[gnu::noinline]] void Answer(std::int32_t table, int exchange) {
    if (!city_named) {
      city_name = AddName(city.View());
      city_plain = IsPlainName(city.View());
      city_named = true;
    }
    Area& area = areas[table];
    if (!area.named) {
      area.name = AddName(area.entry.View());
      area.plain = IsPlainName(area.entry.View());
      area.named = true;
    }
    index.found_[WordOf(table, exchange)] |= BitOf(exchange);
    const auto pair = static_cast<std::uint32_t>(table) * kThreeCharacterCodes +
                      static_cast<std::uint32_t>(exchange);
    if (at_hand) found_at[pair] = static_cast<std::uint32_t>(found.size());
    found.push_back(
        {pair,
         {city_name, area.name, line_number, static_cast<std::uint8_t>(city.View().size()),
          static_cast<std::uint8_t>(area.entry.View().size()), city_plain && area.plain}});
  }

  // Looks for every exchange in the line on behalf of the tables that look at it: each
  // run of three code characters is one, and the first line that holds it answers it.
  void SearchLine(std::string_view line) {
    if (matching_tables.size() == 1) {
      const std::int32_t table = matching_tables.front();
      const std::uint64_t* bits = index.found_.data() + WordOf(table, 0);
      ForEachExchange(line, [this, table, bits](int exchange) {
        if ((bits[static_cast<unsigned>(exchange) / 64] & BitOf(exchange)) == 0) {
          Answer(table, exchange);
        }
      });
      return;
    }
    ForEachExchange(line, [this](int exchange) {
      for (const std::int32_t table : matching_tables) {
        if ((index.found_[WordOf(table, exchange)] & BitOf(exchange)) == 0) {
          Answer(table, exchange);
        }
      }
    });
  }

  // Calls take(exchange number) for every run of three code characters in the line, in
  // order. The line is looked at sixteen bytes at a time (eight without SSE2) for the places
  // where runs start.
  template <typename Take>
  static void ForEachExchange(std::string_view line, const Take& take) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t length = line.size();
#if defined(__SSE2__)
    // Sixty-four bytes at a time, each block with the marks of the next one for the runs
    // that reach into it.
    if (length < kCodeLength) return;
    std::uint64_t marks = MarksOfBlock(bytes, length, 0);
    for (std::size_t block = 0; block < length; block += kBlockLength) {
      const std::uint64_t next =
          block + kBlockLength < length ? MarksOfBlock(bytes, length, block + kBlockLength) : 0;
      const std::uint64_t runs = marks & (marks >> 1 | next << 63) & (marks >> 2 | next << 62);
      TakeRunsOfBlock(bytes + block, runs, take);
      marks = next;
    }
#else
    std::size_t start = 0;
    if (std::endian::native == std::endian::little && length >= sizeof(std::uint64_t)) {
      // Whole words, each with the marks of the next one for the runs that reach into it.
      if (length >= 2 * sizeof(std::uint64_t)) {
        std::uint64_t marks = MarksOfWord(bytes);
        for (; start + 2 * sizeof(std::uint64_t) <= length; start += sizeof(std::uint64_t)) {
          const std::uint64_t next = MarksOfWord(bytes + start + sizeof(std::uint64_t));
          const std::uint64_t second = marks >> 8 | next << 56;
          const std::uint64_t third = marks >> 16 | next << 48;
          TakeRunsOfWord(bytes + start, marks & second & third, take);
          marks = next;
        }
      }
      // Then words that overlap, six places at a time.
      for (; start + sizeof(std::uint64_t) < length; start += kRunStartsPerWord) {
        TakeRunsOfWord(bytes + start, RunStartsOfWord(bytes + start), take);
      }
      // The last eight bytes, without the places already looked at.
      const std::size_t last = length - sizeof(std::uint64_t);
      const std::uint64_t looked_at = (std::uint64_t{1} << (8 * (start - last))) - 1;
      TakeRunsOfWord(bytes + last, RunStartsOfWord(bytes + last) & ~looked_at, take);
      return;
    }
    for (; start + kCodeLength <= length; ++start) {
      if ((kCodeCharacterRank[bytes[start]] | kCodeCharacterRank[bytes[start + 1]] |
           kCodeCharacterRank[bytes[start + 2]]) >= 0) {
        take(ExchangeAt(bytes + start));
      }
    }
#endif
  }

#if defined(__SSE2__)
  static constexpr std::size_t kBlockLength = 64;

  // One bit for each of the 64 bytes from `at` that is a code character, the first byte
  // the lowest bit; bytes past the line's end are none. Nothing past the end is read.
  [[gnu::always_inline]] static std::uint64_t MarksOfBlock(const unsigned char* bytes,
                                                           std::size_t length, std::size_t at) {
    std::uint64_t marks = 0;
    for (std::size_t part = 0; part < kBlockLength / 16; ++part) {
      const std::size_t from = at + 16 * part;
      if (from >= length) break;
      marks |= std::uint64_t{MarksOfPart(bytes, length, from)} << (16 * part);
    }
    return marks;
  }
  // The marks of the (at most) sixteen bytes from `from`: a short last part is read as the
  // line's last sixteen bytes; a line shorter than that is read in pieces.
  [[gnu::always_inline]] static unsigned MarksOfPart(const unsigned char* bytes, std::size_t length,
                                                     std::size_t from) {
    const std::size_t left = length - from;
    if (left >= 16) return MarksOf16(bytes + from);
    if (length >= 16) return MarksOf16(bytes + length - 16) >> (16 - left);
    // A line shorter than sixteen bytes, taken as two pieces that overlap, its first and
    // its last eight or four bytes, held in a register; their marks put back in place.
    if (length >= 8) {
      const unsigned marks = MarksOf16(_mm_set_epi64x(Load8(bytes + length - 8), Load8(bytes)));
      return ((marks & 0xFFu) | (marks >> 8 << (length - 8))) & LowBits(length);
    }
    if (length >= 4) {
      const unsigned marks =
          MarksOf16(_mm_set_epi32(0, 0, Load4(bytes + length - 4), Load4(bytes)));
      return ((marks & 0xFu) | ((marks >> 4 & 0xFu) << (length - 4))) & LowBits(length);
    }
    unsigned word = 0;
    for (std::size_t at = 0; at < length; ++at) word |= unsigned{bytes[at]} << (8 * at);
    return MarksOf16(_mm_cvtsi32_si128(static_cast<int>(word)));
  }
  static unsigned LowBits(std::size_t count) { return (1u << count) - 1; }
  // The eight or four bytes at `at`, as a number of that many bytes.
  static long long Load8(const unsigned char* at) {
    return static_cast<long long>(voradial::Load8(reinterpret_cast<const char*>(at)));
  }
  static int Load4(const unsigned char* at) {
    return static_cast<int>(voradial::Load4(reinterpret_cast<const char*>(at)));
  }
  // The code characters are "," to "9" without "/".
  [[gnu::always_inline]] static unsigned MarksOf16(const unsigned char* at) {
    return MarksOf16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
  }
  [[gnu::always_inline]] static unsigned MarksOf16(__m128i bytes) {
    const __m128i from_first = _mm_sub_epi8(bytes, _mm_set1_epi8(','));
    const __m128i in_span =
        _mm_cmpeq_epi8(_mm_min_epu8(from_first, _mm_set1_epi8('9' - ',')), from_first);
    const __m128i gap = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('/'));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(gap, in_span)));
  }
  template <typename Take>
  [[gnu::always_inline]] static void TakeRunsOfBlock(const unsigned char* at, std::uint64_t runs,
                                                     const Take& take) {
    for (; runs != 0; runs &= runs - 1) {
      take(ExchangeAt(at + static_cast<std::size_t>(std::countr_zero(runs))));
    }
  }
#endif

  // The top bit of each of the first six bytes at `at` where a run of three code
  // characters starts.
  static std::uint64_t RunStartsOfWord(const unsigned char* at) {
    const std::uint64_t marks = MarksOfWord(at);
    return marks & (marks >> 8) & (marks >> 16);
  }
  // The marks of the eight bytes at `at` (CodeCharacterMarks).
  static std::uint64_t MarksOfWord(const unsigned char* at) {
    return CodeCharacterMarks(voradial::Load8(reinterpret_cast<const char*>(at)));
  }
  template <typename Take>
  [[gnu::always_inline]] static void TakeRunsOfWord(const unsigned char* at, std::uint64_t runs,
                                                    const Take& take) {
    for (; runs != 0; runs &= runs - 1) {
      take(ExchangeAt(at + static_cast<std::size_t>(std::countr_zero(runs)) / 8));
    }
  }

  // The number of the exchange of the three code characters at `at`, from the ranks of
  // its characters multiplied in advance by their places.
  static int ExchangeAt(const unsigned char* at) {
    return kFirstOfCode[at[0]] + kSecondOfCode[at[1]] + kCodeCharacterRank[at[2]];
  }
};

DirectoryIndex::Builder::Builder() : Builder(AreaCodeSet().set()) {}
DirectoryIndex::Builder::Builder(const AreaCodeSet& indexed) : state_(std::make_unique<State>()) {
  state_->indexed = indexed;
}
DirectoryIndex::Builder::~Builder() = default;
DirectoryIndex::Builder::Builder(Builder&&) noexcept = default;
DirectoryIndex::Builder& DirectoryIndex::Builder::operator=(Builder&&) noexcept = default;

void DirectoryIndex::Builder::TakeLine(std::string_view line) {
  const std::uint32_t line_number = state_->next_line_number;
  TakeLine(line, line_number);
  state_->next_line_number = line_number + 1 + static_cast<std::uint32_t>(LineEndsWithin(line));
}

void DirectoryIndex::Builder::TakeLine(std::string_view line, std::uint32_t line_number) {
  State& state = *state_;
  state.line_number = line_number;
  const LineKind kind = KindOf(line);
  if (kind == LineKind::kCity) {
    state.city.Assign(EntryTextView(line));
    state.city_named = false;
  }
  const int area = AreaCodeNumberOf(KeyOf(line));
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
}

void DirectoryIndex::Builder::KeepAnswersAtHand() {
  State& state = *state_;
  state.at_hand = true;
  state.found_at.resize(state.areas.size() * kThreeCharacterCodes);
}

PairAnswer DirectoryIndex::Builder::FindSoFar(std::string_view area_code,
                                              std::string_view exchange) const {
  const State& state = *state_;
  const int area = AreaCodeNumberOf(area_code);
  const int exchange_number = CodeNumberOf(exchange);
  if (area < 0 || exchange_number < 0) return NotFound(area_code, exchange);
  const std::int32_t table = state.index.table_of_area_[area];
  if (table < 0) return NotFound(area_code, exchange);
  if ((state.index.found_[WordOf(table, exchange_number)] & BitOf(exchange_number)) == 0) {
    return NotFound(area_code, exchange);
  }
  const auto pair = static_cast<std::uint32_t>(table) * kThreeCharacterCodes +
                    static_cast<std::uint32_t>(exchange_number);
  const StoredAnswer& answer = state.found[state.found_at[pair]].answer;
  return {area_code,
          exchange,
          true,
          state.index.NameAt(answer.city, answer.city_length),
          state.index.NameAt(answer.area_entry, answer.area_entry_length),
          answer.line,
          answer.plain_names};
}

DirectoryIndex DirectoryIndex::Builder::Finish() && {
  DirectoryIndex index = std::move(state_->index);
  // Each answer goes to its rank among the found bits.
  index.answers_before_.resize(index.found_.size());
  std::uint32_t before = 0;
  for (std::size_t word = 0; word < index.found_.size(); ++word) {
    index.answers_before_[word] = before;
    before += static_cast<std::uint32_t>(std::popcount(index.found_[word]));
  }
  index.answers_.resize(before);
  for (const State::FoundAnswer& found : state_->found) {
    const auto table = static_cast<std::int32_t>(found.pair / kThreeCharacterCodes);
    const auto exchange = static_cast<int>(found.pair % kThreeCharacterCodes);
    const std::size_t word = WordOf(table, exchange);
    const std::uint64_t lower = index.found_[word] & (BitOf(exchange) - 1);
    index.answers_[index.answers_before_[word] + std::popcount(lower)] = found.answer;
  }
  state_.reset();
  return index;
}

std::size_t DirectoryIndex::MemoryBytes() const {
  // Names are at most an entry text long, so every block has the same size.
  return sizeof(*this) + found_.capacity() * sizeof(std::uint64_t) +
         answers_before_.capacity() * sizeof(std::uint32_t) +
         answers_.capacity() * sizeof(StoredAnswer) +
         name_blocks_.capacity() * sizeof(std::unique_ptr<char[]>) +
         name_blocks_.size() * kNameBlockSize;
}

DirectoryIndex::DirectoryIndex() { table_of_area_.fill(-1); }
DirectoryIndex::~DirectoryIndex() = default;
DirectoryIndex::DirectoryIndex(DirectoryIndex&&) noexcept = default;
DirectoryIndex& DirectoryIndex::operator=(DirectoryIndex&&) noexcept = default;

}  // namespace voradial
