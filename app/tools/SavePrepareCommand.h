#pragma once
// `corvans save prepare`: a data folder whose save stands at a chosen level, for testers,
// designers and measurements that start a level as a player who got there would.
#include <string>
#include <vector>

namespace Corvans::App {

// Returns the exit code: 0 written, 1 when it could not be written or a save is already
// there (nothing is overwritten), 2 bad input.
int RunSavePrepareCommand(const std::vector<std::string>& args);

}  // namespace Corvans::App
