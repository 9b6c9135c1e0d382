// The printer of each output form: the one place that picks a printer for a form. The
// form picks the printer only, never the pass a question makes.
#pragma once

#include <memory>

#include "app/answer_columns.hpp"
#include "app/answer_sink.hpp"
#include "app/command_line.hpp"
#include "app/glyph_table.hpp"
#include "app/output_blocks.hpp"

namespace voradial {

// The glyphs a printer shows the directory's bytes with.
struct PrinterGlyphs {
  const GlyphTable& shown;  // as the user's terminal shows them (the locale's)
  const GlyphTable& utf8;   // as UTF-8, for the forms that are always UTF-8
};

// The printer of the form, writing its records to out and its notes (the summaries of
// the plain text) to notes, which may be out itself. header: in a table form, whether
// the first row names the columns of the question's table (TableOf).
std::unique_ptr<AnswerSink> MakePrinter(OutputForm form, OutputBlocks& out, OutputBlocks& notes,
                                        const PrinterGlyphs& glyphs, bool header = false);

}  // namespace voradial
