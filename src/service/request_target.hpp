// A request's target in origin form, /path?query: the path and the query's parameters,
// percent-decoded (and '+' as a blank in the query), as a browser's form sends them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voradial {

struct RequestTarget {
  std::string path;
  std::vector<std::pair<std::string, std::string>> parameters;

  // The first value given for the name, or nothing.
  const std::string* Parameter(std::string_view name) const {
    for (const auto& [key, value] : parameters) {
      if (key == name) return &value;
    }
    return nullptr;
  }
};

// Nothing for a target that is not in origin form (it must start with '/') or holds a
// '%' without two hexadecimal digits after it.
std::optional<RequestTarget> ParseRequestTarget(std::string_view target);

}  // namespace voradial
