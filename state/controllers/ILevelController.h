#pragma once
// What the level's interface asks of the running level's controller. The level controller
// registers itself under this interface (ToolBox::AddAs<ILevelController>) as well as under
// its own class, so the interface finds it without depending on the battle's classes.
// Main thread only; nothing here is kept across frames by callers.
#include <string>

namespace Corvans::Controllers {

class ILevelController {
 public:
  // The running level's enemy bases in scene order (the controller's EnemyBases).
  virtual int EnemyBaseCount() const = 0;
  virtual bool IsSimpleBase(int index) const = 0;
  virtual bool HasBoss(int index) const = 0;
  // Whether the base's saved record says it is taken.
  virtual bool IsBaseCompleted(int index) const = 0;

  // The guiding road up to the first base not taken (after a base's reward is collected).
  virtual void ShowRoad() = 0;
  // Writes the game state, as before the level is left.
  virtual void SaveGameState() = 0;
  // Empties the scene's object pools before the level is left.
  virtual void ClearPools() = 0;

  // The localized mission name of the running level: the registered ConfigLevel's, else the
  // registered ConfigBonusLevel's; else "Unknown mission name" in the log and "".
  static std::string GetMissionName();

 protected:
  ~ILevelController() = default;
};

}  // namespace Corvans::Controllers
