#include "app/main_menu.hpp"

#include <cstdlib>

namespace voradial {

void RunMainMenu(Runtime&) { std::exit(0); }

}  // namespace voradial
