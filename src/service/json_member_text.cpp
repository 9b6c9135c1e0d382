#include "service/json_member_text.hpp"

#include "app/json_text.hpp"
#include "app/output_blocks.hpp"

namespace voradial {

void AppendJsonText(std::string& out, std::string_view text) {
  OutputBlocks blocks(256, [&out](std::string_view block) { out.append(block); });
  AddJsonString(blocks, text);
  blocks.Flush();
}

}  // namespace voradial
