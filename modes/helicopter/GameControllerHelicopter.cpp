/*
 * Runs a timed helicopter mission from scene setup to the return to the menu. Awake picks the
 * layout, counts its bases, sets the time and starts a preview flight, after which EndPreview
 * hands control to the player. The first SignalStartMoving starts the countdown in Tick. The
 * mission ends when the time runs out or the last base falls; each path sets levelFinished and its
 * own flag before FinishLevel starts, and FinishLevel reads those flags to choose the dialog, the
 * reward and the way out.
 */
#include "modes/helicopter/GameControllerHelicopter.h"

#include "battle/bases/EnemyBaseSimple.h"
#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/FollowController.h"
#include "core/helpers/ScriptFollow.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/JoystickInput.h"
#include "engine/render/Camera.h"
#include "engine/routines/Awaiters.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "modes/BonusLevel.h"
#include "modes/helicopter/EntityHelicopter.h"
#include "services/analytics/Analytics.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigBalanceHard.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/SessionData.h"
#include "ui/common/TextFormat.h"
#include "ui/dialogs/UIDialogBonusLevelComplete.h"
#include "ui/dialogs/UIDialogBonusLevelFailed.h"
#include "ui/dialogs/UIDialogRVOffer.h"

namespace Corvans::Controllers {

using Engine::SceneObject;
using Plovex::Common::ToolBox;
using Plovex::Common::Tools;

void GameControllerHelicopter::Describe(Engine::TypeBuilder<GameControllerHelicopter>& t) {
  using C = GameControllerHelicopter;
  t.Base<BaseGameController>()
      .Field("TimerPanel", &C::TimerPanel)
      .Field("TextTimer", &C::TextTimer)
      .Field("DialogLevelComplete", &C::DialogLevelComplete)
      .Field("DialogLevelFailed", &C::DialogLevelFailed)
      .Field("DialogBonusMissionOffer", &C::DialogBonusMissionOffer)
      .Field("TutorialHand", &C::TutorialHand)
      .Field("InputController", &C::InputController)
      .Field("LevelStars", &C::LevelStars)
      .Field("Levels", &C::Levels)
      .Field("MainCameraScriptFollow", &C::MainCameraScriptFollow);
}

std::string GameControllerHelicopter::TimerText(int seconds) {
  // 59 stays "59", 60 becomes "1:00" and 125 becomes "2:05", the added zero keeping two digits
  // after the colon.
  if (seconds >= -59 && seconds <= 59) return std::to_string(seconds);
  const int rest = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

void GameControllerHelicopter::Awake() {
  if (!SetupBase()) return;
  if (SessionData* session = sessionData.Get()) session->BonusLevel = true;
  levelConfig = BonusLevel::RegisterLevelConfig(*configMain, *DataHelper, logger);
  scene = Engine::SceneManager::GetActiveScene().Find("[SCENE]");
  if (levelConfig == nullptr || scene.Get() == nullptr) return;
  // Layouts are appended in child order, so LevelIndexOnScene counts them from 0, after whatever
  // entries Levels already holds.
  BonusLevel::CollectLayouts(*scene, Levels);
  levelIndex = levelConfig->LevelIndexOnScene;
  logger.LogDebug("Start helicopter mission with level index " + std::to_string(levelIndex));
  // With three layouts, -1 and 3 are both refused, as is a valid index whose object is gone.
  if (levelIndex < 0 || levelIndex >= static_cast<int>(Levels.size()) || !Levels[static_cast<size_t>(levelIndex)].Get()) {
    logger.LogError("the scene has no layout " + std::to_string(levelIndex) + ": the mission is not set up");
    return;
  }
  level = Levels[static_cast<size_t>(levelIndex)];
  BonusLevel::KeepOnlyLayout(Levels, level.Get());
  CollectBases();
  const int bases = static_cast<int>(enemyBases.size());
  // Needs the bases collected first. At 30 seconds a base, three bases give 90, and a single base
  // gives 30 plus kSingleBaseBonus.
  secondsOnLevel = configMain->Balance().BonusLevelTimePerBase * bases + (bases == 1 ? kSingleBaseBonus : 0);
  levelFinished = false;
  // Both stay off during the preview; EndPreview switches them on.
  for (const auto* o : {&TutorialHand, &InputController})
    if (SceneObject* obj = o->Get()) obj->SetActive(false);
  if (Plovex::Helpers::ScriptFollow* follow = MainCameraScriptFollow.Get()) follow->RecalculateDif(false);
  if (Engine::Camera* camera = Engine::Camera::Main()) {
    // Kept before it is overwritten, because the zoom at the end of the preview returns to this
    // size.
    startCameraSize = camera->OrthographicSize;
    camera->OrthographicSize = kPreviewCameraSize;
  }
  LightStars();
  if (SceneObject* panel = TimerPanel.Get()) panel->SetActive(false);
  StartPreviewFlight();
  Analytics::OnStartBonusLevel(DataHelper->NewContext(), Configs::LevelType::HELICOPTER, !DataHelper->IsLastOpenedLevel());
}

void GameControllerHelicopter::CollectBases() {
  SceneObject* enemies = level->Find("Enemies");
  if (enemies == nullptr) return;
  for (size_t i = 0; i < enemies->ChildCount(); ++i)
    if (auto* base = enemies->Child(i)->GetComponent<Entities::EnemyBaseSimple>()) {
      // The index is the child's position under "Enemies", not its place in enemyBases: for
      // children base, tree, base the indices are 0 and 2, while the list has places 0 and 1.
      base->BaseIndex = static_cast<int>(i);
      enemyBases.emplace_back(base);
    }
}

// Null both for an index past the end and for a base whose object is gone, so callers have one
// check to make.
Entities::EnemyBaseSimple* GameControllerHelicopter::Base(size_t i) const {
  return i < enemyBases.size() ? enemyBases[i].Get() : nullptr;
}

void GameControllerHelicopter::StartPreviewFlight() {
  SceneObject* heli = scene->Find("Helicopter");
  SceneObject* from = level->Find("PreviewStartPoint");
  SceneObject* to = level->Find("StartPoint");
  if (heli == nullptr || from == nullptr || to == nullptr) {
    logger.LogError("no Helicopter, PreviewStartPoint or StartPoint: the mission is not set up");
    return;
  }
  helicopter = heli->GetComponent<Entities::EntityHelicopter>();
  Engine::Vector3 start = from->GetTransform().Position();
  // Only x and z come from the start point; the helicopter keeps its own flying height.
  start.y = heli->GetTransform().Position().y;
  heli->GetTransform().SetPosition(start);
  if (Engine::Camera* camera = Engine::Camera::Main()) {
    Engine::Transform& t = camera->Owner().GetTransform();
    Engine::Vector3 p = t.Position();
    // The camera is lined up with the start along x only, its height and depth staying as
    // authored.
    p.x = start.x;
    t.SetPosition(p);
  }
  auto* follower = heli->GetComponent<Movement::FollowController>();
  // Without a follower no arrival would ever be reported, so the preview ends at once.
  if (follower == nullptr) {
    StartRoutine(EndPreview());
    return;
  }
  // The callbacks below can outlive this controller or the helicopter, so they hold Refs and check
  // them when called instead of capturing raw pointers.
  Engine::Ref<GameControllerHelicopter> self(this);
  Engine::Ref<SceneObject> heliRef(heli);
  follower->ManOnPoint = [self, heliRef] {
    GameControllerHelicopter* c = self.Get();
    SceneObject* h = heliRef.Get();
    if (c == nullptr || h == nullptr) return;
    if (auto* f = h->GetComponent<Movement::FollowController>()) f->ForgetFollowObject();
    // The input object is still switched off at this point, so the joystick is connected before
    // the player can use it.
    if (SceneObject* input = c->InputController.Get())
      if (auto* move = h->GetComponent<Movement::AbsoluteMovementController>())
        move->Joystick = input->GetComponentInChildren<Engine::JoystickInput>(true);
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) {
      c->StartRoutine(c->EndPreview());
      return;
    }
    // EndPreview waits for the zoom to finish, so control is not handed over while the view is
    // still changing.
    Engine::Tweens::OrthoSize(*camera, c->startCameraSize, kCameraBackTime).OnComplete([self] {
      if (GameControllerHelicopter* again = self.Get()) again->StartRoutine(again->EndPreview());
    });
  };
  // Set after ManOnPoint, so that an arrival finds its callback in place even if the helicopter is
  // already at the point.
  follower->SetFollowObject(to);
}

Engine::Task<> GameControllerHelicopter::EndPreview() {
  co_await Engine::WaitForSeconds(0.5);
  if (gameSettings->DebugGameState) {
    if (UI::Dialogs::UIDialogRVOffer* offer = DialogBonusMissionOffer.Get()) {
      const bool play = co_await offer->Show(UI::Localized("DialogStartBonus.Helicopter.Title"),
                                             UI::Localized("DialogStartBonus.Helicopter.Body"));
      // Declining leaves through the menu as not completed and skips the handover below.
      if (!play) {
        GoToMapScene(false);
        co_return;
      }
    }
  }
  ToolBox::Signals().Send(SignalUIShowMessage(-1, "Helicopter.DestroyAll"));
  if (SceneObject* hand = TutorialHand.Get()) hand->SetActive(true);
  if (SceneObject* input = InputController.Get()) input->SetActive(true);
  previewFinished = true;
}

void GameControllerHelicopter::HandleSignal(const SignalStartMoving&) {
  // Only the first signal counts: a second one would start another chain of Tick timers and the
  // clock would run twice as fast.
  if (countdownStarted) return;
  countdownStarted = true;
  ToolBox::Signals().Send(SignalUIHideMessage{});
  if (SceneObject* hand = TutorialHand.Get()) hand->SetActive(false);
  if (SceneObject* panel = TimerPanel.Get()) panel->SetActive(true);
  Tick();
}

// Shows the time, takes one off and arms itself again for a second later. Starting from 2 it shows
// 2, 1 and 0, and the fourth call, three seconds after the first, finds -1 and ends the mission.
void GameControllerHelicopter::Tick() {
  // Stops the timer still pending when the last base falls, so a won mission cannot time out
  // afterwards.
  if (levelFinished) return;
  if (secondsOnLevel < 0) {
    // Makes later base signals be ignored and sends FinishLevel to the failed dialog.
    Timeout = true;
    levelFinished = true;
    logger.LogDebug("end of level: timeout");
    Tools::NextFrame(*this, [this] { StartRoutine(FinishLevel()); });
    Analytics::OnCompleteBonusLevel(DataHelper->NewContext(), Configs::LevelType::HELICOPTER,
                                    !DataHelper->IsLastOpenedLevel(), false, -1);
    return;
  }
  if (Engine::UI::Text* text = TextTimer.Get()) text->SetText(TimerText(secondsOnLevel));
  secondsOnLevel -= 1;
  Tools::StartTimer(*this, 1, [this] { Tick(); });
  LightStars();
}

void GameControllerHelicopter::LightStars() {
  const bool single = enemyBases.size() == 1;
  for (size_t i = 0; i < LevelStars.size(); ++i) {
    SceneObject* star = LevelStars[i].Get();
    if (star == nullptr) continue;
    // One star stands for one base: two destroyed light stars 0 and 1 and leave 2 dark. In a
    // mission with a single base, that base lights them all.
    const bool lit = single ? destroyedBases >= 1 : static_cast<int>(i) < destroyedBases;
    // A star with an "On" child keeps its frame visible and only the child is switched; one
    // without is switched as a whole.
    if (SceneObject* on = star->Find("On"))
      on->SetActive(lit);
    else
      star->SetActive(lit);
  }
}

void GameControllerHelicopter::HandleSignal(const SignalBonusEnemyBaseCompleted&) {
  if (Timeout) return;  // a base falling behind the failed dialog changes nothing
  destroyedBases += 1;
  ToolBox::Signals().Send(Missions::SignalMissionEvent{Missions::MissionType::COMPLETE_ENEMY_BASES_HELICOPTER});
  logger.LogDebug("bases progress status " + std::to_string(destroyedBases) + "/" + std::to_string(enemyBases.size()));
  LightStars();
  if (destroyedBases < static_cast<int>(enemyBases.size())) return;
  logger.LogDebug("end of level: sector clear");
  // Both flags are set before the delay, so the countdown cannot end the level while FinishLevel
  // waits.
  SectorClear = true;
  levelFinished = true;
  Tools::StartTimer(*this, kSectorClearDelay, [this] { StartRoutine(FinishLevel()); });
  Analytics::OnCompleteBonusLevel(DataHelper->NewContext(), Configs::LevelType::HELICOPTER,
                                  !DataHelper->IsLastOpenedLevel(), true, -1);
}

Engine::Task<> GameControllerHelicopter::FinishLevel() {
  DataHelper->SendEnemyRewardAnalytics();
  ToolBox::Signals().Send(SignalUIHideMessage{});  // the dialogs stand below the message panel
  // Accepting the failed dialog reloads the scene without touching progress. Refusing it, or
  // having no dialog, falls through to the menu, since SectorClear cannot be set after a timeout.
  if (Timeout) {
    UI::UIDialogBonusLevelFailed* dialog = DialogLevelFailed.Get();
    if (dialog != nullptr && co_await dialog->Show()) {
      Engine::SceneManager::ReloadActiveScene();
      co_return;
    }
  }
  if (!SectorClear) {
    GoToMapScene(false);
    co_return;
  }
  int64_t reward = 0;
  // Only the last opened level pays; replaying an earlier one shows the dialog with 0. This has to
  // be asked before GoToMapScene, which may advance the level.
  if (DataHelper->IsLastOpenedLevel()) {
    const Configs::ConfigBalanceHard* hard = configMain->Balance().ConfigBalanceHard.Get();
    reward = hard != nullptr ? hard->BonusLevelReward : 0;
    DataHelper->AddHard(reward, "bonus_level_reward");
  }
  if (ToolBox::Has<SoundController>()) ToolBox::Get<SoundController>()->PlayVictory();
  if (UI::UIDialogBonusLevelComplete* dialog = DialogLevelComplete.Get()) co_await dialog->Show(reward);
  GoToMapScene(true);
}

void GameControllerHelicopter::GoToMapScene(bool completed) {
  // Leaving twice would repeat the level step, the save and the scene load.
  if (leaving) return;
  leaving = true;
  BonusLevel::GoToMapScene(*DataHelper, completed);
}

}  // namespace Corvans::Controllers
