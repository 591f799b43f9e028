#pragma once
// `corvans assets check`: the authored content checked the way the game loads it, for
// designers and for the test suite.
#include <string>
#include <vector>

namespace Corvans::App {

// Returns the exit code: 0 nothing wrong, 1 problems found, 2 bad arguments.
int RunAssetsCommand(const std::vector<std::string>& args);

}  // namespace Corvans::App
