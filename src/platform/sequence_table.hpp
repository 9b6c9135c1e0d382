// A table of terminal sequences of one kind, one for each number from 0 to Size - 1 (a
// row, a column, a count of cells), each worked out the first time it is asked for: a
// program that moves the cursor to a handful of places pays for just those.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>

#include "runtime/text.hpp"

namespace voradial {

template <std::size_t Size>
class SequenceTable {
 public:
  // The sequence of number n, made by make(n) the first time.
  template <typename Make>
  const Text& Get(std::size_t n, const Make& make) const {
    if (!made_[n]) {
      texts_[n] = make(n);
      made_[n] = true;
    }
    return texts_[n];
  }

 private:
  mutable std::array<Text, Size> texts_;
  mutable std::bitset<Size> made_;
};

}  // namespace voradial
