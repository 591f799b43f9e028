#pragma once
// Runs of `corvans simulate`: each in a temporary data folder of its own, prepared for its
// level, played by the autopilot in a child process of this same binary, bounded in
// simulated time; the save and the autopilot's report afterwards tell how it went.
#include <functional>
#include <string>
#include <vector>

#include "app/simulate/PreparedSave.h"
#include "app/simulate/SimulateTable.h"

namespace Corvans::App::Simulate {

struct SimulatePlan {
  std::string assets;
  std::string program;  // the binary to start
  int first = 1, last = 1;
  int runs = 5;
  int jobs = 1;
  std::string variant = "main";
  std::string order = "default";
  long long money = -1;  // each run's starting purse (see SaveSpec); below 0, a new player's
  int hardCurrency = -1;
  unsigned long long seed = 1;  // run r of every level plays with seed + r
  double maxSeconds = 900;      // of simulated time; a run still going then is lost
};

// Calls `progress(done, total)` as runs finish. One row per level, in order.
std::vector<LevelRow> RunPlan(const SimulatePlan& plan, const std::function<void(int, int)>& progress);

}  // namespace Corvans::App::Simulate
