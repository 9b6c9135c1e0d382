#include "platform/storage_reserve.hpp"

#include <cstdlib>
#include <new>

namespace voradial {

namespace {

// Enough for the failure's own exception, the report and the last output; small enough
// to stay in the ordinary heap, where giving it back makes it available at once.
constexpr std::size_t kReserveSize = 64 * 1024;

void* g_reserve = nullptr;

void GiveReserveBack() {
  if (g_reserve == nullptr) {
    std::set_new_handler(nullptr);
    throw std::bad_alloc();
  }
  std::free(g_reserve);
  g_reserve = nullptr;
}

}  // namespace

bool SetStorageReserveAside() noexcept {
  if (g_reserve == nullptr) g_reserve = std::malloc(kReserveSize);
  if (g_reserve == nullptr) return false;
  std::set_new_handler(GiveReserveBack);
  return true;
}

}  // namespace voradial
