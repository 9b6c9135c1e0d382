// A table of terminal sequences of one kind, one for each number from 0 to Size - 1 (a
// row, a column, a count of cells), each worked out the first time it is asked for: a
// program that moves the cursor to a handful of places pays for just those, and a table
// never asked for takes no memory.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <memory>

#include "runtime/text.hpp"

namespace voradial {

template <std::size_t Size>
class SequenceTable {
 public:
  SequenceTable() = default;
  // A copy works its sequences out afresh: they follow from the terminal's description,
  // which the owner copies along.
  SequenceTable(const SequenceTable&) {}
  SequenceTable& operator=(const SequenceTable&) {
    entries_.reset();
    return *this;
  }
  SequenceTable(SequenceTable&&) noexcept = default;
  SequenceTable& operator=(SequenceTable&&) noexcept = default;

  // The sequence of number n, made by make() the first time.
  template <typename Make>
  const Text& Get(std::size_t n, const Make& make) const {
    if (!entries_) entries_ = std::make_unique<Entries>();
    if (!entries_->made[n]) {
      entries_->texts[n] = make();
      entries_->made[n] = true;
    }
    return entries_->texts[n];
  }

 private:
  struct Entries {
    std::array<Text, Size> texts;
    std::bitset<Size> made;
  };
  mutable std::unique_ptr<Entries> entries_;
};

}  // namespace voradial
