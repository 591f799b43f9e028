#pragma once
// `corvans simulate`: the autopilot plays a range of levels headless, several runs each, and
// the balance table of how it went is printed.
#include <string>
#include <vector>

namespace Corvans::App {

int RunSimulateCommand(const std::vector<std::string>& args);

}  // namespace Corvans::App
