// A picture of the terminal's screen as SVG: every cell's glyph in its colours, the
// cursor where it shows. For the pictures of the screens in the documentation.
#pragma once

#include <string>

#include "terminal_harness.hpp"

namespace voradial::harness {

// The whole screen of the session, drawn in the standard PC colours; a cell in the
// terminal's default colours shows light grey on black.
std::string ScreenSvg(const TerminalSession& session);

}  // namespace voradial::harness
