// Every answer the exchange search gives for a directory, gathered in one pass over its
// lines: for each area code of at most three code characters met as a key, and each
// exchange of three code characters, the line that the search stops on and what it
// reports there.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "directory/code_characters.hpp"
#include "directory/pair_answer.hpp"
#include "runtime/byte_kernels.hpp"

namespace voradial {

// The answers of the search (ExchangeSearchPass) over one directory, from its first line
// and with an empty city name to begin with, for every exchange of three code
// characters, the area code of three or fewer (a line shorter than four characters has a
// shorter key, which the search takes for an area code typed as short). The rules are
// the search's: matching for a code starts at any line keyed with it and stops at the
// next area-code line of another code; an area-code line is never itself searched for
// the exchange, every other line is, whole; the first match wins. Shorter exchanges, and
// the empty exchange, are not indexed.
//
// Memory grows with the area codes met and the answers found, not with the file: the
// index keeps a copy of each city name and area entry that some answer reports.
class DirectoryIndex {
 public:
  // Takes the directory's lines in order, as the line reader delivers them.
  class Builder {
   public:
    // Indexes every area code met.
    Builder();
    // Indexes only the area codes of the set: lines keyed with another code are passed
    // over, but its area-code lines still stop the matching of every other code, so the
    // answers kept are exactly those of the full index under the codes of the set.
    explicit Builder(const AreaCodeSet& indexed);
    ~Builder();
    Builder(Builder&&) noexcept;
    Builder& operator=(Builder&&) noexcept;

    // Takes the next line; the view need only be valid during the call. The lines are
    // numbered from their text as a text editor numbers them (LineEndsWithin), from 1:
    // as the line reader numbers those of a file without NULs.
    void TakeLine(std::string_view line);
    // The same with the line's number given, as the line reader counts it
    // (LineReader::LineNumber); a builder takes its lines one way or the other.
    void TakeLine(std::string_view line, std::uint32_t line_number);
    // The index of the lines taken.
    DirectoryIndex Finish() &&;

    // From now on, the answers found are kept at hand for FindSoFar, in memory of about
    // nine kilobytes for each area code met.
    void KeepAnswersAtHand();
    // The answer found so far for the pair, as Find of the finished index gives it once
    // the line that answers it has been taken: a later line never changes an answer. The
    // views stay valid while the builder and the index it gives live. Only for a builder
    // that keeps its answers at hand from its first line.
    PairAnswer FindSoFar(std::string_view area_code, std::string_view exchange) const;

   private:
    struct State;
    std::unique_ptr<State> state_;
  };

  // An index of no lines: nothing is found.
  DirectoryIndex();
  ~DirectoryIndex();
  DirectoryIndex(DirectoryIndex&&) noexcept;
  DirectoryIndex& operator=(DirectoryIndex&&) noexcept;

  // The search's answer for the pair (its views of the codes are the arguments), not
  // found when it does not find the exchange under the area code. Exchanges that are not
  // three code characters are never found here (the search itself has to answer an empty
  // or shorter exchange).
  PairAnswer Find(std::string_view area_code, std::string_view exchange) const {
    const std::int64_t answer = AnswerNumberOf(area_code, exchange);
    if (answer < 0) return NotFound(area_code, exchange);
    return AnswerAt(static_cast<std::uint32_t>(answer), area_code, exchange);
  }
  // The matching line of Find's answer alone, without looking up its names.
  std::optional<std::uint32_t> FindLine(std::string_view area_code,
                                        std::string_view exchange) const {
    const std::int64_t answer = AnswerNumberOf(area_code, exchange);
    if (answer < 0) return std::nullopt;
    return answers_[static_cast<std::size_t>(answer)].line;
  }

  // Calls visit(area_code, exchange, const PairAnswer&) for every pair found, in the
  // order of the area code's number (AreaCodeNumberOf: those of three code characters in
  // byte order, then the shorter ones), then in byte order of the exchange.
  template <typename Visit>
  void ForEachAnswer(Visit&& visit) const {
    for (int area = 0; area < kAreaCodes; ++area) {
      const std::int32_t table = table_of_area_[area];
      if (table < 0) continue;
      const AreaCodeText area_text = AreaCodeTextOf(area);
      std::uint32_t answer = answers_before_[WordOf(table, 0)];
      for (std::size_t word = 0; word < kWordsPerTable; ++word) {
        for (std::uint64_t bits = found_[WordOf(table, 0) + word]; bits != 0; bits &= bits - 1) {
          const int exchange = static_cast<int>(word * 64) + std::countr_zero(bits);
          const std::array<char, kCodeLength> exchange_text = CodeTextOf(exchange);
          const std::string_view area_view = area_text.View();
          const std::string_view exchange_view(exchange_text.data(), kCodeLength);
          visit(area_view, exchange_view, AnswerAt(answer++, area_view, exchange_view));
        }
      }
    }
  }

  // How many pairs are found.
  std::size_t AnswerCount() const { return answers_.size(); }
  // How many area codes of three code characters were met as a key (and indexed); the
  // shorter ones are not counted.
  std::size_t AreaCodeCount() const {
    std::size_t count = 0;
    for (int area = 0; area < kThreeCharacterCodes; ++area) count += table_of_area_[area] >= 0;
    return count;
  }
  // The bytes the index holds, names included.
  std::size_t MemoryBytes() const;

 private:
  // One answer, its names by their places and lengths (NameAt): a look-up reads no byte
  // of a name, which lies far from the answer in memory.
  struct StoredAnswer {
    std::uint32_t city;
    std::uint32_t area_entry;
    std::uint32_t line;
    std::uint8_t city_length;
    std::uint8_t area_entry_length;
    bool plain_names;  // PairAnswer::plain_names
  };

  // Each area code met has a table of one bit for each exchange: whether it is found.
  static constexpr std::size_t kWordsPerTable = (kThreeCharacterCodes + 63) / 64;
  static std::size_t WordOf(std::int32_t table, int exchange) {
    return static_cast<std::size_t>(table) * kWordsPerTable + static_cast<unsigned>(exchange) / 64;
  }
  static std::uint64_t BitOf(int exchange) {
    return std::uint64_t{1} << (static_cast<unsigned>(exchange) % 64);
  }

  // The number of the answer for the pair in answers_, or -1 when it is not found.
  std::int64_t AnswerNumberOf(std::string_view area_code, std::string_view exchange) const {
    const int area = AreaCodeNumberOf(area_code);
    const int exchange_number = CodeNumberOf(exchange);
    if (area < 0 || exchange_number < 0) return -1;
    const std::int32_t table = table_of_area_[area];
    if (table < 0) return -1;
    const std::size_t word = WordOf(table, exchange_number);
    const std::uint64_t bit = BitOf(exchange_number);
    if ((found_[word] & bit) == 0) return -1;
    return answers_before_[word] + CountBits(found_[word] & (bit - 1));
  }

  PairAnswer AnswerAt(std::uint32_t answer, std::string_view area_code,
                      std::string_view exchange) const {
    const StoredAnswer& stored = answers_[answer];
    return {area_code,
            exchange,
            true,
            NameAt(stored.city, stored.city_length),
            NameAt(stored.area_entry, stored.area_entry_length),
            stored.line,
            stored.plain_names};
  }

  // For each area code number (AreaCodeNumberOf), the number of its table, or -1 when the
  // area code was never met as a key.
  std::array<std::int32_t, kAreaCodes> table_of_area_;
  // The tables' bits, kWordsPerTable words each, and for each word the number of answers
  // found before it: the answers lie in the order of table and exchange, so that the
  // answer of a found bit is its rank.
  std::vector<std::uint64_t> found_;
  std::vector<std::uint32_t> answers_before_;
  std::vector<StoredAnswer> answers_;
  // The names the answers report, their bytes one after another in blocks of
  // kNameBlockSize bytes that never move. A name is known by its place (its block's
  // number times kNameBlockSize plus its offset in the block) and its length. Place 0 is
  // "" and lies in no block.
  static constexpr std::size_t kNameBlockSize = 16 * 1024;
  std::string_view NameAt(std::uint32_t place, std::size_t length) const {
    if (place == 0) return {};
    return {name_blocks_[place / kNameBlockSize].get() + place % kNameBlockSize, length};
  }
  std::vector<std::unique_ptr<char[]>> name_blocks_;
};

}  // namespace voradial
