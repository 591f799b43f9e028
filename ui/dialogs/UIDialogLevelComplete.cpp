/*
 * Settles the finished level the moment the dialog is enabled, not when the player continues.
 * OnEnable() grants the money, reports the result, moves the progress on and saves, then fills the
 * texts from what was paid. OnClickContinue() only asks for the loading screen, clears the pools
 * and starts a timer, after which LoadNext() picks the scene.
 */
#include "ui/dialogs/UIDialogLevelComplete.h"

#include <string>

#include "core/numbers/NumericalFormatter.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsLevel.h"
#include "core/tools/PlovexLogger.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "services/analytics/Analytics.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/ILevelController.h"
#include "ui/common/UIServices.h"

namespace Corvans::Data {

using Plovex::Common::ToolBox;

void UIDialogLevelComplete::Describe(Engine::TypeBuilder<UIDialogLevelComplete>& t) {
  t.Field("Reward", &UIDialogLevelComplete::Reward)
      .Field("ItemDiamonds", &UIDialogLevelComplete::ItemDiamonds)
      .Field("TextRewardDiamonds", &UIDialogLevelComplete::TextRewardDiamonds)
      .Field("TextRewardCoins", &UIDialogLevelComplete::TextRewardCoins)
      .Field("TextMissionName", &UIDialogLevelComplete::TextMissionName)
      .Method("OnClickContinue", &UIDialogLevelComplete::OnClickContinue);
}

// Each enabling pays again, so Reward has to be set beforehand and the dialog enabled once per
// finished level.
void UIDialogLevelComplete::OnEnable() {
  Controllers::DataHelper& data = UI::GameData();
  const Configs::ConfigBalanceHard* hard =
      ToolBox::Get<Configs::ConfigMain>()->Balance().ConfigBalanceHard.Get();
  hardCurrencyReward = hard != nullptr ? hard->LevelReward : 0;
  data.AddMoney(Reward, "level_complete");
  data.SendEnemyRewardAnalytics();
  // Stored because LoadNext() needs the answer for the level just finished, and
  // TryIncrementLevel() may run in between.
  tutorialLevelComplete = data.TutorialLevel();
  if (tutorialLevelComplete)
    Controllers::Analytics::OnTutorialSuccess(data.NewContext());
  else
    Controllers::Analytics::OnGameCompleteLevel(data.NewContext(), data.IsLevelRestarted());
  // Taken once, before TryIncrementLevel(), so the payment and the diamonds item further down rest
  // on the same answer. Any other level pays Reward alone.
  const bool newest = data.IsLastOpenedLevel();
  if (newest) {
    // Reported before the increment, so the number sent is that of the level just finished.
    Controllers::Analytics::OnGameTotalFinishedLevel(data.CurrentLevel());
    data.AddHard(hardCurrencyReward, "level_reward");
    data.TryIncrementLevel(true);
  }
  // Placed after the grants, so one save holds the money, the hard currency and the level progress
  // together.
  data.Save();
  if (Controllers::SoundController* sounds = UI::Sounds()) sounds->PlayVictory();

  if (Engine::UI::Text* text = TextMissionName.Get())
    text->SetText(Controllers::ILevelController::GetMissionName());
  if (Engine::UI::Text* text = TextRewardCoins.Get()) text->SetText(UI::Formatter().Format(Reward));
  // Shown exactly when the newest level paid its hard currency above.
  UI::SetShown(ItemDiamonds, newest);
  if (Engine::UI::Text* text = TextRewardDiamonds.Get()) text->SetText(std::to_string(hardCurrencyReward));
}

void UIDialogLevelComplete::OnClickContinue() {
  if (leaving) return;
  leaving = true;
  ToolBox::Signals().Send(UI::SignalUIShowLoadingScreen{});
  UI::PlayUiClick();
  if (Controllers::ILevelController* level = UI::LevelController()) level->ClearPools();
  Plovex::Common::Tools::StartTimer(*this, kLoadDelay, [this] { LoadNext(); });
}

void UIDialogLevelComplete::LoadNext() {
  if (tutorialLevelComplete) {
    const Configs::ConfigLevel* first = ToolBox::Get<Configs::ConfigMain>()->Levels().At(1);
    // Failed() is asked right after the load is started, so it catches one that could not begin.
    // That case and a null first both fall through to the menu load below.
    if (first != nullptr && !Engine::SceneManager::LoadSceneAsync(first->SceneName)->Failed()) return;
    // A level order without a playable first level still leaves the tutorial for the menu.
    static Plovex::Common::PlovexLogger logger("UIDialogLevelComplete", true);
    logger.LogError("no scene for the first level: returning to the menu");
  }
  Engine::SceneManager::LoadSceneAsync(ToolBox::Get<Configs::GameSettings>()->IndexMenuScene);
}

}  // namespace Corvans::Data
