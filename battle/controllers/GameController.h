#pragma once
// The controller of a normal mission. Of the level layouts the mission scene holds it runs the
// one the player is on and switches the others off; it places the squad and the camera at the
// level's respawn point, initialises the level's enemy bases from their saved records, creates
// the healing points, shows the guiding road, answers the in-level signals of moving,
// retreating, entering and completing bases, and keeps distant level blocks switched off.
//
// Frame 0 (creation): the layout is chosen, the squad and camera placed. Frame 1:
// SignalLevelLoaded, then the bases and healing points. Frame 2 (not on the tutorial level):
// the squad moves to the last respawn point reached and the camera jumps there.
//
// Registry entries after the shared ones: the running ConfigLevel, the squad component, and the
// controller once more under ILevelController, for the level's interface.
#include <vector>

#include "battle/controllers/BaseGameController.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsLevel.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "state/controllers/ILevelController.h"

namespace Corvans::Controllers {

class ILevelEnemyBase;
class ILevelSquad;

class GameController : public BaseGameController,
                       public ILevelController,
                       public Plovex::Common::IReceive<SignalUILoadingScreenClosed>,
                       public Plovex::Common::IReceive<SignalStartMoving>,
                       public Plovex::Common::IReceive<SignalShowHealingZones>,
                       public Plovex::Common::IReceive<SignalRetreat>,
                       public Plovex::Common::IReceive<SignalEnterEnemyBase>,
                       public Plovex::Common::IReceive<SignalEnemyBaseCompleted> {
 public:
  static constexpr float kBlockVisibleDistance = 100;
  static constexpr int kBlockCullingPeriod = 60;  // frames
  static constexpr float kBlockCullingStart = 2;  // seconds after the scene loaded

  Engine::Ref<Engine::SceneObject> LevelTutorial;  // authored; nothing here reads it
  std::vector<Engine::Ref<Engine::SceneObject>> Levels;
  // The running level's bases in scene order, each a component that implements
  // ILevelEnemyBase (see Base()).
  std::vector<Engine::Ref<Engine::Component>> EnemyBases;

  GameController() : BaseGameController("GameController") {}
  static void Describe(Engine::TypeBuilder<GameController>& t);

  void InitEnemyBases();
  void ShowRoad() override;
  void HideRoad();
  void AddHealingPoint(Engine::SceneObject* point, bool showText);
  // Moves the squad to the respawn point reached so far; the number of leading completed bases.
  int MoveToLastSpawnPoint();
  void ShowHealingZones();
  void UpdateStaticEnemiesActiveState();

  // What the level's interface asks (ILevelController).
  int EnemyBaseCount() const override { return static_cast<int>(EnemyBases.size()); }
  bool IsSimpleBase(int index) const override;
  bool HasBoss(int index) const override;
  bool IsBaseCompleted(int index) const override;
  void SaveGameState() override { BaseGameController::SaveGameState(); }
  void ClearPools() override;

  ILevelEnemyBase* Base(size_t i) const;
  const std::vector<Engine::Ref<Engine::SceneObject>>& HealingPoints() const { return healingPoints; }
  const std::vector<Engine::Ref<Engine::SceneObject>>& LevelBlocks() const { return levelBlocks; }
  Engine::SceneObject* LevelRoot() const { return levelRoot.Get(); }
  Engine::SceneObject* RetreatArrow() const { return retreatArrow.Get(); }
  Engine::SceneObject* StartArrowHelper() const { return startArrowHelper.Get(); }

  void HandleSignal(const SignalUILoadingScreenClosed& signal) override;
  void HandleSignal(const SignalStartMoving& signal) override;
  void HandleSignal(const SignalShowHealingZones& signal) override;
  void HandleSignal(const SignalRetreat& signal) override;
  void HandleSignal(const SignalEnterEnemyBase& signal) override;
  void HandleSignal(const SignalEnemyBaseCompleted& signal) override;

  void Awake() override;
  void Update() override;

 private:
  bool ChooseLevel();
  void PlaceSquadAndCamera();
  void CollectEnemyBases();
  void ReconcileBaseRecords();
  void AddSkinAbilities();
  void CullLevelBlocks();
  ILevelSquad* Squad() const;
  bool Tutorial() const;
  bool RoadShown() const;

  std::vector<Engine::Ref<Engine::SceneObject>> healingPoints;
  std::vector<Engine::Ref<Engine::SceneObject>> levelBlocks;
  Engine::Ref<Engine::SceneObject> levelRoot;
  Engine::Ref<Engine::SceneObject> spawnPoint;
  Engine::Ref<Engine::SceneObject> controlGroupTransform;
  Engine::Ref<Engine::SceneObject> startArrowHelper;
  Engine::Ref<Engine::SceneObject> retreatArrow;
  Engine::Ref<Engine::Component> squad;  // the component of the squad object that is an ILevelSquad
};

}  // namespace Corvans::Controllers
