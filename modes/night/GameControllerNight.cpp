/*
 * Runs a night mission from scene setup to the return to the map. Awake picks the layout, replaces
 * the placeholder with the commander and starts the preview walk; the walk's arrival callback
 * leads through the camera tween to EndPreview, which hands over control. From then on signals
 * drive the mission: freed hostages refresh the status text, a detection starts the lose timer,
 * and level completion starts the payout. The flags corvanDetected, levelComplete and leaving keep
 * these paths from repeating or overriding each other, and both endings leave through GoToMapScene
 * unless the player restarts.
 */
#include "modes/night/GameControllerNight.h"

#include <string>

#include "battle/camera/RoadColoring.h"
#include "battle/entities/EntityJail.h"
#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/CustomJoystick.h"
#include "battle/movement/FollowPathController.h"
#include "battle/pool/CommonPool.h"
#include "battle/pool/MoneyFX.h"
#include "battle/soldiers/EntitySoldier.h"
#include "core/helpers/ScriptFollow.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "core/tools/Tools.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/JoystickInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/routines/Awaiters.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "modes/BonusLevel.h"
#include "services/analytics/Analytics.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigBalanceHard.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/ConfigSkins.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/SessionData.h"
#include "state/data/DataGameState3.h"
#include "state/items/ItemSkin.h"
#include "ui/common/TextFormat.h"
#include "ui/dialogs/UIDialogBonusLevelComplete.h"
#include "ui/dialogs/UIDialogBonusLevelFailed.h"
#include "ui/dialogs/UIDialogRVOffer.h"

namespace Corvans::Controllers {

using Engine::SceneObject;
using Plovex::Common::ToolBox;
using Plovex::Common::Tools;

namespace {
// Gives null when no sound controller is registered, so callers need just one pointer test and the
// mission can run silently.
SoundController* Sounds() { return ToolBox::Has<SoundController>() ? ToolBox::Get<SoundController>() : nullptr; }
}  // namespace

void GameControllerNight::Describe(Engine::TypeBuilder<GameControllerNight>& t) {
  using C = GameControllerNight;
  t.Base<BaseGameController>()
      .Field("HostagesStatusPanel", &C::HostagesStatusPanel)
      .Field("TextHostageStatus", &C::TextHostageStatus)
      .Field("DialogLevelComplete", &C::DialogLevelComplete)
      .Field("DialogLevelFailed", &C::DialogLevelFailed)
      .Field("DialogBonusMissionOffer", &C::DialogBonusMissionOffer)
      .Field("DangerScreen", &C::DangerScreen)
      .Field("TutorialHand", &C::TutorialHand)
      .Field("InputController", &C::InputController)
      .Field("Levels", &C::Levels)
      .Field("AudioSiren", &C::AudioSiren)
      .Field("Joystick", &C::Joystick)
      .Field("Player", &C::Player)
      .Field("MainCameraScriptFollow", &C::MainCameraScriptFollow)
      .Field("DefaultCommander", &C::DefaultCommander)
      .Field("LightSettings", &C::LightSettings)
      .Field("MainLight", &C::MainLight);
}

// The order matters: the level configuration must be registered before CollectLevels reads the
// layout index from it, and the layout must be known before the commander is placed at its path
// and its jails are counted.
void GameControllerNight::Awake() {
  if (!SetupBase()) return;
  if (SessionData* session = sessionData.Get()) session->BonusLevel = true;
  levelConfig = BonusLevel::RegisterLevelConfig(*configMain, *DataHelper, logger);
  CollectLevels();
  // CollectLevels leaves the layout empty when it can't find one. The code below dereferences both
  // the configuration's layout and its children, so setup ends here in that case.
  if (levelConfig == nullptr || level.Get() == nullptr) return;
  for (const auto* o : {&HostagesStatusPanel, &TutorialHand, &InputController})
    if (SceneObject* obj = o->Get()) obj->SetActive(false);
  if (SceneObject* danger = DangerScreen.Get()) danger->SetActive(false);
  if (Engine::Light* light = MainLight.Get(); light && LightSettings) {
    light->LightColor = LightSettings->Color;
    light->Intensity = LightSettings->Intensity;
  }
  CreateCommander();
  BonusLevel::KeepOnlyLayout(Levels, level.Get());
  hostageCount = 0;
  // Counts the hostages held in direct children of "Jails" whose names begin with "Jail" and that
  // carry a jail component. Two such jails with 2 and 3 hostages give 5, the total shown in the
  // status text; a layout without "Jails" gives 0.
  if (SceneObject* jails = level->Find("Jails"))
    for (size_t i = 0; i < jails->ChildCount(); ++i)
      if (SceneObject* jail = jails->Child(i); jail->Name().rfind("Jail", 0) == 0)
        if (auto* j = jail->GetComponent<Entities::EntityJail>()) hostageCount += static_cast<int>(j->Hostages.size());
  UpdateHostageStatus();
  Analytics::OnStartBonusLevel(DataHelper->NewContext(), Configs::LevelType::NIGHT, DataHelper->IsLevelRestarted());
  // The road is set up when its own object wakes, after this one.
  Engine::Ref<SceneObject> layout = level;
  // The layout is captured as a reference and looked up again on the next frame, so one destroyed
  // in between is skipped.
  Tools::NextFrame(*this, [layout] {
    if (SceneObject* l = layout.Get())
      if (auto* road = l->GetComponentInChildren<Components::RoadColoring>()) road->SetGoForward(true);
  });
}

void GameControllerNight::CollectLevels() {
  scene = Engine::SceneManager::GetActiveScene().Find("[SCENE]");
  if (SceneObject* s = scene.Get()) BonusLevel::CollectLayouts(*s, Levels);
  if (levelConfig == nullptr) return;
  levelIndex = levelConfig->LevelIndexOnScene;
  logger.LogDebug("Start night mission with level index " + std::to_string(levelIndex));
  // The index comes from configuration and the list from the scene, so they can disagree: with
  // three layouts, 0 to 2 are accepted, while -1, 3 or an empty entry leaves the level unset and
  // makes Awake stop.
  if (levelIndex < 0 || levelIndex >= static_cast<int>(Levels.size()) || Levels[static_cast<size_t>(levelIndex)].Get() == nullptr) {
    logger.LogError("the scene has no layout " + std::to_string(levelIndex) + ": the mission is not set up");
    return;
  }
  level = Levels[static_cast<size_t>(levelIndex)];
}

// Puts the chosen figure in the placeholder's place in the hierarchy, at the start of the preview
// path. The early returns skip StartPreviewWalk, so the input and the hostage panel that Awake hid
// stay hidden.
void GameControllerNight::CreateCommander() {
  const Configs::ConfigSkins* skins = configMain->ConfigSkins.Get();
  if (skins != nullptr)
    currentCommanderSkin =
        skins->IsDebug ? skins->DebugSkin.Get() : skins->GetSkinById(DataHelper->GameState().SkinsState.CurrentSkinId);
  // Falls back to the default figure both when there is no skin and when the skin has no template
  // of its own.
  Engine::AssetRef<Engine::Template> figure =
      currentCommanderSkin != nullptr && currentCommanderSkin->TemplateGO ? currentCommanderSkin->TemplateGO : DefaultCommander;
  SceneObject* placeholder = Player.Get();
  SceneObject* start = level->Find("PreviewMovingPath");
  if (!figure || placeholder == nullptr || start == nullptr) {
    logger.LogError("no commander figure, placeholder or PreviewMovingPath: the mission is not set up");
    return;
  }
  Plovex::Helpers::ScriptFollow* follow = MainCameraScriptFollow.Get();
  if (follow != nullptr) follow->RecalculateDif(true);
  if (Engine::Camera* camera = Engine::Camera::Main()) {
    // The authored size is saved before it is overwritten, because the tween after the walk
    // returns the camera to it.
    startCameraSize = camera->OrthographicSize;
    camera->OrthographicSize = kPreviewCameraSize;
  }
  SceneObject* commander = Engine::Instantiate(*figure, placeholder->Parent());
  commander->GetTransform().SetPosition(start->GetTransform().Position());
  commander->GetTransform().SetRotation(placeholder->GetTransform().Rotation());
  auto* soldier = commander->GetComponent<Entities::EntitySoldier>();
  if (soldier == nullptr) {
    logger.LogError("the commander's figure has no soldier");
    return;
  }
  // These flags are set before Init is called further down, so that Init already finds them in
  // place.
  soldier->Death = false;
  soldier->SpecialSkin = true;
  soldier->SilentMode = true;
  auto* from = placeholder->GetComponent<Movement::AbsoluteMovementController>();
  auto* to = commander->GetComponent<Movement::AbsoluteMovementController>();
  if (from != nullptr && to != nullptr) {
    // The authored tuning of the placeholder; who drives it is decided below.
    to->MaxSpeed = from->MaxSpeed;
    to->Acceleration = from->Acceleration;
    to->Drag = from->Drag;
    to->RotateByX = from->RotateByX;
    to->MaxRotationX = from->MaxRotationX;
    to->RotationSpeed = from->RotationSpeed;
    to->MovementTolerance = from->MovementTolerance;
    to->MoveToStopSmoothingTime = from->MoveToStopSmoothingTime;
    to->DefaultY = from->DefaultY;
    to->FollowingSoldier = from->FollowingSoldier;
  }
  // The camera is pointed at the new figure before the placeholder is destroyed.
  if (follow != nullptr) follow->GO = commander;
  soldier->Init();
  player = soldier;
  // Must come after the last read of the placeholder: its parent, rotation and movement tuning
  // have all been taken over by now.
  Engine::Destroy(placeholder);
  if (auto* virtualJoystick = commander->GetComponent<Movement::CustomJoystick>()) virtualJoystick->Sensitivity = 1;
  if (SceneObject* soldiers = level->Find("Soldiers")) {
    std::vector<Movement::FollowPathController*> patrols;
    soldiers->GetComponentsInChildren(patrols);
    // Patrols stand still during the preview. They are remembered here so that EndPreview can
    // enable the same ones again.
    for (Movement::FollowPathController* patrol : patrols) {
      patrol->SetEnabled(false);
      enemySoldiers.emplace_back(patrol);
    }
  }
  StartPreviewWalk();
}

// Needs the player and the "PreviewMovingPath" child to exist, as both are dereferenced without a
// test; CreateCommander calls it after checking them.
void GameControllerNight::StartPreviewWalk() {
  Entities::EntitySoldier* soldier = player.Get();
  SceneObject* path = level->Find("PreviewMovingPath");
  auto* walker = soldier->Owner().GetComponent<Movement::FollowPathController>();
  if (walker == nullptr) walker = soldier->Owner().AddComponent<Movement::FollowPathController>();
  previewPath = walker;
  // The callbacks hold a reference instead of a bare pointer, since the walk or the tween may
  // finish after the controller is gone.
  Engine::Ref<GameControllerNight> self(this);
  // Set before SetPath starts the walk, so that the arrival finds its callback. On arrival the
  // camera returns to its saved size in 0.5 seconds and then EndPreview starts; without a main
  // camera it starts at once.
  walker->ObjectOnPosition = [self] {
    GameControllerNight* c = self.Get();
    if (c == nullptr) return;
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
      c->StartRoutine(c->EndPreview());
      return;
    }
    Engine::Tweens::OrthoSize(*camera, c->startCameraSize, kCameraBackTime).OnComplete([self] {
      if (GameControllerNight* again = self.Get()) again->StartRoutine(again->EndPreview());
    });
  };
  walker->SetPath(*path, -1);
}

// Hands the mission to the player. Counting the camera tween, control comes about one second after
// arrival: 0.5 seconds of tween and 0.5 seconds of waiting here.
Engine::Task<> GameControllerNight::EndPreview() {
  co_await Engine::WaitForSeconds(0.5);
  if (corvanDetected || levelComplete) co_return;  // the walk itself ended the mission
  // The offer appears only with the debug state on and a dialog assigned. Declining it leaves for
  // the map as not completed, before the joystick or the patrols are enabled.
  if (gameSettings->DebugGameState) {
    if (UI::Dialogs::UIDialogRVOffer* offer = DialogBonusMissionOffer.Get()) {
      const bool play = co_await offer->Show(UI::Localized("DialogStartBonus.Night.Title"),
                                             UI::Localized("DialogStartBonus.Night.Body"));
      if (!play) {
        GoToMapScene(false);
        co_return;
      }
    }
  }
  if (SceneObject* panel = HostagesStatusPanel.Get()) panel->SetActive(true);
  if (Entities::EntitySoldier* soldier = player.Get())
    if (auto* move = soldier->Owner().GetComponent<Movement::AbsoluteMovementController>()) move->Joystick = Joystick;
  // The path walker is switched off as the joystick takes over, so that two components don't steer
  // the same figure.
  if (Movement::FollowPathController* walker = previewPath.Get()) walker->SetEnabled(false);
  if (SceneObject* hand = TutorialHand.Get()) hand->SetActive(true);
  if (SceneObject* input = InputController.Get()) input->SetActive(true);
  ToolBox::Signals().Send(SignalUIShowMessage(-1, "Messages.SaveHostages"));
  // The references are looked up again because a patrol may have been destroyed since it was
  // collected.
  for (const auto& ref : enemySoldiers)
    if (Movement::FollowPathController* patrol = ref.Get()) patrol->SetEnabled(true);
  previewFinished = true;
}

Entities::EntitySoldier* GameControllerNight::Commander() const { return player.Get(); }

// Reads the number saved from the commander's follower list instead of counting signals, so
// repeated calls do no harm. Before there is a commander it shows 0 followers.
void GameControllerNight::UpdateHostageStatus() {
  Engine::UI::Text* text = TextHostageStatus.Get();
  if (text == nullptr) return;
  const Entities::EntitySoldier* soldier = player.Get();
  const size_t followers = soldier != nullptr ? soldier->Followers.size() : 0;
  text->SetText(UI::FormatText(UI::Localized("GameScreen.Saved"),
                               {std::to_string(followers), std::to_string(hostageCount)}));
}

void GameControllerNight::SetMovementEnabled(bool enabled) {
  if (Entities::EntitySoldier* soldier = player.Get())
    if (auto* move = soldier->Owner().GetComponent<Movement::AbsoluteMovementController>()) move->SetEnabled(enabled);
}

void GameControllerNight::HandleSignal(const SignalFreeHostage&) { UpdateHostageStatus(); }

void GameControllerNight::HandleSignal(const SignalStartMoving&) {
  ToolBox::Signals().Send(SignalUIHideMessage{});
  if (SceneObject* hand = TutorialHand.Get()) hand->SetActive(false);  // the hint has been taken
}

// Reverses the forward setting that Awake gave the road on the frame after the start.
void GameControllerNight::HandleSignal(const SignalStopRoadColoring&) {
  if (SceneObject* l = level.Get())
    if (auto* road = l->GetComponentInChildren<Components::RoadColoring>()) road->SetGoForward(false);
}

void GameControllerNight::HandleSignal(const SignalCorvanDetected&) {
  // Several enemies can each send a detection. The first one starts the siren and the timer; later
  // ones neither restart nor shorten it, and one that comes after the win is ignored.
  if (corvanDetected || levelComplete) return;
  corvanDetected = true;
  if (SceneObject* danger = DangerScreen.Get()) danger->SetActive(true);
  if (SoundController* sounds = Sounds()) sounds->PlayAlarm();
  if (Engine::AudioSource* siren = AudioSiren.Get()) siren->Play();
  Tools::StartTimer(*this, gameSettings->NightMissionLoseTime, [this] {
    // Reaching the finish during the lose time sets levelComplete, which turns the expired timer
    // into a no-op.
    if (!levelComplete) StartRoutine(Lose());
  });
}

Engine::Task<> GameControllerNight::Lose() {
  SetMovementEnabled(false);
  const Entities::EntitySoldier* soldier = player.Get();
  const int followers = soldier != nullptr ? static_cast<int>(soldier->Followers.size()) : 0;
  Analytics::OnCompleteBonusLevel(DataHelper->NewContext(), Configs::LevelType::NIGHT, DataHelper->IsLevelRestarted(),
                                  false, followers);
  ToolBox::Signals().Send(SignalUIHideMessage{});
  UI::UIDialogBonusLevelFailed* dialog = DialogLevelFailed.Get();
  // Without a dialog the result is false, so the mission goes back to the map instead of waiting
  // for an answer.
  const bool restart = dialog != nullptr && co_await dialog->Show();
  if (restart) {
    Engine::SceneManager::ReloadActiveScene();
    co_return;
  }
  GoToMapScene(false);
}

void GameControllerNight::HandleSignal(const SignalLevelComplete&) {
  if (levelComplete) return;
  StartRoutine(Win());
}

Engine::Task<> GameControllerNight::Win() {
  const Entities::EntitySoldier* soldier = player.Get();
  // Works on a copy of the list, so the number of payouts and the length of the wait below stay
  // the same even if the commander's own list changes meanwhile.
  std::vector<Engine::Ref<SceneObject>> followers;
  if (soldier != nullptr) followers = soldier->Followers;
  Analytics::OnCompleteBonusLevel(DataHelper->NewContext(), Configs::LevelType::NIGHT, DataHelper->IsLevelRestarted(),
                                  true, static_cast<int>(followers.size()));
  // Set before the first wait, so that a lose timer running out during the payout or the dialog
  // does not start Lose.
  levelComplete = true;
  SetMovementEnabled(false);
  const Configs::ConfigBalance& balance = configMain->Balance();
  for (size_t i = 0; i < followers.size(); ++i) {
    // The follower's place in the list selects the base reward, and the cast drops the fraction: a
    // factor of 0.5 on a reward of 25 gives 12.
    const auto reward = static_cast<int64_t>(
        balance.NightLevelRewardFactor *
        static_cast<float>(balance.GetEnemyDeathReward(static_cast<int>(i), DataHelper->CurrentLevel(), false)));
    Engine::Ref<SceneObject> follower = followers[i];
    Controllers::DataHelper* data = DataHelper;
    // Payouts are staggered by list position: four followers are paid at 0, 0.5, 1 and 1.5
    // seconds. The money is added first and does not depend on the effect, which needs the pool
    // and a follower that still exists.
    Tools::StartTimer(*this, kPayInterval * static_cast<float>(i), [data, reward, follower] {
      data->AddMoney(reward, "enemy_reward");
      if (auto* pool = ToolBox::Has<Pool::CommonPool>() ? ToolBox::Get<Pool::CommonPool>() : nullptr)
        if (SceneObject* fx = pool->Create(Pool::EntityType::MONEY_FX, true))
          if (auto* money = fx->GetComponent<Pool::MoneyFX>(); money && follower.Get())
            money->InitInPosition(reward, follower->GetTransform().Position());
      if (SoundController* sounds = Sounds()) sounds->PlayGold();
    });
  }
  // Two extra intervals let the last payout be seen before the victory sound: four followers give
  // a wait of 3 seconds, and none still gives 1 second.
  co_await Engine::WaitForSecondsRealtime(kPayInterval * static_cast<double>(followers.size() + 2));
  if (SoundController* sounds = Sounds()) sounds->PlayVictory();
  int64_t reward = 0;
  // Hard currency is paid just for the last opened level, so on any other level the dialog is
  // shown a reward of 0. A missing hard balance also gives 0.
  if (DataHelper->IsLastOpenedLevel()) {
    const Configs::ConfigBalanceHard* hard = configMain->Balance().ConfigBalanceHard.Get();
    reward = hard != nullptr ? hard->BonusLevelReward : 0;
    DataHelper->AddHard(reward, "bonus_level_reward");
  }
  ToolBox::Signals().Send(SignalUIHideMessage{});
  if (UI::UIDialogBonusLevelComplete* dialog = DialogLevelComplete.Get()) co_await dialog->Show(reward);
  GoToMapScene(true);
}

void GameControllerNight::GoToMapScene(bool completedState) {
  // The first call decides whether the mission counts as completed; a later one from another
  // ending is ignored.
  if (leaving) return;
  leaving = true;
  BonusLevel::GoToMapScene(*DataHelper, completedState);
}

}  // namespace Corvans::Controllers
