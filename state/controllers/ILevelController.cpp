/*
 * Finds the running level's configuration in the registry and returns its mission name in the
 * player's language.
 */
#include "state/controllers/ILevelController.h"

#include "core/registry/ToolBox.h"
#include "core/tools/PlovexLogger.h"
#include "platform/localization/Localization.h"
#include "state/configs/ConfigLevel.h"

namespace Corvans::Controllers {

using Plovex::Common::ToolBox;

std::string ILevelController::GetMissionName() {
  const Configs::ConfigLevel* level = nullptr;
  // Has is asked before Get, and the ordinary level is tried first, so it wins if both are
  // registered.
  if (ToolBox::Has<Configs::ConfigLevel>())
    level = ToolBox::Get<Configs::ConfigLevel>();
  else if (ToolBox::Has<Configs::ConfigBonusLevel>())
    level = ToolBox::Get<Configs::ConfigBonusLevel>();
  if (level == nullptr) {
    // Created on the first failure and reused after that.
    static Plovex::Common::PlovexLogger logger("BaseGameController", true);
    logger.LogError("Unknown mission name");
    return {};
  }
  return std::string(Platform::Localization::Localize(level->MissionName));
}

}  // namespace Corvans::Controllers
