#pragma once
// The data folder a simulated run starts from: a player's save standing at one level (every
// level before it completed, the level itself not started) and the cached remote
// configuration choosing the balance and level-order variants. Written through the game's
// own save code, as the game itself would write them.
#include <string>

namespace Corvans::App::Simulate {

struct SaveSpec {
  int level = 1;                     // index in the level order; 0 is the tutorial
  std::string variant = "main";      // balance: main, variant_a, variant_b
  std::string order = "default";     // level order: default, variant_b
  // The purse the player arrives with; below 0, a new player's. A player who won the levels
  // before carries what he kept of their money, which the later levels are balanced for.
  long long money = -1;
  int hardCurrency = -1;
};

struct LevelInfo {
  std::string scene;  // the scene the level plays in
  int count = 0;      // levels in the order
};

// The level's scene in the order `spec.order` names, from the assets. False, with the reason,
// when the level is outside the order or its scene is not in the build list.
bool DescribeLevel(const std::string& assets, const SaveSpec& spec, LevelInfo& out, std::string& error);

// Writes the save and the remote configuration into `folder` (which exists) and waits until
// they are on disk. False, with the reason, when they could not be written.
bool WritePreparedSave(const std::string& assets, const std::string& folder, const SaveSpec& spec, std::string& error);

// Whether the save in `folder` shows level `level` completed, as the game reads it; and the
// money it holds.
bool ReadOutcome(const std::string& assets, const std::string& folder, const SaveSpec& spec, bool& completed,
                 long long& money, std::string& error);

}  // namespace Corvans::App::Simulate
