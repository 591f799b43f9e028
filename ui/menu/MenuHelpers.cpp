/*
 * Holds the steps behind the menu's buttons that need no view of their own: registering the remote
 * configuration, deciding on and requesting a replay, and leaving for the base or skins scene. The
 * functions keep no state; they read and change the DataHelper passed in, and LevelInProgress
 * feeds the replay decision.
 */
#include "ui/menu/MenuHelpers.h"

#include <memory>

#include "core/registry/ToolBox.h"
#include "core/tools/PlovexLogger.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "services/ads/AdService.h"
#include "services/analytics/Analytics.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/data/RemoteConfigs.h"

namespace Corvans::UI {

using Plovex::Common::ToolBox;

void RegisterRemoteConfigs(const Configs::GameSettings* settings) {
  // Without settings the configuration is loaded with a default-built one as its argument, so
  // something is registered either way.
  Data::RemoteConfigs configs = settings != nullptr ? settings->LoadRemoteConfig()
                                                    : Data::RemoteConfigs::LoadConfig(Data::RemoteConfigs{});
  ToolBox::Add(std::make_shared<Data::RemoteConfigs>(std::move(configs)));
}

bool NeedsRestartOffer(Controllers::DataHelper& data, const Configs::ConfigLevel& config, int level) {
  // With 5 as the newest level, a normal level 3 needs the offer; level 5 does not, nor does level
  // 3 while its own battle is saved.
  const int newest = static_cast<int>(data.Levels().size()) - 1;
  return config.IsNormal() && level != newest && !LevelInProgress(data, level);
}

void RequestRestartOffer(Controllers::DataHelper& data, Plovex::Common::PlovexLogger& logger,
                         std::function<void()> granted) {
  Controllers::AdService* ads = Ads();
  if (ads == nullptr) {
    logger.LogError("Replay: no AdService in this scene");
    return;
  }
  // A refused or failed video drops the callback, and the player stays in the menu.
  ads->ShowRewardedVideo(data.NewContext(), Controllers::RewardedVideoPlacement::RESTART_LEVEL,
                         [granted = std::move(granted)](bool ok) {
                           if (ok) granted();
                         });
}

void OpenBaseImprovement(Controllers::DataHelper& data, const Configs::GameSettings& settings,
                         const Engine::Ref<Engine::SceneObject>& loadingScreen,
                         Plovex::Common::PlovexLogger& logger) {
  PlayUiClick();
  // The flag guards the analytics event, so it is sent once, and it is set before Save so that the
  // same save stores it.
  if (!data.TutorialState().CompletedUpgradeBaseTutorial) {
    Controllers::Analytics::OnTutorialCompleteUpgradeBase(data.NewContext());
    data.TutorialState().CompletedUpgradeBaseTutorial = true;
  }
  data.Save();
  logger.LogDebug("Load Upgrade base level");
  SetShown(loadingScreen, true);
  if (!Engine::SceneManager::LoadScene(settings.IndexUpgradeBaseScene)) SetShown(loadingScreen, false);
}

// Unlike the base visit, this neither saves nor raises a cover.
void OpenSkins(const Configs::GameSettings& settings) {
  PlayUiClick();
  Engine::SceneManager::LoadScene(settings.IndexSkinsScene);
}

bool LevelInProgress(Controllers::DataHelper& data, int level) {
  // A level state that was only reset (or never played) is not progress: it names level 0
  // and holds no enemy bases.
  const Data::DataLevelState& state = data.LevelState();
  // Both halves are needed: after a reset LevelIndex is 0 and would match a query for level 0, but
  // the empty base list still answers no.
  return state.LevelIndex == level && !state.EnemyBases.empty();
}

}  // namespace Corvans::UI
