#pragma once
// The player's squad: the scene object "ControlGroup" and the soldiers standing in its
// formation. Soldier 0 is the commander, walked by the player's on-screen joystick; the squad
// object follows him, and every other soldier follows his own slot of the formation: run slot
// i while marching, attack slot i in a fight (the slots are children of the squad object, so
// they move and turn with it).
//
// The squad fights only inside an enemy base and only while it stands still: then every
// soldier is given the enemies within reach and the soldiers go to their attack slots or to
// shelter spots. It builds the soldiers from the level state (size, attack and health
// upgrades, the passive abilities, the weapons taken, the commander's skin), triggers the
// grenade, air strike and aid kit, heals at healing points, revives, watches the squad's total
// health to call a retreat or suggest the aid kit, and tells SignalGameOver when no soldier is
// left.
//
// Every 30 frames (Update): the health thresholds, the fight search while standing, and the
// leash that sends soldiers back to their slots and puts stragglers on them. Enemy and shelter
// searches are plain distance tests over lists rebuilt only when a base is entered or enemies
// are generated; none of this allocates in steady state.
//
// Registered under ISquad (the interface's upgrades and recovery); the level controller
// registers it under this class (in a scene without one it registers itself).
//
// Set-up (Awake) needs the scene's registry: GameSettings, ConfigMain, DataHelper, CommonPool
// and, in a level, SessionData. Main thread only.
#include <vector>

#include "battle/controllers/ILevelSquad.h"
#include "battle/movement/MoveState.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "core/tools/Event.h"
#include "core/tools/PlovexLogger.h"
#include "engine/routines/Task.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "state/controllers/ISquad.h"

namespace Engine {
class JoystickInput;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Configs {
class ConfigMain;
class GameSettings;
}  // namespace Corvans::Configs

namespace Corvans::Data::Items {
class ItemSkin;
}

namespace Corvans::Entities {
class EntityShelter;
class EntityShelterSign;
class EntitySoldier;
}  // namespace Corvans::Entities

namespace Corvans::Movement {
class AbsoluteMovementController;
class CustomJoystick;
class FollowController;
}  // namespace Corvans::Movement

namespace Corvans::Pool {
class CommonPool;
}

namespace Corvans::Controllers {

class DataHelper;
class SessionData;

class ControlGroup : public Plovex::Controllers::SignalReceiver,
                     public ILevelSquad,
                     public ISquad,
                     public Plovex::Common::IReceive<SignalDeathEnemy>,
                     public Plovex::Common::IReceive<SignalDeathCorvan>,
                     public Plovex::Common::IReceive<SignalGeneratedEnemies>,
                     public Plovex::Common::IReceive<SignalUpgradeCharacter>,
                     public Plovex::Common::IReceive<SignalUIShowDialogUpgrades>,
                     public Plovex::Common::IReceive<SignalEnterEnemyBase>,
                     public Plovex::Common::IReceive<SignalLeaveEnemyBase>,
                     public Plovex::Common::IReceive<SignalEnterHealingZone>,
                     public Plovex::Common::IReceive<SignalAbilityGrenade>,
                     public Plovex::Common::IReceive<SignalAbilityAirStrike>,
                     public Plovex::Common::IReceive<SignalAbilityAidKit>,
                     public Plovex::Common::IReceive<SignalUIRevive>,
                     public Plovex::Common::IReceive<UI::SignalOnClickButtonRecovery>,
                     public Plovex::Common::IReceive<SignalFindNewShelter>,
                     public Plovex::Common::IReceive<SignalEnemyBaseCompleted> {
 public:
  static constexpr int kBookkeepingPeriod = 30;  // frames
  static constexpr float kCommanderDeathHit = 1000;
  static constexpr int kCommanderDeathSource = -3;
  static constexpr int kFirstSoldierId = 1000;  // soldier i is bound to the record 1000 + i
  static constexpr float kGrenadeAhead = 5;     // along z, when no enemy is in reach
  static constexpr float kAirStrikeAhead = 15;
  static constexpr float kHealingTolerance = 0.01f;  // share of Health a soldier may miss unhealed

  Engine::Ref<Engine::SceneObject> TargetsParent;        // authored: its children are the run slots
  Engine::Ref<Engine::SceneObject> TargetsAttackParent;  // authored: its children are the attack slots
  Engine::Ref<Engine::SceneObject> SoldiersParent;       // authored: parent of the soldier objects
  Engine::Ref<Engine::JoystickInput> Joystick;           // authored: the player's, given to the commander
  std::vector<Engine::Ref<Entities::EntitySoldier>> Soldiers;  // slot order; 0 is the commander

  ControlGroup();
  ~ControlGroup() override;
  static void Describe(Engine::TypeBuilder<ControlGroup>& t);

  // What the level controller and the camera ask (ILevelSquad).
  void MoveGroupTo(const Engine::Vector3& position, const Engine::Quaternion& rotation) override;
  bool InsideEnemyBase() const override { return insideEnemyBase; }
  bool HasNearEnemies() const override { return !nearEnemies.empty(); }
  size_t SoldierCount() const override { return Soldiers.size(); }
  SquadSoldierView Soldier(size_t index) const override;

  // What the interface asks (ISquad).
  void UpdateSoldiers(bool saveRank) override;
  int SoldiersCount() const override { return static_cast<int>(Soldiers.size()); }
  int DeathSoldiersCount() const override;

  // Called by each enemy base when it is initialised and by each shooting range: their
  // shelters' active spots join the squad's list.
  void AddShelters(const std::vector<Engine::Ref<Entities::EntityShelter>>& shelters);
  // While set (the grenade tutorial) the squad starts no fights; setting it clears every
  // soldier's targets.
  void SetStopAttack(bool stop);
  // Called by an enemy base when the squad enters or leaves its area.
  void EnterEnemyBase();
  void LeaveEnemyBase();
  // `enemies` := every descendant of the session's enemies parent tagged "Enemy".
  void FindEnemiesOnNearBase();

  float CalculateHealthState() const;
  float CalculateTotalHealth() const;
  Entities::EntitySoldier* CreateSoldier(int index);
  void ReturnSolider(Entities::EntitySoldier& soldier);
  void SetMaxSpeed(float speed);
  void SetTargets(const std::vector<Engine::Ref<Engine::SceneObject>>& targets, bool excludeShelter);
  void SearchEnemiesAndAttack();
  // The entries of `enemies` within SearchEnemyRange of the squad whose victim lives, in
  // order; valid until the next call.
  const std::vector<Engine::Ref<Engine::SceneObject>>& FindEnemies();
  void FindShelters();
  // The index of the nearest candidate not captured (the earlier on equal distances), or -1.
  static int FindNearestShelter(const std::vector<Entities::EntityShelterSign*>& nearShelters,
                                const Engine::Vector3& soldierPos);
  void EnterHealingZone();
  void Healing(bool reviveSoldiers, bool saveRank);
  void OnMoveStateChanged(Movement::MoveState moveState);

  // State the camera, the bases and the tests read.
  Entities::EntitySoldier* Commander() const;
  const std::vector<Engine::Ref<Engine::SceneObject>>& RunSlots() const { return targetsRun; }
  const std::vector<Engine::Ref<Engine::SceneObject>>& AttackSlots() const { return targetsAttack; }
  const std::vector<Engine::Ref<Entities::EntityShelterSign>>& Shelters() const { return shelters; }
  const std::vector<Engine::Ref<Engine::SceneObject>>& Enemies() const { return enemies; }
  const std::vector<Engine::Ref<Engine::SceneObject>>& NearEnemies() const { return nearEnemies; }
  float StartTotalHealth() const { return startTotalHealth; }
  float CurrentTotalHealth() const { return currentTotalHealth; }
  float MoveSpeedFactor() const { return moveSpeedFactor; }
  const Data::Items::ItemSkin* CurrentCommanderSkin() const { return currentCommanderSkin; }
  bool StopAttack() const { return stopAttack; }
  Movement::AbsoluteMovementController* SquadMovement() const;

  void HandleSignal(const SignalDeathEnemy& signal) override;
  void HandleSignal(const SignalDeathCorvan& signal) override;
  void HandleSignal(const SignalGeneratedEnemies& signal) override;
  void HandleSignal(const SignalUpgradeCharacter& signal) override;
  void HandleSignal(const SignalUIShowDialogUpgrades& signal) override;
  void HandleSignal(const SignalEnterEnemyBase& signal) override;
  void HandleSignal(const SignalLeaveEnemyBase& signal) override;
  void HandleSignal(const SignalEnterHealingZone& signal) override;
  void HandleSignal(const SignalAbilityGrenade& signal) override;
  void HandleSignal(const SignalAbilityAirStrike& signal) override;
  void HandleSignal(const SignalAbilityAidKit& signal) override;
  void HandleSignal(const SignalUIRevive& signal) override;
  void HandleSignal(const UI::SignalOnClickButtonRecovery& signal) override;
  void HandleSignal(const SignalFindNewShelter& signal) override;
  void HandleSignal(const SignalEnemyBaseCompleted& signal) override;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Multipliers {
    float Attack = 1, Health = 1, WeaponSpeed = 1, MovementSpeed = 1;
  };

  // Set-up and soldiers (ControlGroupSoldiers.cpp).
  void TakeServices();
  void CollectSlots();
  const Data::Items::ItemSkin* ChooseCommanderSkin() const;
  Multipliers AbilityMultipliers() const;
  void SetUpSoldier(Entities::EntitySoldier& soldier, int index, const Multipliers& m);
  void SetUpCommander();
  Entities::EntitySoldier* CreateSkinSoldier(int index);
  // Health and deaths (ControlGroupHealth.cpp).
  void Bookkeeping();
  void KeepOnLeash(bool moving);
  void OnSoldierDied(const SignalDeathCorvan& signal);
  int AliveCount() const;
  void PlayHealing();
  // Abilities (ControlGroupAbilities.cpp).
  bool CanUseAbility() const;
  void ThrowGrenade();
  void CallAirStrike();
  // Movement.
  Engine::Task<> MoveGroupRoutine(Engine::Vector3 position, Engine::Quaternion rotation);
  void SetSoldierNavigation(bool enabled);
  bool SquadMoving() const;

  bool insideEnemyBase = false;
  Configs::GameSettings* gameSettings = nullptr;  // registry services live as long as the scene's registry
  Configs::ConfigMain* configMain = nullptr;
  Engine::Ref<SessionData> sessionData;
  Controllers::DataHelper* dataHelper = nullptr;
  Pool::CommonPool* pool = nullptr;
  Engine::Ref<Movement::AbsoluteMovementController> movementController;
  Engine::Ref<Movement::FollowController> followController;
  Engine::Ref<Movement::CustomJoystick> customJoystick;
  std::vector<Engine::Ref<Engine::SceneObject>> targetsRun;
  std::vector<Engine::Ref<Engine::SceneObject>> targetsAttack;
  std::vector<Engine::Ref<Entities::EntityShelterSign>> shelters;
  std::vector<Engine::Ref<Engine::SceneObject>> enemies;
  std::vector<Engine::Ref<Engine::SceneObject>> nearEnemies;
  float startTotalHealth = 0;
  float currentTotalHealth = 0;
  float moveSpeedFactor = 1;
  const Data::Items::ItemSkin* currentCommanderSkin = nullptr;  // an asset of the scene's configuration
  Plovex::Common::PlovexLogger logger{"ControlGroup", true};
  bool stopAttack = false;

  // Not of the model: bookkeeping of this implementation.
  std::vector<Engine::Ref<Engine::SceneObject>> foundEnemies;   // scratch of FindEnemies
  std::vector<Entities::EntityShelterSign*> shelterCandidates;  // scratch of FindShelters
  Plovex::Common::Event<Movement::MoveState>::Id moveListener = 0;
  bool slotsShort = false;  // reported once: more soldiers wanted than the formation has slots
};

}  // namespace Corvans::Controllers
