// The main menu: where the program starts and where every action ends.
#pragma once

namespace voradial {

class Runtime;

// Draws the menu, reads the choice and dispatches; never returns.
[[noreturn]] void RunMainMenu(Runtime& runtime);

}  // namespace voradial
