/*
 * Writes a JSON value to the end of a string through a small block buffer, flushed before it
 * returns.
 */
#include "service/json_member_text.hpp"

#include "app/json_text.hpp"
#include "app/output_blocks.hpp"
#include "service/string_destination.hpp"

namespace voradial {

void AppendJsonText(std::string& out, std::string_view text) {
  StringDestination destination(&out);
  OutputBlocks blocks(destination, 256);
  JsonText::AddText(blocks, text);
  blocks.Flush();
}

}  // namespace voradial
