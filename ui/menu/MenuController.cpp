/*
 * Runs the menu's level strip, from the loading cover to the scene load of the chosen level. Awake
 * fetches the shared services and prepares the handshake, the fetched-config signal starts it, and
 * its end arrives in OnLoadingComplete, which opens the tutorial level or builds the view. The
 * selected level is not kept here but in DataHelper's game state: the arrows write it there and
 * SetCurrentLevelPoint redraws from it. InitView has to come before that redraw, since it fills
 * levelPoints. A start passes through OpenSelectedLevel, which saves and checks, and ends in
 * OpenLevel.
 */
#include "ui/menu/MenuController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/core/Assert.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigLightSettings.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/data/DataUserSettings.h"
#include "ui/menu/LevelAvailability.h"
#include "ui/menu/LevelRewards.h"
#include "ui/menu/MenuHelpers.h"

namespace Corvans::Controllers {

using Plovex::Common::ToolBox;
using UI::SetShown;

// The arrows are registered as the two handlers without arguments; OnClickLeftRight, which takes
// the step, stays out of the list.
void MenuController::Describe(Engine::TypeBuilder<MenuController>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("LoadingScreen", &MenuController::LoadingScreen)
      .Field("TextMissionName", &MenuController::TextMissionName)
      .Field("PanelStars", &MenuController::PanelStars)
      .Field("ButtonStartMission", &MenuController::ButtonStartMission)
      .Field("TextButtonPlay", &MenuController::TextButtonPlay)
      .Field("TextUnavailable", &MenuController::TextUnavailable)
      .Field("PanelRewardItems", &MenuController::PanelRewardItems)
      .Field("TemplateRewardItem", &MenuController::TemplateRewardItem)
      .Field("SpriteCoin", &MenuController::SpriteCoin)
      .Field("SpriteDiamond", &MenuController::SpriteDiamond)
      .Field("ButtonLeft", &MenuController::ButtonLeft)
      .Field("ButtonRight", &MenuController::ButtonRight)
      .Field("ButtonUpgradeBase", &MenuController::ButtonUpgradeBase)
      .Field("ButtonUpgradeBaseIndicator", &MenuController::ButtonUpgradeBaseIndicator)
      .Field("ButtonOpenSkins", &MenuController::ButtonOpenSkins)
      .Field("ButtonOpenSkinsIndicator", &MenuController::ButtonOpenSkinsIndicator)
      .Field("TutorialUpgradeBaseGO", &MenuController::TutorialUpgradeBaseGO)
      .Field("TutoriaStartBonusLevelGO", &MenuController::TutoriaStartBonusLevelGO)
      .Field("TutoriaGetDailyMissionsRewardGO", &MenuController::TutoriaGetDailyMissionsRewardGO)
      .Field("DailyMissionsButton", &MenuController::DailyMissionsButton)
      .Field("ChangeLevelPointAnimationTime", &MenuController::ChangeLevelPointAnimationTime)
      .Field("LevelPointsParent", &MenuController::LevelPointsParent)
      .Field("MainLight", &MenuController::MainLight)
      .Field("LightSettingsMain", &MenuController::LightSettingsMain)
      .Field("LightSettingsNightMission", &MenuController::LightSettingsNightMission)
      .Method("OnClickPlaySelectedLevel", &MenuController::OnClickPlaySelectedLevel)
      .Method("OnClickLeft", &MenuController::OnClickLeft)
      .Method("OnClickRight", &MenuController::OnClickRight)
      .Method("OnClickUpgradeBase", &MenuController::OnClickUpgradeBase)
      .Method("OnClickSkins", &MenuController::OnClickSkins);
}

void MenuController::Awake() {
  gameSettings = ToolBox::Get<Configs::GameSettings>();
  configMain = ToolBox::Get<Configs::ConfigMain>();
  dataHelper = ToolBox::Get<DataHelper>();
  // Later methods use these three pointers without checking them again.
  CORVANS_ASSERT(gameSettings != nullptr && configMain != nullptr && dataHelper != nullptr,
                 "the menu needs GameSettings, ConfigMain and DataHelper registered");
  // Has to run before the config signal: the sequence started there reads the first-launch flag
  // that Begin sets, and would otherwise treat a new install as a later launch.
  loading.Begin();
  SetShown(LoadingScreen, true);
  UI::RegisterRemoteConfigs(gameSettings);
}

// A repeated signal starts another sequence, but the handshake's loadingComplete flag keeps
// OnLoadingComplete from running twice.
void MenuController::HandleSignal(const Helpers::SignalRemoteConfigFetched&) {
  loading.OnRemoteConfigFetched();
}

void MenuController::OnLoadingComplete() {
  if (dataHelper->TutorialLevel()) {
    // Without the tutorial's scene the cover goes all the same: the log says why.
    if (!OpenSelectedLevel()) SetShown(LoadingScreen, false);
    return;
  }
  // The view is built while the cover is still up, so the player does not see it half filled.
  InitView();
  SetShown(LoadingScreen, false);
}

// ---- the view ---------------------------------------------------------------------------------

void MenuController::InitView() {
  // InitView is public, so it repeats the tutorial check: level 0 has no point on the strip.
  if (dataHelper->TutorialLevel()) return;
  // Emptied first so that a second call does not append the points again. The order of the
  // children is the level order: child 0 is level 1.
  levelPoints.clear();
  if (Engine::SceneObject* parent = LevelPointsParent.Get())
    for (size_t i = 0; i < parent->ChildCount(); ++i)
      levelPoints.push_back(parent->Child(i)->GetTransform().Position());
  SetCurrentLevelPoint();
  const bool skins = dataHelper->HasSkins();
  SetShown(ButtonOpenSkins, skins);
  // The income marker needs the home base's building list, which this build does not have yet.
  SetShown(ButtonUpgradeBaseIndicator, false);
  SetShown(ButtonOpenSkinsIndicator,
           skins && Data::DataUserSettings::GetBool(Data::DataUserSettings::CASH_ADDED_NEW_SKIN, true));
  // Comes last because a hint may hide buttons that the lines above have just shown.
  TryEnableTutorial();
}

void MenuController::SetCurrentLevelPoint() {
  const int cur = dataHelper->CurrentLevel();
  // Level n sits at index n - 1. With three points, level 3 gives index 2 and passes, while level
  // 4 gives index 3 and is refused; level 0 would wrap to a huge index and is caught by cur < 1.
  // After a refusal the view keeps showing the previous selection.
  const size_t index = static_cast<size_t>(cur - 1);
  if (cur < 1 || index >= levelPoints.size()) {
    logger.LogError("No level point for level " + std::to_string(cur));
    return;
  }
  const float target = levelPoints[index].x;
  // The gap between the first two points stands for all gaps, so the points should be evenly
  // spaced towards larger x. With a gap of 10 and the camera at 0, a target of 10 is within 11 and
  // slides all the way; a target of 30 is not, so the camera is put at 25 and slides the last 5. A
  // single point gives 0, which puts the camera straight on it.
  const float spacing = levelPoints.size() > 1 ? levelPoints[1].x - levelPoints[0].x : 0.0f;
  if (Engine::Camera* camera = Engine::Camera::Main()) {
    Engine::Transform& view = camera->GetTransform();
    // A long jump starts half a step before the target, so it still reads as a slide.
    if (std::fabs(target - view.Position().x) > spacing * 1.1f) {
      Engine::Vector3 p = view.Position();
      p.x = target - spacing * 0.5f;
      view.SetPosition(p);
    }
    // A quick second press gets here while the last slide is still running; two slides at once
    // would both write x.
    Engine::Tweens::Kill(view);
    Engine::Tweens::MoveX(view, target, ChangeLevelPointAnimationTime);
  }
  SetShown(ButtonLeft, cur != 1);
  SetShown(ButtonRight, !dataHelper->IsLastOpenedLevel());

  const Configs::ConfigLevel* config = configMain->Levels().At(cur);
  if (config == nullptr) {
    logger.LogError("Level " + std::to_string(cur) + " is not in the level order");
    return;
  }
  // From here on the level's config is needed; the camera and arrows above depend on the level
  // number alone.
  ShowLight(*config);
  SetShown(ButtonStartMission, true);
  std::string reason;
  // When the level cannot be opened, reason receives the text key that is localized for
  // TextUnavailable below. The play button stays visible then, but does not react.
  const bool playable = UI::CanOpenLevel(*config, &reason);
  if (ButtonStartMission)
    if (auto* button = ButtonStartMission->GetComponent<Engine::UI::Button>())
      button->Interactable = playable;
  UI::SetText(TextButtonPlay,
              UI::Localized(UI::LevelInProgress(*dataHelper, cur) ? "UI.Continue" : "Menu.Play"));
  if (TextUnavailable) {
    TextUnavailable->Owner().SetActive(!playable);
    TextUnavailable->SetText(playable ? std::string() : UI::Localized(reason));
  }
  UI::SetText(TextMissionName, UI::Localized(config->MissionName));
  // Decides both whether the stars show and which rewards are still listed.
  const bool completed = dataHelper->CurrentLevelCompleted();
  SetShown(PanelStars, completed);
  ShowRewards(*config, completed);
}

// NIGHT is the one type with its own settings; every other type gets the main ones. The fade takes
// as long as the camera's slide, so both end together.
void MenuController::ShowLight(const Configs::ConfigLevel& config) {
  const auto& settings =
      config.LevelType == Configs::LevelType::NIGHT ? LightSettingsNightMission : LightSettingsMain;
  Engine::Light* light = MainLight.Get();
  if (light == nullptr || !settings) return;
  // Stops the fades of the previous selection. It must precede both new ones: placed between them,
  // it would stop the colour fade just started.
  Engine::Tweens::Kill(light);
  Engine::Tweens::LightColor(*light, settings->Color, ChangeLevelPointAnimationTime);
  Engine::Tweens::LightIntensity(*light, settings->Intensity, ChangeLevelPointAnimationTime);
}

// The number of opened levels goes into the choice of icons too, so the rewards can differ for the
// same level as the player advances.
void MenuController::ShowRewards(const Configs::ConfigLevel& config, bool completed) {
  if (!PanelRewardItems || !TemplateRewardItem) return;
  UI::ShowRewardItems(*PanelRewardItems, *TemplateRewardItem,
                      UI::RewardIcons(config, completed, static_cast<int>(dataHelper->Levels().size()),
                                      configMain->BonusItems.Get(), {SpriteCoin, SpriteDiamond}));
}

// Shows at most one hint per call, in fixed order: bonus level, base upgrade, daily missions. A
// hint that is completed or has no object to show lets the next one have its turn.
void MenuController::TryEnableTutorial() {
  // A hint with nothing authored to show is not shown, so it is not used up either.
  auto show = [](const std::vector<Engine::Ref<Engine::SceneObject>>& hint) {
    bool any = false;
    for (const auto& o : hint)
      if (Engine::SceneObject* obj = o.Get()) {
        obj->SetActive(true);
        any = true;
      }
    return any;
  };
  Data::DataTutorialState& tutorial = dataHelper->TutorialState();
  const Data::RemoteConfigs* remote = nullptr;
  // The && order matters: remote is read only after the call has reported success.
  const bool bonusHint = configMain->TryGetRemoteConfigs(remote) && remote->TutorialStartFirstBonusLevel;
  // show() switches objects on, so it stands last in the condition; earlier, it would bring up a
  // hint already completed.
  if (bonusHint && !tutorial.CompletedStartBonusLevelTutorial && show(TutoriaStartBonusLevelGO)) {
    // This hint counts as completed once shown. The other two come back on later visits until the
    // player acts: the base hint ends in OpenBaseImprovement, the daily one with the missions
    // click.
    tutorial.CompletedStartBonusLevelTutorial = true;  // stored with the next save
    SetShown(ButtonUpgradeBase, false);
    SetShown(ButtonOpenSkins, false);
    return;
  }
  if (!tutorial.CompletedUpgradeBaseTutorial && show(TutorialUpgradeBaseGO)) {
    // The base button stays, unlike above, because this hint is completed by pressing it.
    SetShown(ButtonOpenSkins, false);
    return;
  }
  if (!tutorial.CompletedGetDailyMissionsRewardTutorial && show(TutoriaGetDailyMissionsRewardGO)) {
    // First the button, then the hint's second object, goes to the end of its siblings; under a
    // shared parent the hint therefore ends up behind the button in that order.
    if (Engine::SceneObject* button = DailyMissionsButton.Get()) button->SetAsLastSibling();
    if (TutoriaGetDailyMissionsRewardGO.size() > 1)
      if (Engine::SceneObject* hint = TutoriaGetDailyMissionsRewardGO[1].Get()) hint->SetAsLastSibling();
  }
}

// Completes the hint even if it was never shown, so a player who finds the missions alone is not
// taught them later. The flag is only set here, not saved.
void MenuController::HandleSignal(const UI::SignalUIOnClickMissions&) {
  for (const auto& hint : TutoriaGetDailyMissionsRewardGO)
    SetShown(hint, false);
  dataHelper->TutorialState().CompletedGetDailyMissionsRewardTutorial = true;
}

// ---- buttons ----------------------------------------------------------------------------------

void MenuController::OnClickLeftRight(int value) {
  UI::PlayUiClick();
  // The list also counts level 0, so four entries make 3 the newest level, and a step right from 3
  // gives 4 and is clamped back to 3. With level 0 alone newest is 0; min(1, newest) then lowers
  // the lower bound too, because std::clamp needs its bounds in order.
  const int newest = static_cast<int>(dataHelper->Levels().size()) - 1;
  // The arrows hide at the ends; a step past them stays on an opened level all the same.
  dataHelper->GameState().CurrentLevel =
      std::clamp(dataHelper->CurrentLevel() + value, std::min(1, newest), newest);
  SetCurrentLevelPoint();
}

// The result can be dropped: a failure is already logged and the cover has not been raised.
void MenuController::OnClickPlaySelectedLevel() {
  OpenSelectedLevel();
}

bool MenuController::OpenSelectedLevel() {
  UI::PlayUiClick();
  // Saving comes before the checks, so the level picked with the arrows is stored even if it then
  // cannot be opened.
  dataHelper->Save();
  const int cur = dataHelper->CurrentLevel();
  const Configs::ConfigLevel* config = configMain->Levels().At(cur);
  if (config == nullptr) {
    logger.LogError("Level " + std::to_string(cur) + " is not in the level order");
    return false;
  }
  // Checked again although the play button is disabled for such a level: the automatic tutorial
  // start does not go through the button.
  if (!UI::CanOpenLevel(*config)) {
    logger.LogError("The scene " + config->SceneName + " of level " + std::to_string(cur) +
                    " is not in this build");
    return false;
  }
  if (!UI::NeedsRestartOffer(*dataHelper, *config, cur)) {
    OpenLevel(*config);
    return true;
  }
  const Configs::ConfigLevel& level = *config;
  // The level opens only when the offer is granted, so true means here that it was requested. The
  // callback holds this controller and a reference to the level's config, and both must still
  // exist when it runs.
  UI::RequestRestartOffer(*dataHelper, logger, [this, &level] { OpenLevel(level); });
  return true;
}

void MenuController::OpenLevel(const Configs::ConfigLevel& config) {
  SetShown(LoadingScreen, true);
  // The load waits a frame so that the cover can be drawn first. The lambda takes its own copy of
  // the scene name and does not depend on config by then.
  Plovex::Common::Tools::NextFrame(
      *this, [scene = config.SceneName] { Engine::SceneManager::LoadSceneAsync(scene); });
}

void MenuController::OnClickUpgradeBase() {
  UI::OpenBaseImprovement(*dataHelper, *gameSettings, LoadingScreen, logger);
}

void MenuController::OnClickSkins() {
  UI::OpenSkins(*gameSettings);
}

}  // namespace Corvans::Controllers
