#pragma once
// What the autopilot saw of its run, level by level: how each level went (the level-complete
// screen shown, the death screen answered by giving up, or the level left otherwise), how
// long it took in frames, the squad's deaths and revives, and the money counter's rises
// (earned) and falls (spent). Counted from the screen, as a player would keep score.
#include <cstdint>
#include <string>
#include <vector>

namespace Corvans::App::Autopilot {

struct PlayedLevel {
  std::string scene;
  long long frames = 0;
  std::string outcome = "left";  // "won", "lost" or "left"
  int deaths = 0;
  int revives = 0;
  int64_t moneyEarned = 0;
  int64_t moneySpent = 0;
  int upgradesBought = 0;
  int improvementsTaken = 0;
  int abilitiesFired = 0;
};

struct PlayReport {
  uint64_t seed = 0;
  long long frames = 0;
  std::vector<PlayedLevel> levels;
  std::string stopped;  // why the autopilot stopped: "levels", or empty when the run was cut

  // One line of JSON.
  std::string ToJson() const;
  // The money counter's short text ("1,250", "12.5K") as a number; -1 when it is none.
  static int64_t ParseMoney(const std::string& text);
};

}  // namespace Corvans::App::Autopilot
