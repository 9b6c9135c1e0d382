// The number reader of the number entry: one typed line becomes a single-precision
// number or a refusal.
#pragma once

#include "runtime/text.hpp"

namespace voradial {

// What the number reader made of a line. value is meaningful only for kNumber.
struct ParsedNumber {
  enum class Outcome {
    kNumber,        // the line holds one valid number
    kRedo,          // refused without an error number ("Redo from start" alone)
    kOverflow,      // refused with error 6, the value is too large for single precision
    kTypeMismatch,  // refused with error 13, the type mark does not fit the number
  };
  Outcome outcome;
  float value;
};

// Reads one number from line: blanks, a decimal number (blanks allowed inside) or a
// radix number (&H hexadecimal, &O or & octal), an optional type mark ! # % & @, and
// trailing blanks. The refusals are found in reading order: a value too large while
// the number is read, then a type mark that does not fit, then anything left over.
// Radix digits worth 2^32 or more, and a "-" before digits worth more than 2^31, are
// refused as Overflow. An "@" behind a radix number is accepted (a whole 32-bit value
// always fits its range).
ParsedNumber ParseNumber(const Text& line);

}  // namespace voradial
