/*
 * Builds the picture as one string in the order SVG paints it: black ground, coloured backgrounds,
 * glyphs, then the cursor, so later parts lie over earlier ones. The session is only read, at
 * positions counted from 1, which the cell size constants turn into pixels counted from 0. Each
 * row is cut into runs of one colour, once for backgrounds and again for glyphs, so a run needs
 * one element instead of one per cell.
 */
#include "screen_svg.hpp"

#include <array>

#include "platform/utf8_encoding.hpp"

namespace voradial::harness {

namespace {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 18;
constexpr int kBaseline = 14;  // from the top of a cell

// The PC colours 0 to 15.
constexpr std::array<const char*, 16> kPalette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

// Numbers outside 0 to 15, such as kDefaultColor and kOtherColor, fall back to light grey or
// black. The result is an element of kPalette in every case, and ScreenSvg relies on that: it
// compares colours by pointer, not by text.
const char* ColourOf(int pc_colour, bool foreground) {
  if (pc_colour >= 0 && pc_colour < 16) return kPalette[static_cast<std::size_t>(pc_colour)];
  return foreground ? kPalette[7] : kPalette[0];
}

// Quotes stay as they are because the text lands between tags, not inside an attribute. Codes
// below 0x20 become blanks, since XML 1.0 forbids most of them and a single one would make the
// picture unparsable.
void AppendEscaped(std::string& out, char32_t c) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    default:
      AppendUtf8(out, c < 0x20 ? U' ' : c);
  }
}

std::string Number(int n) { return std::to_string(n); }

}  // namespace

std::string ScreenSvg(const TerminalSession& session) {
  const int rows = session.Rows();
  const int columns = session.Columns();
  const int width = columns * kCellWidth;
  const int height = rows * kCellHeight;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) +
                    "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " +
                    Number(height) + "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#000000\"/>\n";
  // Backgrounds: one rectangle per run of cells of one colour.
  for (int row = 1; row <= rows; ++row) {
    int column = 1;
    while (column <= columns) {
      const char* colour = ColourOf(session.BackgroundAt(row, column), false);
      int end = column;
      while (end + 1 <= columns && ColourOf(session.BackgroundAt(row, end + 1), false) == colour)
        ++end;
      // The ground already covers black runs. Columns 3 to 5 of row 2 in another colour give x 18,
      // y 18 and width 27.
      if (colour != kPalette[0]) {
        svg += "<rect x=\"" + Number((column - 1) * kCellWidth) + "\" y=\"" +
               Number((row - 1) * kCellHeight) + "\" width=\"" +
               Number((end - column + 1) * kCellWidth) + "\" height=\"" + Number(kCellHeight) +
               "\" fill=\"" + colour + "\"/>\n";
      }
      column = end + 1;
    }
  }
  // Glyphs: one text per run of one colour, stretched to its cells so that every glyph
  // stands in its own column whatever the font.
  svg +=
      "<g font-family=\"DejaVu Sans Mono, Consolas, monospace\" font-size=\"15\" "
      "xml:space=\"preserve\">\n";
  for (int row = 1; row <= rows; ++row) {
    int column = 1;
    while (column <= columns) {
      const CellView first = session.CellAt(row, column);
      const char* colour = ColourOf(first.foreground, true);
      int end = column;
      while (end + 1 <= columns &&
             ColourOf(session.CellAt(row, end + 1).foreground, true) == colour)
        ++end;
      // Blanks at either end of the run draw nothing.
      int from = column;
      int to = end;
      while (from <= to && session.CellAt(row, from).code_point == U' ') ++from;
      while (to >= from && session.CellAt(row, to).code_point == U' ') --to;
      // In a run of nothing but blanks, from has passed to and no text is written. Blanks inside a
      // run stay and count towards textLength.
      if (from <= to) {
        std::string text;
        for (int c = from; c <= to; ++c) AppendEscaped(text, session.CellAt(row, c).code_point);
        svg += "<text x=\"" + Number((from - 1) * kCellWidth) + "\" y=\"" +
               Number((row - 1) * kCellHeight + kBaseline) + "\" fill=\"" + colour +
               "\" textLength=\"" + Number((to - from + 1) * kCellWidth) +
               "\" lengthAdjust=\"spacingAndGlyphs\">" + text + "</text>\n";
      }
      column = end + 1;
    }
  }
  svg += "</g>\n";
  if (session.CursorVisible()) {
    const int row = session.CursorRow();
    const int column = session.CursorColumn();
    // The cursor is a bar two pixels high whatever its shape: in row 1 it starts at y 15, just
    // below the baseline at 14.
    svg += "<rect x=\"" + Number((column - 1) * kCellWidth) + "\" y=\"" +
           Number(row * kCellHeight - 3) + "\" width=\"" + Number(kCellWidth) +
           "\" height=\"2\" fill=\"" + ColourOf(session.ForegroundAt(row, column), true) + "\"/>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace voradial::harness
