#pragma once
// `corvans balance`: the balance formulas tabulated per level, for designers.
#include <string>
#include <vector>

namespace Corvans::App {

// Returns the exit code: 0 shown, 1 nothing to show, 2 bad input.
int RunBalanceCommand(const std::vector<std::string>& args);

}  // namespace Corvans::App
