#include "app/printers.hpp"

#include "app/json_lines_printer.hpp"
#include "app/plain_text_printer.hpp"

namespace voradial {

std::unique_ptr<AnswerSink> MakePrinter(OutputForm form, OutputBlocks& out, OutputBlocks& notes,
                                        const PrinterGlyphs& glyphs) {
  switch (form) {
    case OutputForm::kJsonLines:
      return std::make_unique<JsonLinesPrinter>(out, glyphs.utf8);
    case OutputForm::kPlainText:
      break;
  }
  return std::make_unique<PlainTextPrinter>(out, notes, glyphs.shown);
}

}  // namespace voradial
