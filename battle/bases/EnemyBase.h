#pragma once
// One enemy base of a normal level: a trigger area on the road with its placed defenders
// (static enemies), waves that run in along authored paths, buildings, shelters, an optional
// boss, the barrier that blocks the way on and the respawn point beyond it.
//
// Created: the static places, buildings, explosion points and wave paths are read once. The
// level controller calls Init() with the base's saved record one frame after the scene
// started; the base keeps that record (the level state's list keeps its size for the scene)
// and marks it completed.
//
// The squad object (tag "Corvans") entering the area starts the fight: the current wave is
// generated from the common pool; when its last enemy dies the next wave follows 1 s later;
// when no wave, no static enemy and no boss is left the base completes (saved, barrier gone,
// rubble, explosions, then SignalEnemyBaseCompleted, or SignalLevelComplete for the level's
// last base). Leaving sends the wave in progress back to the pool and keeps the wave index,
// dead static enemies and the boss; deaths while the squad is outside do not complete the base.
//
// Every 30 frames while initialised and not completed the enemies within
// GameSettings.SearchEnemyRange of the squad are given its living soldiers as targets (the
// commander only when he is the last). Delays (the next wave, returns to the pool, explosions,
// the boss's pauses) are timers of this component: they run only while the base is active.
// Main thread only; the fight's frames allocate nothing once the pool is warm.
#include <vector>

#include "battle/controllers/ILevelEnemyBase.h"
#include "battle/pool/EntityType.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/tools/PlovexLogger.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "state/data/DataLevelState.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {
class BossCharacterConfig;
class ConfigBalance;
class GameSettings;
}  // namespace Corvans::Configs

namespace Corvans::Components {
class RoadColoring;
}

namespace Corvans::Entities {
class EntityBuilding;
class EntityShelter;
class EntitySoldier;
}  // namespace Corvans::Entities

namespace Corvans::Pool {
class CommonPool;
}

namespace Corvans::Controllers {

class ControlGroup;
class DataHelper;
class SoundController;

class EnemyBase : public Plovex::Controllers::SignalReceiver,
                  public ILevelEnemyBase,
                  public Plovex::Common::IReceive<SignalDeathEnemy>,
                  public Plovex::Common::IReceive<SignalDeathCorvan>,
                  public Plovex::Common::IReceive<SignalUIRevive>,
                  public Plovex::Common::IReceive<SignalDecreaseEnemyDifficulty> {
 public:
  static constexpr int kTargetsPeriod = 30;     // frames
  static constexpr float kNextWaveDelay = 1;    // seconds
  static constexpr float kMaxStartDelay = 0.6f;  // a wave enemy's start on his path, below it
  static constexpr float kHighDeath = 1;        // a dead enemy above this y goes back at once
  static constexpr float kHealingZonesDelay = 1;

  bool SimpleEnemyBase = false;
  bool HasBossSettings = false;  // a child "Boss Settings" exists (HasBoss() asks)
  float Attack = 0;
  float Health = 0;
  int currentWaveIndex = 0;
  Data::DataEnemyBase* DataEnemyBase = nullptr;  // the level state's record (see above)
  Engine::Ref<Engine::SceneObject> SoldierParent;
  Engine::Ref<Engine::SceneObject> StaticSoldierParent;
  Engine::Ref<Engine::SceneObject> ExplosionPointsParent;
  Engine::Ref<Engine::SceneObject> BaseStopper;
  Engine::Ref<Engine::SceneObject> RespawnPoint;
  std::vector<Engine::Ref<Engine::SceneObject>> PathWaves;
  Engine::Ref<Components::RoadColoring> RetreatRoad;

  EnemyBase();
  ~EnemyBase() override;
  static void Describe(Engine::TypeBuilder<EnemyBase>& t);

  // What the level controller asks (ILevelEnemyBase).
  void Init(Data::DataEnemyBase& record, const Configs::ConfigBalance& balance, int allEnemyReward) override;
  void UpdateStaticEnemiesActiveState(bool isActive) override;
  Engine::SceneObject* GetRespawnPoint() const override { return RespawnPoint.Get(); }
  ILevelRoad* GetRetreatRoad() const override;
  bool IsSimpleBase() const override { return SimpleEnemyBase; }
  bool HasBoss() const override { return HasBossSettings; }

  bool TryGetBoss(Entities::EntitySoldier*& boss) const;
  Entities::EntitySoldier* GenerateEnemy(const Engine::Vector3& position);
  void GenerateEnemyWave();
  void UpdateAttackTargets();
  void CompleteBase();
  // Takes the dead out of `list` (they go back to the pool, see RemoveDeathEnemies in the
  // source); true when any died.
  bool RemoveDeathEnemies(std::vector<Engine::Ref<Entities::EntitySoldier>>& list);
  void HideShelters();
  void UpdateEnemiesDifficulty(float attackK, float healthK, bool reviveCondition);
  int CalcEnemiesNumber();
  // Each child P of the wave entry is one path: P itself, then P's children in order.
  static std::vector<std::vector<Engine::Vector3>> CalcPathPoints(const Engine::SceneObject& pathParent);
  void InitStaticEnemies();
  void UpdateStaticEnemies();
  void InitBoss();
  void StartBossFighting();
  void CorvansOnBase();
  void ResetState();
  void ExplosionFinish();

  // State the interface, the tests and the tools read.
  bool Initialized() const { return initialized; }
  bool Completed() const { return DataEnemyBase != nullptr && DataEnemyBase->Completed; }
  bool SquadInside() const { return corvansOnBase; }
  int Index() const { return DataEnemyBase ? DataEnemyBase->Index : -1; }
  int WavesCount() const { return static_cast<int>(wavePaths.size()); }
  bool WaitingNextGeneration() const { return waitingNextGeneration; }
  int EnemyReward() const { return enemyReward; }
  const std::vector<Engine::Ref<Entities::EntitySoldier>>& Enemies() const { return enemies; }
  const std::vector<Engine::Ref<Entities::EntitySoldier>>& StaticEnemies() const { return staticEnemies; }
  const std::vector<Engine::Ref<Entities::EntityBuilding>>& Buildings() const { return buildings; }
  const std::vector<Engine::Ref<Entities::EntityShelter>>& Shelters() const { return shelters; }
  Entities::EntitySoldier* Boss() const;
  const Configs::BossCharacterConfig* BossConfig() const { return bossConfig; }
  int AliveEnemies() const;

  void HandleSignal(const SignalDeathEnemy& signal) override;
  void HandleSignal(const SignalDeathCorvan& signal) override;
  void HandleSignal(const SignalUIRevive& signal) override;
  void HandleSignal(const SignalDecreaseEnemyDifficulty& signal) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  void LeaveBase();
  void RemoveBarrier();
  void CheckCompletion();
  void ReturnToPool(Entities::EntitySoldier& soldier);
  void ReturnLater(Entities::EntitySoldier& soldier);
  void Explode();
  void ShowDestroyedBuildings();
  void TrackBuildings(bool track);
  void SendWavesProgress();
  void OnBossChangedPosition();
  void WalkBossTo(int pathIndex);
  void ApplyStrength(Entities::EntitySoldier& s) const;
  bool LevelRestarted() const;
  bool SquadNear(const Entities::EntitySoldier& s, const Engine::Vector3& squadAt) const;

  Pool::CommonPool* pool = nullptr;  // registry services live as long as the scene's registry
  Configs::GameSettings* settings = nullptr;
  const Configs::ConfigBalance* balance = nullptr;
  DataHelper* dataHelper = nullptr;
  Engine::Ref<SoundController> soundController;
  Engine::Ref<ControlGroup> controlGroup;
  std::vector<Engine::Ref<Entities::EntitySoldier>> enemies;
  std::vector<Engine::Ref<Entities::EntitySoldier>> staticEnemies;
  std::vector<Engine::Ref<Engine::SceneObject>> staticEnemiesPositions;
  std::vector<Engine::Ref<Engine::SceneObject>> explosionPoints;
  int explosionCounter = 0;
  std::vector<Engine::Ref<Entities::EntityBuilding>> buildings;
  bool initialized = false;
  bool corvansOnBase = false;
  float enterTime = -1;
  int enemiesGenerated = 0;
  bool waitingNextGeneration = false;
  std::vector<Engine::Ref<Engine::SceneObject>> lastTargets;
  std::vector<Engine::Ref<Entities::EntityShelter>> shelters;
  int allEnemyReward = 0;
  int enemyReward = 0;
  Engine::Ref<Entities::EntitySoldier> boss;
  const Configs::BossCharacterConfig* bossConfig = nullptr;
  Engine::Ref<Engine::SceneObject> bossStartPoint;
  std::vector<Engine::Ref<Engine::SceneObject>> bossPath;
  int currentBossPosition = 0;
  bool bossSpawned = false;
  Plovex::Common::PlovexLogger logger{"EnemyBase", true};

  // Not of the model: bookkeeping of this implementation.
  std::vector<std::vector<std::vector<Engine::Vector3>>> wavePaths;  // wave, path, points
  std::vector<Engine::Ref<Entities::EntitySoldier>> dying;  // dead, waiting to go back to the pool
  unsigned bossGeneration = 0;  // a pause of an earlier boss walk does nothing
};

}  // namespace Corvans::Controllers
