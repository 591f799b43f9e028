/*
 * Sets up the menu's level map and carries a choice on it through to a loaded scene. Awake fetches
 * the shared services, dresses points and roads, places the camera and preselects the saved level.
 * A tapped point then comes back as a signal that refreshes the card and buttons and stores the
 * level in nextLoadLevel. The play button, the restart offer's callback and the tutorial start all
 * end in LoadSelectedLevel, which reads that field, so it has to be set first. Update only steps
 * the road animation.
 */
#include "ui/menu/MapController.h"

#include <algorithm>
#include <string>

#include "core/registry/ToolBox.h"
#include "engine/core/Assert.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "ui/menu/LevelAvailability.h"
#include "ui/menu/LevelMapPoint.h"
#include "ui/menu/MenuHelpers.h"
#include "ui/menu/UISelectedLevelPanel.h"

namespace Corvans::Controllers {

using Plovex::Common::ToolBox;
using UI::SetShown;

void MapController::Describe(Engine::TypeBuilder<MapController>& t) {
  t.Field("LoadingScreen", &MapController::LoadingScreen)
      .Field("ButtonStartMission", &MapController::ButtonStartMission)
      .Field("ButtonRestartMission", &MapController::ButtonRestartMission)
      .Field("ButtonOpenSkins", &MapController::ButtonOpenSkins)
      .Field("UpgradeBaseNotification", &MapController::UpgradeBaseNotification)
      .Field("TutorialUpgradeBaseGO", &MapController::TutorialUpgradeBaseGO)
      .Field("StandartLevelPoints", &MapController::StandartLevelPoints)
      .Field("HelicopterLevelPoints", &MapController::HelicopterLevelPoints)
      .Field("NightLevelPoints", &MapController::NightLevelPoints)
      .Field("SelectedLevelPanel", &MapController::SelectedLevelPanel)
      .Field("LevelTypeIcons", &MapController::LevelTypeIcons)
      .Method("OnClickPlay", &MapController::OnClickPlay)
      .Method("OnClickReplay", &MapController::OnClickReplay)
      .Method("OnClickUpgradeBase", &MapController::OnClickUpgradeBase)
      .Method("OnClickOpenSkins", &MapController::OnClickOpenSkins);
}

// ---- creation --------------------------------------------------------------------------------

void MapController::Awake() {
  SetShown(ButtonRestartMission, false);
  SetShown(ButtonStartMission, true);
  isBonusNext = false;
  nextLoadLevel = -1;
  loading.Begin();
  gameSettings = ToolBox::Get<Configs::GameSettings>();
  configMain = ToolBox::Get<Configs::ConfigMain>();
  dataHelper = ToolBox::Get<DataHelper>();
  // A menu scene whose start-up does not register the game's configuration is broken content.
  CORVANS_ASSERT(gameSettings != nullptr && configMain != nullptr && dataHelper != nullptr,
                 "the map needs GameSettings, ConfigMain and DataHelper registered");
  ToolBox::Add(this);
  UI::RegisterRemoteConfigs(gameSettings);

  // The list of opened levels starts with level 0, so the newest level is the size less one: four
  // entries mean level 3.
  const int newest = static_cast<int>(dataHelper->Levels().size()) - 1;
  SetUpPoints(newest, dataHelper->CurrentLevel());
  SetUpRoads(newest);
  SetShown(UpgradeBaseNotification, dataHelper->IsShowUpgradeBaseNotification());
  // Three entries are levels 0, 1 and 2, so the hints show only while level 2 is the newest and
  // the upgrade tutorial is not done.
  tutorialUpgradeBase =
      dataHelper->Levels().size() == 3 && !dataHelper->TutorialState().CompletedUpgradeBaseTutorial;
  for (const auto& hint : TutorialUpgradeBaseGO)
    SetShown(hint, tutorialUpgradeBase);
  SetShown(LoadingScreen, true);
  // PlaceCamera takes a count of opened levels, hence the one added back.
  PlaceCamera(newest + 1);
  if (dataHelper->GameState().SkinsState.SkinStates.size() == 1) SetShown(ButtonOpenSkins, false);
  nextLoadLevel = dataHelper->CurrentLevel();
  loadBonusNext = isBonusNext;
  // This sets only the card and the buttons; the selected look of the point was already set by
  // SetUpPoints.
  ShowChoice(nextLoadLevel, false);
}

void MapController::SetUpPoints(int newest, int current) {
  const auto& levels = dataHelper->Levels();
  for (size_t i = 0; i < StandartLevelPoints.size(); ++i) {
    Entities::LevelMapPoint* point = StandartLevelPoints[i].Get();
    if (point == nullptr) continue;
    // Level 0 has no point, so the first point in the list is level 1.
    const int level = static_cast<int>(i) + 1;
    const bool opened = level <= newest;
    // Testing `opened` first also guards the index, as the list ends at the newest level.
    const bool completed = opened && levels[static_cast<size_t>(level)].Completed;
    point->SetLevel(level);
    point->DisableStates();
    // The look follows what the player has opened, not CurrentLevel: after a replay of an
    // earlier level CurrentLevel stays on it, and the later levels are still open.
    if (!opened)
      SetShown(point->StateLocked, true);
    else if (completed)
      SetShown(point->StateCompleted, true);
    else if (level == newest)
      SetShown(point->StateNextLevel, true);
    else
      SetShown(point->StateUncompleted, true);
    // The selected look lies on top of the look chosen above and does not replace it.
    SetShown(point->StateSelected, level == current);
    if (Engine::Collider* collider = point->Owner().GetComponent<Engine::Collider>())
      collider->SetEnabled(opened);
    if (const auto* icon = TypeIcon(configMain->Levels().At(level))) point->SetTypeIcon(*icon);
  }
}

void MapController::SetUpRoads(int newest) {
  Engine::SceneObject* roads = Engine::FindObject("[SCENE]/Roads");
  if (roads == nullptr) return;
  for (size_t k = 0; k < roads->ChildCount(); ++k) {
    Engine::SceneObject* road = roads->Child(k);
    const int index = static_cast<int>(k);
    // Road k leads to level k + 2 and shows once that level is open. With level 4 as the newest,
    // roads 0 to 2 show and road 2 is animated; below level 2 no road shows.
    road->SetActive(newest - 2 >= index);
    if (index == newest - 2 && road->ChildCount() > 1) {
      // The scale is read before any punch can distort it. Every block is later reset to this one
      // value, so the blocks of a road need to share a scale.
      roadBlockScale = road->Child(1)->GetTransform().LocalScale();
      AnimateRoad(*road);
    }
  }
}

void MapController::PlaceCamera(int openedLevels) {
  Engine::Camera* camera = Engine::Camera::Main();
  if (camera == nullptr || StandartLevelPoints.empty() || !StandartLevelPoints.front()) return;
  // A point's place along the scroll is its z plus half its x: z 10 and x 4 count as 12.
  auto along = [](const Entities::LevelMapPoint& p) {
    const Engine::Vector3 at = p.GetTransform().Position();
    return at.z + at.x * 0.5f;
  };
  Engine::Transform& view = camera->GetTransform();
  // The scene's own distance between the camera and the first point is kept for every target, so
  // it must be read before the camera moves. A first point at z 5 and a camera at -3 give 8; a
  // target at 25 along the scroll then sends the camera to 17.
  const float offset = StandartLevelPoints.front()->GetTransform().Position().z - view.Position().z;
  // The newest point the list has: a finished campaign opens more levels than it has points.
  const size_t index =
      std::min(static_cast<size_t>(std::max(openedLevels - 1, 0)), StandartLevelPoints.size() - 1);
  if (const Entities::LevelMapPoint* target = StandartLevelPoints[index].Get())
    Engine::Tweens::MoveZ(view, along(*target) - offset, kCameraMoveTime);
  MinCamaraZPosition = along(*StandartLevelPoints.front()) - offset;
  if (const Entities::LevelMapPoint* last = StandartLevelPoints.back().Get())
    MaxCamaraZPosition = along(*last) - offset;
}

// Returns null for an unknown level or a type beyond the icon list. Otherwise the pointer leads
// into LevelTypeIcons and holds only while that vector is not changed.
const Engine::AssetRef<Engine::UI::Sprite>* MapController::TypeIcon(
    const Configs::ConfigLevel* config) const {
  if (config == nullptr) return nullptr;
  const size_t type = static_cast<size_t>(config->LevelType);
  return type < LevelTypeIcons.size() ? &LevelTypeIcons[type] : nullptr;
}

// ---- bus and loading ------------------------------------------------------------------------

void MapController::OnEnable() {
  // The flag pairs each Add with one Remove, even if enabling or disabling is repeated.
  if (subscribed) return;
  ToolBox::Signals().Add(*this);
  subscribed = true;
}

void MapController::OnDisable() {
  if (!subscribed) return;
  ToolBox::Signals().Remove(*this);
  subscribed = false;
}

void MapController::HandleSignal(const Helpers::SignalRemoteConfigFetched&) {
  loading.OnRemoteConfigFetched();
}

// Level 0 as the current level marks the new player. LoadSelectedLevel can start it without a tap
// because Awake has already copied CurrentLevel into nextLoadLevel.
void MapController::OnLoadingComplete() {
  if (gameSettings->FTUEShowMap || dataHelper->CurrentLevel() != 0) {
    SetShown(LoadingScreen, false);
    return;
  }
  // A new player goes straight into the tutorial level; without its scene the map shows why.
  if (!LoadSelectedLevel()) SetShown(LoadingScreen, false);
}

// ---- choosing and playing -------------------------------------------------------------------

void MapController::HandleSignal(const SignalUIChooseLevel& signal) {
  UI::PlayUiClick();
  // Both calls are needed: the first updates what the player sees, the second stores what the play
  // button will load.
  ShowChoice(signal.Level, signal.IsBonus);
  MakeSelectedActive(signal.Level, signal.IsBonus);
}

void MapController::ShowChoice(int level, bool isBonus) {
  const Configs::ConfigLevel* config = configMain->Levels().At(level);
  // The restart offer is for replaying an earlier level, as in the strip menu; the newest level
  // and the one in progress play at once.
  const bool restart = !isBonus && config != nullptr && UI::NeedsRestartOffer(*dataHelper, *config, level);
  // Exactly one of the two buttons is offered for a choice.
  SetShown(ButtonStartMission, !restart);
  SetShown(ButtonRestartMission, restart);
  // This answer counts only when there is no card; otherwise the result of the card's Show
  // replaces it.
  bool playable = config != nullptr && UI::CanOpenLevel(*config);
  if (UI::UISelectedLevelPanel* panel = SelectedLevelPanel.Get()) {
    // Passed when the level has no type icon, so that a null pointer is not dereferenced.
    static const Engine::AssetRef<Engine::UI::Sprite> none;
    const auto* icon = TypeIcon(config);
    playable = panel->Show(level, icon != nullptr ? *icon : none);
  }
  for (const auto* button : {&ButtonStartMission, &ButtonRestartMission})
    if (Engine::UI::Button* b = ButtonOf(*button)) b->Interactable = playable;
}

Engine::UI::Button* MapController::ButtonOf(const Engine::Ref<Engine::SceneObject>& object) const {
  return object ? object->GetComponent<Engine::UI::Button>() : nullptr;
}

void MapController::MakeSelectedActive(int level, bool isBonus) {
  logger.LogDebug("MakeSelectedActive level: " + std::to_string(level) +
                  " bonus:" + (isBonus ? "True" : "False"));
  loadBonusNext = isBonus;
  nextLoadLevel = level;
  // Clearing all three lists first leaves at most one point marked as selected.
  for (const auto* list : {&StandartLevelPoints, &HelicopterLevelPoints, &NightLevelPoints})
    for (const auto& point : *list)
      if (point) SetShown(point->StateSelected, false);
  // Level 1 maps to index 0. Level 0 would wrap round to a huge index, which the range tests below
  // reject. A bonus level or one past the last point is still stored for loading but lights no
  // point.
  const size_t index = static_cast<size_t>(level - 1);
  if (!isBonus && level >= 1 && index < StandartLevelPoints.size() && StandartLevelPoints[index])
    SetShown(StandartLevelPoints[index]->StateSelected, true);
}

// Uses the points' own flag and leaves their colliders alone, since those carry the locked state.
void MapController::SetIgnoreTouchOnPoints(bool ignore) {
  for (const auto* list : {&StandartLevelPoints, &HelicopterLevelPoints, &NightLevelPoints})
    for (const auto& point : *list)
      if (point) point->IgnoreOnMouseDown = ignore;
}

void MapController::OnClickPlay() {
  UI::PlayUiClick();
  LoadSelectedLevel();
}

void MapController::OnClickReplay() {
  UI::PlayUiClick();
  // The level is read when the callback runs, not when the offer opens. The callback holds `this`,
  // so the controller must still exist by then.
  UI::RequestRestartOffer(*dataHelper, logger, [this] {
    UI::PlayUiClick();
    LoadSelectedLevel();
  });
}

bool MapController::LoadSelectedLevel() {
  logger.LogDebug("Load Level");
  // Both checks come before any change, so a level that fails them leaves the save and the loading
  // screen as they were.
  const Configs::ConfigLevel* config = configMain->Levels().At(nextLoadLevel);
  if (config == nullptr) {
    logger.LogError("Level " + std::to_string(nextLoadLevel) + " is not in the level order");
    return false;
  }
  if (!UI::CanOpenLevel(*config)) {
    logger.LogError("The scene " + config->SceneName + " of level " + std::to_string(nextLoadLevel) +
                    " is not in this build");
    return false;
  }
  SetShown(LoadingScreen, true);
  // The choice goes into the save before the scene changes, so it is already stored when the new
  // scene starts.
  dataHelper->GameState().CurrentLevel = nextLoadLevel;
  dataHelper->Save();
  return Engine::SceneManager::LoadScene(config->SceneName);
}

void MapController::OnClickUpgradeBase() {
  UI::OpenBaseImprovement(*dataHelper, *gameSettings, LoadingScreen, logger);
}

void MapController::OnClickOpenSkins() {
  UI::OpenSkins(*gameSettings);
}

// ---- road animation -------------------------------------------------------------------------

// Block k is reset and punched k x 0.5 s into each round; a round lasts blocks x 0.5 + 0.6 s
// and starts again while the scene lives. Stepped here rather than by timers: nothing is
// allocated per round.
void MapController::AnimateRoad(Engine::SceneObject& roadParent) {
  // Replacing the whole record means one road at a time, starting from block 0. The caller must
  // have set roadBlockScale beforehand.
  roadAnimation = RoadAnimation{Engine::Ref<Engine::SceneObject>(&roadParent), 0, 0};
}

void MapController::Update() {
  // Unscaled time keeps the road moving while game time is slowed or stopped.
  StepRoadAnimation(Engine::Time::UnscaledDeltaTime());
}

void MapController::StepRoadAnimation(float dt) {
  Engine::SceneObject* road = roadAnimation.road.Get();
  if (road == nullptr) return;
  const size_t blocks = road->ChildCount();
  roadAnimation.elapsed += dt;
  // A loop, because a long frame can make several blocks due: at 1.1 s blocks 0, 1 and 2 (due at
  // 0, 0.5 and 1.0 s) have all started.
  while (roadAnimation.nextBlock < blocks &&
         roadAnimation.elapsed >= static_cast<float>(roadAnimation.nextBlock) * kRoadBlockDelay) {
    Engine::Transform& block = road->Child(roadAnimation.nextBlock++)->GetTransform();
    // The old tween ends before the reset; left running, it could overwrite the scale and disturb
    // the new punch.
    Engine::Tweens::Kill(block);
    block.SetLocalScale(roadBlockScale);
    Engine::Tweens::PunchScale(block, roadBlockScale * 0.5f, kRoadPunchTime, 1, 1);
  }
  const float round = static_cast<float>(blocks) * kRoadBlockDelay + kRoadPunchTime;
  if (roadAnimation.elapsed >= round) {
    // Subtracting the round keeps the overshoot, so the rhythm holds: four blocks make a 2.6 s
    // round, and 2.65 s carries 0.05 s into the next.
    roadAnimation.elapsed -= round;
    roadAnimation.nextBlock = 0;
  }
}

}  // namespace Corvans::Controllers
