// The notice shown instead of the screen on a terminal too small for it.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal_caps.hpp"
#include "runtime/text.hpp"

namespace voradial {

// The smallest terminal the screen is shown on: 80 columns and 24 rows. On 24 rows only
// row 25 is out of view.
inline constexpr int kLeastColumns = 80;
inline constexpr int kLeastRows = 24;

bool LargeEnough(int rows, int columns);

// The notice's lines for a terminal of the size: what it is, the size needed, the size
// there is.
std::vector<std::string> SizeNoticeLines(int rows, int columns);

// What shows the notice on that terminal: its own colours, blanked, no cursor, each line
// centred, the lines in the middle; whatever does not fit is left out.
Text SizeNotice(const TerminalCaps& caps, int rows, int columns);

}  // namespace voradial
