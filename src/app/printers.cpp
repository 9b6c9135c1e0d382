/*
 * Maps an output form to a new printer that the caller owns, passing each only the arguments it
 * uses.
 */
#include "app/printers.hpp"

#include "app/csv_printer.hpp"
#include "app/json_lines_printer.hpp"
#include "app/plain_text_printer.hpp"
#include "app/tab_separated_printer.hpp"

namespace voradial {

std::unique_ptr<AnswerSink> MakePrinter(OutputForm form, OutputBlocks& out, OutputBlocks& notes,
                                        const PrinterGlyphs& glyphs, bool header) {
  switch (form) {
    case OutputForm::kTabSeparated:
      return std::make_unique<TabSeparatedPrinter>(out, glyphs.utf8, header);
    case OutputForm::kCsv:
      return std::make_unique<CsvPrinter>(out, glyphs.utf8, header);
    case OutputForm::kJsonLines:
      return std::make_unique<JsonLinesPrinter>(out, glyphs.utf8);
    // Leaves the switch for the return below, so the function returns a printer on every path, and
    // notes reach this printer alone.
    case OutputForm::kPlainText:
      break;
  }
  return std::make_unique<PlainTextPrinter>(out, notes, glyphs.shown);
}

}  // namespace voradial
