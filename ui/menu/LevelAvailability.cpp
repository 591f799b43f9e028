/*
 * Looks up a level's scene in the running engine's build list and, when it is not there, picks a
 * message key by level type.
 */
#include "ui/menu/LevelAvailability.h"

#include "engine/scene/BuildList.h"
#include "engine/scene/Runtime.h"
#include "state/configs/ConfigLevel.h"

namespace Corvans::UI {

namespace {
const char* ReasonKey(Configs::LevelType type) {
  switch (type) {
    case Configs::LevelType::NIGHT:
      return "Menu.NightNotReady";
    case Configs::LevelType::HELICOPTER:
      return "Menu.HelicopterNotReady";
    case Configs::LevelType::LEVEL:
      break;
  }
  // Normal levels and values the switch does not list share this key.
  return "Menu.MissionNotReady";
}
}  // namespace

bool CanOpenLevel(const Configs::ConfigLevel& level, std::string* reasonKey) {
  Engine::Runtime* rt = Engine::Runtime::Current();
  const bool built =
      rt != nullptr && !level.SceneName.empty() && rt->Builds().ByName(level.SceneName) != nullptr;
  // On success reasonKey keeps its old content, so read it only after a false result.
  if (!built && reasonKey != nullptr) *reasonKey = ReasonKey(level.LevelType);
  return built;
}

}  // namespace Corvans::UI
