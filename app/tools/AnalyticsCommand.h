#pragma once
// `corvans analytics`: the events of the local analytics store and a funnel summary, for
// designers. Reads the store without changing it.
#include <string>
#include <vector>

namespace Corvans::App {

// Returns the exit code: 0 shown, 1 nothing to show, 2 bad input.
int RunAnalyticsCommand(const std::vector<std::string>& args);

}  // namespace Corvans::App
