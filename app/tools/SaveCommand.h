#pragma once
// `corvans save show`: the game state exactly as the game would load it, for support.
#include <string>
#include <vector>

namespace Corvans::App {

// Returns the exit code: 0 shown, 1 no save, 2 bad input.
int RunSaveCommand(const std::vector<std::string>& args);

}  // namespace Corvans::App
