// The bytes a printer writes for a found answer's city, area entry and line, kept once
// for the many numbers that get the same answer: a call log asks for a few thousand
// answers again and again, and their fields, escaped for the form, are the same each
// time. A printer writes an answer's fields the first time, keeps the bytes it wrote,
// and copies them after. An answer is known by its line and the bytes of its city and
// area entry, which are kept beside what was written for them, so the fragments hold
// whatever index the answers come from. Bounded: kSlots slots, each of the last answer
// kept there, of at most kLongestNames bytes of names and kLongest bytes written; a
// longer one is written every time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "directory/pair_answer.hpp"

namespace voradial {

class AnswerFragments {
 public:
  static constexpr int kSlotBits = 14;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  static constexpr std::size_t kLongestNames = 40;
  static constexpr std::size_t kLongest = 88;

  struct Slot {
    std::uint32_t line = 0;
    std::uint8_t city_size = 0;
    std::uint8_t area_entry_size = 0;
    std::uint8_t length = 0;                // of the bytes written; 0 for none kept
    std::array<char, kLongestNames> names;  // the city, then the area entry
    std::array<char, kLongest> bytes;

    bool Holds(const PairAnswer& answer) const {
      return length != 0 && line == answer.line && city_size == answer.city.size() &&
             area_entry_size == answer.area_entry.size() &&
             std::string_view(names.data(), city_size) == answer.city &&
             std::string_view(names.data() + city_size, area_entry_size) == answer.area_entry;
    }
    std::string_view Bytes() const { return {bytes.data(), length}; }
    // Keeps the bytes written for the answer, unless they or its names are too long to.
    void Keep(const PairAnswer& answer, std::string_view written) {
      length = 0;
      if (written.empty() || written.size() > kLongest ||
          answer.city.size() + answer.area_entry.size() > kLongestNames) {
        return;
      }
      line = answer.line;
      city_size = static_cast<std::uint8_t>(answer.city.size());
      area_entry_size = static_cast<std::uint8_t>(answer.area_entry.size());
      // An empty name may have no bytes at all: copied as a view, not by memcpy.
      answer.city.copy(names.data(), city_size);
      answer.area_entry.copy(names.data() + city_size, area_entry_size);
      std::memcpy(bytes.data(), written.data(), written.size());
      length = static_cast<std::uint8_t>(written.size());
    }
  };

  // The slot where the answer is kept, if it is.
  Slot& SlotOf(const PairAnswer& answer) {
    if (!slots_) slots_ = std::make_unique<Slot[]>(kSlots);
    return slots_[SlotNumber(answer)];
  }
  // Fetches the slot of an answer about to be written, ahead of it (the slots are far
  // apart in memory).
  void FetchAhead(const PairAnswer& answer) {
    if (!slots_) slots_ = std::make_unique<Slot[]>(kSlots);
    const char* slot = reinterpret_cast<const char*>(&slots_[SlotNumber(answer)]);
    __builtin_prefetch(slot);
    __builtin_prefetch(slot + sizeof(Slot) - 1);
  }

 private:
  static std::size_t SlotNumber(const PairAnswer& answer) {
    return (answer.line * 0x9E3779B1u) >> (32 - kSlotBits);
  }

  std::unique_ptr<Slot[]> slots_;  // set aside at the first answer
};

}  // namespace voradial
