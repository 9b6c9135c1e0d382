/*
 * Turns a source file's name and line into a 16-bit call offset, giving each listed module its own
 * range and any other name the upper half.
 */
#include "runtime/call_site.hpp"

#include <array>
#include <string_view>

namespace voradial {

namespace {

// The application's modules in the order their code lies in the program, each with
// room for 0x800 lines.
struct ModulePlace {
  std::string_view name;
  std::uint16_t base;
};
constexpr std::array<ModulePlace, 6> kModulePlaces{{
    {"main_menu.cpp", 0x0000},
    {"entry_field.cpp", 0x0800},
    {"exchange_search.cpp", 0x1000},
    {"cities_listing.cpp", 0x1800},
    {"wait_for_key.cpp", 0x2000},
    {"main.cpp", 0x2800},
}};
constexpr std::uint16_t kRunTimeBase = 0x8000;
constexpr std::uint_least32_t kModuleLines = 0x800;

std::string_view BaseName(std::string_view path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::uint16_t CallOffsetOf(const char* file_name, std::uint_least32_t line) {
  const std::string_view name = BaseName(file_name);
  for (const ModulePlace& module : kModulePlaces) {
    if (module.name == name) {
      return static_cast<std::uint16_t>(module.base + line % kModuleLines);
    }
  }
  return static_cast<std::uint16_t>(kRunTimeBase + line % 0x8000);
}

std::uint16_t CallSite::Offset() const {
  return file_name_ == nullptr ? offset_ : CallOffsetOf(file_name_, line_);
}

}  // namespace voradial
