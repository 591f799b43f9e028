/*
 * Runs a mission of enemy bases from scene start to retreat. Awake picks the layout for the
 * current level and places the squad and camera; a frame later InitEnemyBases collects the bases,
 * matches them with the saved records and creates the healing points. From then on signals drive
 * the level: they open the first dialog, wake the next base and show the retreat arrow, while
 * Update culls distant blocks. Bases, records and rewards share one index, and healingPoints is
 * shifted by one because entry 0 is the level's start.
 */
#include "battle/controllers/GameController.h"

#include <memory>
#include <string>

#include "battle/controllers/ILevelEnemyBase.h"
#include "battle/controllers/ILevelRoad.h"
#include "battle/controllers/ILevelSquad.h"
#include "battle/components/LookAtComponent.h"
#include "battle/entities/EntityHealingPoint.h"
#include "battle/movement/CorvansScriptFollow.h"
#include "battle/pool/CommonPool.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsMenu.h"
#include "core/tools/Tools.h"
#include "engine/scene/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "services/analytics/Analytics.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/ConfigMessages.h"
#include "state/configs/ConfigSkins.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/SessionData.h"

namespace Corvans::Controllers {

using Engine::SceneObject;
using Engine::Vector3;
using Plovex::Common::ToolBox;
using Plovex::Common::Tools;

namespace {
template <class I>
I* FindInterface(const SceneObject& o, Engine::Component** component = nullptr) {
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Engine::Component* c = o.ComponentAt(i);
    if (!c->IsAlive()) continue;
    if (auto* found = dynamic_cast<I*>(c)) {
      if (component) *component = c;
      return found;
    }
  }
  return nullptr;
}

// Null past the end of the records, which Completed reads as a base not yet completed.
Data::DataEnemyBase* RecordAt(Controllers::DataHelper& data, size_t i) {
  auto& records = data.LevelState().EnemyBases;
  return i < records.size() ? &records[i] : nullptr;
}

bool Completed(Controllers::DataHelper& data, size_t i) {
  const Data::DataEnemyBase* r = RecordAt(data, i);
  return r != nullptr && r->Completed;
}
}  // namespace

void GameController::Describe(Engine::TypeBuilder<GameController>& t) {
  t.Base<BaseGameController>().Field("LevelTutorial", &GameController::LevelTutorial).Field("Levels", &GameController::Levels);
}

// Dereferences DataHelper, so it may be asked only after a successful set-up; the signal handlers
// test Ready() first.
bool GameController::Tutorial() const { return DataHelper->TutorialLevel(); }

// The interface is cast again on each call from the stored reference, so callers must expect null
// for an index out of range or a component that is gone.
ILevelEnemyBase* GameController::Base(size_t i) const {
  return i < EnemyBases.size() ? dynamic_cast<ILevelEnemyBase*>(EnemyBases[i].Get()) : nullptr;
}

ILevelSquad* GameController::Squad() const { return dynamic_cast<ILevelSquad*>(squad.Get()); }

// ---- set-up ----------------------------------------------------------------------------------

void GameController::Awake() {
  // Nothing below may run after a failed set-up, as it uses DataHelper and configMain without a
  // test.
  if (!SetupBase()) return;
  if (sessionData) sessionData->BonusLevel = false;
  DataHelper->StartLevel();
  // The placing step reads spawnPoint, which is set whenever ChooseLevel returns true.
  if (ChooseLevel()) PlaceSquadAndCamera();
  // Done even when no level could be chosen. SetupBase registered the controller under its class;
  // this entry lets others find it by interface.
  ToolBox::AddAs<ILevelController>(this);
}

// Goes from the current level number to its configuration, and from that to one of the layouts in
// Levels. On false the squad is not placed and the bases are not set up.
bool GameController::ChooseLevel() {
  const int current = DataHelper->CurrentLevel();
  const Configs::ConfigLevel* config = configMain->Levels().At(current);
  if (config == nullptr) {
    logger.LogError("level " + std::to_string(current) + " is not in the level order: the level is not set up");
    return false;
  }
  // The registry holds a copy, as it does of every configuration, so nothing here changes the authored one.
  std::shared_ptr<Engine::Asset> registered = config->Clone();
  // Points into the registered clone, not the authored asset. The local shared_ptr ends with this
  // method, so the pointer relies on the registry's share.
  levelConfig = static_cast<const Configs::ConfigLevel*>(registered.get());
  ToolBox::Add(registered);
  std::string scene;
  // A wrong scene is only warned about; the layout is still looked up by index in the scene that
  // is running.
  if (Engine::SceneManager::TryGetActiveSceneName(scene) && scene != levelConfig->SceneName)
    logger.LogWarning("level " + std::to_string(current) + " is a level of the scene " + levelConfig->SceneName + ", not of " + scene);

  const int index = levelConfig->LevelIndexOnScene;
  // With 3 entries in Levels, indexes 0 to 2 are accepted; -1, 3 or an empty entry gives null and
  // ends the set-up.
  SceneObject* root = index >= 0 && index < static_cast<int>(Levels.size()) ? Levels[static_cast<size_t>(index)].Get() : nullptr;
  if (root == nullptr) {
    logger.LogError("the scene has no level layout " + std::to_string(index) + " (Levels holds " +
                    std::to_string(Levels.size()) + "): the level is not set up");
    return false;
  }
  levelRoot = root;
  // Queued before the RespawnPoint check, so the signal is due even if this method then returns
  // false. The lambda reads levelRoot when it runs instead of keeping the raw pointer.
  Tools::NextFrame(*this, [this] { ToolBox::Signals().Send(SignalLevelLoaded{levelRoot.Get()}); });
  for (const auto& level : Levels)
    if (SceneObject* other = level.Get(); other && other != root) other->SetActive(false);

  // Takes the direct children only; deeper objects are switched together with their block.
  if (SceneObject* blocks = root->Find("Level Blocks"))
    for (size_t i = 0; i < blocks->ChildCount(); ++i) levelBlocks.emplace_back(blocks->Child(i));
  // Null when the layout has no "Enemies"; CollectEnemyBases then finds no bases.
  if (sessionData) sessionData->EnemiesParent = root->Find("Enemies");
  spawnPoint = root->Find("RespawnPoint");
  if (!spawnPoint) {
    logger.LogError("the level layout " + root->Name() + " has no RespawnPoint: nothing is placed");
    return false;
  }
  return true;
}

void GameController::PlaceSquadAndCamera() {
  SceneObject* sceneRoot = Engine::FindObject("[SCENE]");
  SceneObject* group = sceneRoot ? sceneRoot->Find("ControlGroup") : nullptr;
  if (group == nullptr) return;  // a scene without a squad: nothing more to set up
  controlGroupTransform = group;
  const Engine::Transform& spawn = spawnPoint->GetTransform();
  group->GetTransform().SetPositionAndRotation(spawn.Position(), spawn.Rotation());
  Engine::Component* squadComponent = nullptr;
  // The object is moved before this search, so a group without a squad component still stands at
  // the spawn point.
  if (FindInterface<ILevelSquad>(*group, &squadComponent)) {
    squad = squadComponent;
    ToolBox::Add(squadComponent);
  } else {
    logger.LogWarning("ControlGroup has no squad component: the squad object is moved as it is");
  }

  if (Engine::Camera* camera = Engine::Camera::Main()) {
    Engine::Transform& ct = camera->GetTransform();
    Vector3 p = ct.Position();
    // Only x follows the spawn point; the camera keeps its authored height and depth.
    p.x = spawn.Position().x;
    ct.SetPosition(p);
    camera->OrthographicSize = gameSettings->GetCameraSize(camera->Aspect());
  }

  // Reached only when a ControlGroup was found, so a scene without one gets no base set-up either.
  Tools::NextFrame(*this, [this] { InitEnemyBases(); });

  startArrowHelper = sceneRoot->Find("StartArrowHelper");
  if (SceneObject* arrow = startArrowHelper.Get()) {
    // Takes the spawn point's x and lies at 0 on the other two axes.
    arrow->GetTransform().SetPosition({spawn.Position().x, 0, 0});
    arrow->SetActive(true);
  }
}

// ---- bases -----------------------------------------------------------------------------------

void GameController::CollectEnemyBases() {
  SceneObject* parent = sessionData ? sessionData->EnemiesParent.Get() : nullptr;
  if (parent == nullptr) return;
  std::vector<Engine::Component*> components;
  parent->GetComponentsInChildren(components);
  // The order found here becomes the base index, which also picks the saved record and the reward.
  // Reordering the bases in a layout therefore moves saved progress to other bases.
  for (Engine::Component* c : components)
    if (c->IsActiveAndEnabled() && dynamic_cast<ILevelEnemyBase*>(c)) EnemyBases.emplace_back(c);
  // An authoring template left at the end is not part of the level.
  if (!EnemyBases.empty() && EnemyBases.back()->Owner().Name().rfind("TEMPLATE", 0) == 0) EnemyBases.pop_back();
}

// Makes the record list exactly as long as the base list. From 5 records and 3 bases, two records
// are dropped and the third is reopened. From 2 records and 3 bases, the second is reopened and a
// new one with index 2 is added. With no bases the list ends up empty, hence the second empty
// test.
void GameController::ReconcileBaseRecords() {
  auto& records = DataHelper->LevelState().EnemyBases;
  const size_t n = EnemyBases.size();
  if (!records.empty()) {
    while (records.size() > n) records.pop_back();
    // With a full list this is the level's last base, which is never loaded completed.
    if (!records.empty()) records.back().Completed = false;
  }
  // All records exist before any base is given one: bases may keep theirs by reference.
  for (size_t i = records.size(); i < n; ++i) records.push_back(Data::DataEnemyBase{static_cast<int>(i), false});
}

void GameController::InitEnemyBases() {
  // Must come first: it fills entry 0 with the level's start, and each base then adds one entry
  // behind it.
  AddHealingPoint(spawnPoint.Get(), false);
  CollectEnemyBases();
  const size_t n = EnemyBases.size();
  logger.LogDebug("Init enemy bases with level " + std::to_string(DataHelper->CurrentLevel()) + " base number is " +
                  std::to_string(n));
  // Has to precede the loop, which indexes the records by base number without a bounds test.
  ReconcileBaseRecords();
  const auto& rewards = levelConfig->EnemyRewards;
  for (size_t i = 0; i < n; ++i) {
    ILevelEnemyBase* base = Base(i);
    if (base == nullptr) {
      healingPoints.emplace_back(nullptr);  // keeps entry k+1 at base k
      continue;
    }
    if (i >= rewards.size())
      logger.LogError("level " + std::to_string(DataHelper->CurrentLevel()) + " has no enemy reward for base " + std::to_string(i));
    // A base without a configured reward is still initialised, with a reward of 0.
    base->Init(DataHelper->LevelState().EnemyBases[i], configMain->Balance(), i < rewards.size() ? rewards[i] : 0);
    AddHealingPoint(base->GetRespawnPoint(), true);
  }
  UpdateStaticEnemiesActiveState();

  // In the tutorial the zones, the road and the move to the last completed base are all left out
  // here.
  if (!Tutorial()) {
    ShowHealingZones();
    ShowRoad();
    Tools::NextFrame(*this, [this] {
      logger.LogDebug("MOVE CAMERA");
      MoveToLastSpawnPoint();
      Engine::Camera* camera = Engine::Camera::Main();
      auto* follow = camera ? camera->Owner().GetComponent<Movement::CorvansScriptFollow>() : nullptr;
      // Must follow MoveToLastSpawnPoint, because it reads the group's position to bring the
      // camera there at once.
      if (follow && controlGroupTransform) follow->ForceMove(controlGroupTransform->GetTransform().Position());
    });
  }

  // A level that is no longer the last opened one counts as a restart.
  const bool lastOpened = DataHelper->IsLastOpenedLevel();
  const bool isRestarted = !lastOpened;
  // Level 1 played as the last opened level sends no level start from here; replayed later, it
  // does, marked as restarted.
  if (!(DataHelper->CurrentLevel() == 1 && lastOpened)) Analytics::OnGameStartLevel(DataHelper->NewContext(), isRestarted);
  if (!Tutorial()) Analytics::OnGameStartSubLevel(DataHelper->NewContext(), isRestarted);
}

// Adds exactly one entry on every path, null on failure, so later bases keep their place in
// healingPoints.
void GameController::AddHealingPoint(SceneObject* point, bool showText) {
  const Engine::Template* tmpl = gameSettings->TemplateHealingPoint.Get();
  if (point == nullptr || tmpl == nullptr) {
    logger.LogError(point == nullptr ? "a healing point without a respawn point to stand at"
                                     : "GameSettings.TemplateHealingPoint is not set");
    healingPoints.emplace_back(nullptr);
    return;
  }
  // Created inactive; ShowHealingZones decides later which points appear.
  SceneObject* healing = Engine::Instantiate(*tmpl, point, Engine::CopyActivation::Inactive);
  healing->GetTransform().SetLocalPosition(Vector3::Zero());
  // SetRotation, unlike the local position above, is not relative to the point, so the healing
  // point does not take over its turn.
  healing->GetTransform().SetRotation(Engine::Quaternion::Identity());
  if (auto* entity = healing->GetComponent<Entities::EntityHealingPoint>())
    if (SceneObject* text = entity->TextHealingPoint.Get()) text->SetActive(showText);
  healingPoints.emplace_back(healing);
}

// Lets at most one base be alive: the first whose record is not completed. With records done,
// open, open the calls get false, true, false. Once all are completed, each gets false.
void GameController::UpdateStaticEnemiesActiveState() {
  bool firstOpenFound = false;
  for (size_t i = 0; i < EnemyBases.size(); ++i) {
    ILevelEnemyBase* base = Base(i);
    if (base == nullptr) continue;
    const bool alive = !firstOpenFound && !Completed(*DataHelper, i);
    if (alive) firstOpenFound = true;
    base->UpdateStaticEnemiesActiveState(alive);
  }
}

// Record i controls healing point i + 1. With three bases and entries 0 to 3, records 0 and 1
// switch entries 1 and 2, and entry 3 is left alone.
void GameController::ShowHealingZones() {
  // The start point does not depend on progress.
  if (!healingPoints.empty())
    if (SceneObject* start = healingPoints[0].Get()) start->SetActive(true);
  const auto& records = DataHelper->LevelState().EnemyBases;
  // The point at the last base is never shown here.
  for (size_t i = 0; i + 1 < records.size() && i + 1 < healingPoints.size(); ++i)
    if (SceneObject* point = healingPoints[i + 1].Get()) point->SetActive(records[i].Completed);
}

// Strictly below the limit: with a setting of 3 the road shows on levels 1 and 2.
bool GameController::RoadShown() const { return DataHelper->CurrentLevel() < gameSettings->LevelsToShowRoad; }

// Colours the roads up to and including the first open base. With done, open, open, roads 0 and 1
// are switched and road 2 is not reached.
void GameController::ShowRoad() {
  if (!RoadShown()) return;
  for (size_t i = 0; i < EnemyBases.size(); ++i) {
    if (ILevelEnemyBase* base = Base(i))
      if (ILevelRoad* road = base->GetRetreatRoad()) road->SetGoForward(true);
    if (!Completed(*DataHelper, i)) break;  // the first open base's road is coloured too
  }
}

// Resets the road of each base, whatever its progress, so it needs no knowledge of what ShowRoad
// switched on.
void GameController::HideRoad() {
  if (!RoadShown()) return;
  for (size_t i = 0; i < EnemyBases.size(); ++i)
    if (ILevelEnemyBase* base = Base(i))
      if (ILevelRoad* road = base->GetRetreatRoad()) road->SetGoForward(false);
}

// Walks the completed bases from the start, stops at the first open one and returns how many it
// passed. With done, done, open the squad goes to base 1's respawn point and the result is 2. With
// none completed it goes to the level's start.
int GameController::MoveToLastSpawnPoint() {
  SceneObject* point = spawnPoint.Get();
  size_t i = 0;
  while (i < EnemyBases.size() && Completed(*DataHelper, i)) {
    // A completed base without a respawn point is still counted, but the squad goes to the nearest
    // earlier point.
    if (ILevelEnemyBase* base = Base(i))
      if (SceneObject* respawn = base->GetRespawnPoint()) point = respawn;
    ++i;
  }
  if (point != nullptr) {
    const Engine::Transform& at = point->GetTransform();
    // The squad component gets the move when there is one; the bare group object is moved only
    // without it.
    if (ILevelSquad* s = Squad()) s->MoveGroupTo(at.Position(), at.Rotation());
    else if (SceneObject* group = controlGroupTransform.Get()) group->GetTransform().SetPositionAndRotation(at.Position(), at.Rotation());
  }
  return static_cast<int>(i);
}

bool GameController::IsSimpleBase(int index) const {
  // The sign is tested before the cast, which would turn -1 into a huge index. An unknown base
  // answers false.
  const ILevelEnemyBase* base = index >= 0 ? Base(static_cast<size_t>(index)) : nullptr;
  return base != nullptr && base->IsSimpleBase();
}

bool GameController::HasBoss(int index) const {
  const ILevelEnemyBase* base = index >= 0 ? Base(static_cast<size_t>(index)) : nullptr;
  return base != nullptr && base->HasBoss();
}

bool GameController::IsBaseCompleted(int index) const {
  // Ready() comes first because Completed dereferences DataHelper. The two queries above need no
  // such test, as the base list is simply empty before set-up.
  return Ready() && index >= 0 && Completed(*DataHelper, static_cast<size_t>(index));
}

void GameController::ClearPools() {
  if (ToolBox::Has<Pool::CommonPool>()) ToolBox::Get<Pool::CommonPool>()->Clear();
}

// ---- signals ---------------------------------------------------------------------------------

void GameController::HandleSignal(const SignalUILoadingScreenClosed&) {
  if (!Ready()) return;
  auto& level = DataHelper->LevelState();
  // Abilities or weapons already held mean the level has been started before, so no opening dialog
  // is shown. This must be tested before AddSkinAbilities, which fills the same ability list.
  if (!level.AbilityIndexes.empty() || !level.WeaponIndexes.empty()) {
    ToolBox::Signals().Send(SignalUIHideDialogUpgrades{});
    return;
  }
  if (!Tutorial()) AddSkinAbilities();
  if (Tutorial()) {
    const auto* messages = ToolBox::Get<Configs::ConfigMessages>();
    // Without a messages configuration the signal still goes out, with an empty text.
    ToolBox::Signals().Send(SignalUIShowMessage(messages ? messages->StartLevelTutorial : std::string()));
  } else if (DataHelper->CurrentLevel() == 1 && DataHelper->IsLastOpenedLevel()) {
    ToolBox::Signals().Send(SignalUIShowDialogUpgrades{});
  } else {
    ToolBox::Signals().Send(SignalUIShowDialogImprovements{});
  }
}

void GameController::AddSkinAbilities() {
  const Configs::ConfigSkins* skins = configMain->ConfigSkins.Get();
  const int id = DataHelper->GameState().SkinsState.CurrentSkinId;
  const Data::Items::ItemSkin* skin = skins ? skins->GetSkinById(id) : nullptr;
  if (skin == nullptr) {
    logger.LogError("no skin " + std::to_string(id) + " in the skins configuration: it brings no abilities");
    return;
  }
  auto& level = DataHelper->LevelState();
  // The test keeps an ability from being listed twice, also when the skin itself names it twice.
  for (Configs::AbilityType type : skin->Abilities)
    if (!level.HasAbility(type)) level.AbilityIndexes.emplace_back(type);
}

void GameController::HandleSignal(const SignalStartMoving&) {
  if (!Ready()) return;
  if (sessionData) sessionData->MovingStarted = true;
  ToolBox::Signals().Send(SignalUIHideMessage{});
  if (Tutorial()) Analytics::OnTutorialTap(DataHelper->NewContext());
}

void GameController::HandleSignal(const SignalShowHealingZones&) {
  if (Ready()) ShowHealingZones();
}

void GameController::HandleSignal(const SignalRetreat& signal) {
  if (!Ready()) return;
  // The end of a retreat hides the arrow and drops its target but keeps the object for the next
  // one. If no arrow was made yet, there is nothing to do.
  if (!signal.Status) {
    if (SceneObject* arrow = retreatArrow.Get()) {
      arrow->SetActive(false);
      if (auto* look = arrow->GetComponent<Components::LookAtComponent>()) look->Clear();
    }
    return;
  }
  // The arrow is made at the first retreat and reused after that.
  if (!retreatArrow) {
    const Engine::Template* tmpl = gameSettings ? gameSettings->TemplateRetratArrow.Get() : nullptr;
    SceneObject* group = controlGroupTransform.Get();
    if (tmpl == nullptr || group == nullptr) {
      logger.LogError(tmpl == nullptr ? "GameSettings.TemplateRetratArrow is not set" : "no squad to show the retreat arrow on");
      return;
    }
    retreatArrow = Engine::Instantiate(*tmpl, group);
  }
  SceneObject* arrow = retreatArrow.Get();
  arrow->SetActive(true);
  // The count of completed bases is also the index of the point to fall back to: 0 leads to the
  // level's start, and 2 leads to entry 2, which stands at base 1.
  const size_t n = static_cast<size_t>(DataHelper->LevelState().NumberCompletedBasesOnLevel());
  if (auto* look = arrow->GetComponent<Components::LookAtComponent>())
    look->SetLookAt(n < healingPoints.size() ? healingPoints[n].Get() : nullptr);
}

void GameController::HandleSignal(const SignalEnterEnemyBase& signal) {
  // Done on entering any base, completed or not, and without waiting for Ready().
  if (SceneObject* arrow = startArrowHelper.Get()) arrow->SetActive(false);
  if (!signal.BaseCompleted && Ready() && Tutorial()) HideRoad();
}

void GameController::HandleSignal(const SignalEnemyBaseCompleted&) {
  // Relies on the base's record being marked completed before the signal arrives; otherwise the
  // same base would be chosen as the open one again.
  if (Ready()) UpdateStaticEnemiesActiveState();
}

// ---- every frame -----------------------------------------------------------------------------

void GameController::Update() {
  // Measuring the distance to each block is spread out: with a period of 10, say, it runs on
  // frames 10, 20, 30.
  if (Engine::Time::FrameCount() % kBlockCullingPeriod != 0) return;
  if (Engine::Time::TimeSinceLevelLoad() < kBlockCullingStart) return;
  CullLevelBlocks();
}

// Distance is measured from the block's own position, not its edges, so a large block can vanish
// while part of it is still near. A block exactly at the limit is switched off.
void GameController::CullLevelBlocks() {
  SceneObject* group = controlGroupTransform.Get();
  // Without a squad to measure from, the blocks keep their present state.
  if (group == nullptr) return;
  const Vector3 squadPosition = group->GetTransform().Position();
  for (const auto& blockRef : levelBlocks)
    if (SceneObject* block = blockRef.Get())
      block->SetActive(Vector3::Distance(block->GetTransform().Position(), squadPosition) < kBlockVisibleDistance);
}

}  // namespace Corvans::Controllers
