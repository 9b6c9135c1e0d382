// Line ends as a text editor counts them, beside the line reader's own: a line feed, a
// carriage return and line feed, or a lone carriage return each end a line.
#pragma once

#include <cstddef>
#include <string_view>

namespace voradial {

// How many such line ends lie inside a line as the line reader delivers it (a line feed
// alone is data to the reader, and so is a carriage return right after one). The line
// after it starts at this line's number plus 1 plus these, so that line numbers are
// those an editor shows, for a line read from a file without NULs (the reader drops
// them: one between a carriage return and a line feed parts two line ends of the file,
// which the line reader counts from the file's bytes).
std::size_t LineEndsWithin(std::string_view line);

}  // namespace voradial
