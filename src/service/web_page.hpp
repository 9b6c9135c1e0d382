// The look-up page at /, with its script and style sheet: served from the program's own
// memory, nothing from outside. Every text from the directory is put in as text.
#pragma once

#include <string_view>

namespace voradial {

struct PageResource {
  std::string_view path;
  std::string_view content_type;
  std::string_view body;
};

inline constexpr std::string_view kPageSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; "
    "img-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";

const PageResource& PageHtml();
const PageResource& PageScript();
const PageResource& PageStyle();

}  // namespace voradial
