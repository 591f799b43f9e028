#pragma once
// One fighter, on either side: a player soldier (set up by the squad) or an enemy (placed in a
// level or made by an enemy base). It is an enemy exactly when its object is tagged "Enemy"
// (read when the component is created).
//
// A soldier owns its health, attack, weapon, rank, immunity and the shelter spot it holds.
// While it stands still with enemies in its list it picks a target, turns to it and fires at
// a rate given by its rank and weapon: reloading is counted every frame, target and pose
// decisions are taken on frames whose counter is a multiple of 10, and each shot leaves up to
// 0.6 s after its decision (only if the list still holds enemies then). It takes hits as a
// victim, shows health and rank over its head, pays the kill reward when an enemy dies and
// tells the squad when a player soldier dies.
//
// Its object carries a movement controller (whose state changes it follows), an animator with
// the triggers of the class table below, the renderer whose emission colour flashes for
// damage and immunity, and the children "Weapon" (the weapon mount, moved onto the pose point
// of the current pose), "WeaponPositions" and, for player soldiers, "HealingEffect".
//
// Delayed actions (the end of the start immunity, the delayed shot, the shelter check, pop-ups)
// are timers of this component: they run only while its object stays active, and those of an
// earlier Init() or an earlier call do nothing.
#include <memory>
#include <string>
#include <vector>

#include "battle/components/IVictim.h"
#include "battle/pool/EntityType.h"
#include "battle/soldiers/FireType.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsCombat.h"
#include "core/tools/PlovexLogger.h"
#include "core/tools/UpdateTimer.h"
#include "core/types/AbilityType.h"
#include "engine/data/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "state/data/DataLevelState.h"
#include "state/items/ItemBase.h"

namespace Engine {
class Animator;
class AudioClip;
class Material;
class PhysicsBody;
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Configs {
class ConfigBalance;
class ConfigMain;
class GameSettings;
}  // namespace Corvans::Configs

namespace Corvans::Controllers {
class BulletSystem;
class DataHelper;
class SessionData;
class SoundController;
}  // namespace Corvans::Controllers

namespace Corvans::Data::Items {
class DataWeaponPositions;
}

namespace Corvans::Movement {
class AbsoluteMovementController;
class FollowController;
enum class MoveState;
}  // namespace Corvans::Movement

namespace Corvans::Components {
class HealthBar;
class RankBar;
class UpgradeEffect;
}  // namespace Corvans::Components

namespace Corvans::Entities {

class IShelterSpot;

// The animator triggers and the material property a soldier drives, hashed once.
struct SoldierAnimations {
  int Idle, StartRun, StopRun, FireSitting, FireProne, FireStanding;
  int DeathAnimations[4];  // "Death", "Death1", "Death2", "Death3"
  int EmissionColor;       // "_EmissionColor"
  static const SoldierAnimations& Get();
};

class EntitySoldier : public Plovex::Controllers::SignalReceiver,
                      public Components::IVictim,
                      public Plovex::Common::IReceive<SignalDeathBullet>,
                      public Plovex::Common::IReceive<SignalSetImmunityEnemy>,
                      public Plovex::Common::IReceive<SignalSetImmunityCorvan>,
                      public Plovex::Common::IReceive<SignalRemoveCommanderImmunity> {
 public:
  static constexpr int kDecisionPeriod = 10;    // frames
  static constexpr float kMaxShotDelay = 0.6f;  // seconds, a shot's delay is below it
  static constexpr float kTurnTime = 0.3f;      // seconds to face a target
  static constexpr float kImmunityTime = 2;     // seconds of SetImmunity
  static constexpr float kLowHealth = 0.25f;    // share of Health below which attack rises
  static constexpr float kTowerHeight = 1;      // an enemy higher than this fires standing
  static constexpr float kTutorialAimRaise = 0.2f;

  bool InitOnCreate = false;
  bool ChooceRandomTarget = false;
  bool ChooceRandomTargetSimple = false;
  Data::DataCorvanState CorvanState{-1};
  bool Commander = false;
  bool Boss = false;
  bool Hostage = false;
  bool SilentMode = false;
  int BaseIndex = 0;
  float Health = 0;
  float CurrentHealth = 0;
  float Attack = 0;
  bool Death = false;
  float ReloadSpeedFactor = 1;
  int EnemyReward = 0;
  Engine::AssetRef<Data::Items::ItemWeapon> CurrentWeapon;
  Engine::AssetRef<Data::Items::ItemWeapon> DefaultWeapon;
  Engine::Ref<Engine::Renderer> MeshRenderer;  // the skinned body whose emission flashes
  Engine::Color DamagedColor = Engine::Color::Red();
  Engine::Color ShieldColor = Engine::Color::White();
  Engine::Ref<Engine::SceneObject> CommanderSign;
  Engine::Ref<Engine::SceneObject> ShieldEffect;
  bool SpecialSkin = false;
  Engine::Ref<Movement::FollowController> FollowController;
  std::vector<Engine::Ref<Engine::SceneObject>> Followers;  // hostages queued behind him
  bool Enemy = false;

  EntitySoldier();
  ~EntitySoldier() override;
  static void Describe(Engine::TypeBuilder<EntitySoldier>& t);

  // Full set-up: by the pool and the squad when a soldier is (re)used, and on creation with
  // InitOnCreate.
  void Init();
  void SetWeapon(const Engine::AssetRef<Data::Items::ItemWeapon>& item);

  // Targets: the list of enemies this soldier may shoot (copied), or none.
  void SetAttack(const std::vector<Engine::Ref<Engine::SceneObject>>& enemies);
  void ClearAttack();
  void ChooseEnemy();
  Engine::SceneObject* FindNearEnemy() const;
  // The entries of the list within `distance` (inclusive); valid until the next call.
  const std::vector<Engine::SceneObject*>& EnemiesInDistance(float distance);
  void LookAtEnemy();
  void AttackState();
  void OnMoveStateChanged(Movement::MoveState state);

  // The victim interface.
  void BulletAttack(float attack, int soldierId) override;
  bool IsDeath() const override { return Death; }

  int GetRank() const;
  void UpdateRank(bool useEffect);

  // Shelter spots (given by the squad).
  void SetShelter(IShelterSpot* spot);
  bool HasShelter() const { return Shelter() != nullptr; }
  IShelterSpot* Shelter() const;
  void LeaveShelter();
  void SetShieldEffect();

  // Healing.
  void ApplyHealEffect(float prevHealth, bool withHealingEffect);
  void RestoreHealth(Configs::AbilityType abilityType);
  void RestoreHealthTick();

  // Colour and immunity.
  void SetImmunity();
  void AnimateShieldColor();
  bool CheckCriticalDamage();
  void GenerateMaterial();
  void DiscardColor();
  // Takes `material` as the body's look and makes its own flashing copy of it.
  void SetMaterial(const Engine::AssetRef<Engine::Material>& material);
  Engine::Material* Material() const;
  bool IsImmune() const { return immunity; }
  // Hits count again at once (an enemy base's placed enemies start so).
  void RemoveImmunity() { immunity = false; }

  void SetAnimation(int animationId);
  void ResetAnimationTriggers();
  void ClearPhysicsVelocities();

  // State the squad, the bases and the tests read.
  bool Initialized() const { return init; }
  Engine::SceneObject* CurrentEnemy() const { return currentEnemy.Get(); }
  const std::vector<Engine::Ref<Engine::SceneObject>>& NearEnemies() const { return nearEnemies; }
  FireType CurrentFireType() const { return fireType; }
  FireType RecommendedFireType() const { return recommendedFireType; }
  float ReloadTime() const { return reloadTime; }
  const std::string& BulletTag() const { return bulletTag; }
  Engine::Animator* GetAnimator() const;
  Engine::SceneObject* WeaponMount() const { return weapon.Get(); }
  Components::HealthBar* GetHealthBar() const;
  Components::HealthBar* GetShelterHealthBar() const;
  Engine::SceneObject* HealingEffect() const { return healingEffect.Get(); }
  const Engine::Vector3& AimOffset() const { return delta; }

  void HandleSignal(const SignalDeathBullet& signal) override;
  void HandleSignal(const SignalSetImmunityEnemy& signal) override;
  void HandleSignal(const SignalSetImmunityCorvan& signal) override;
  void HandleSignal(const SignalRemoveCommanderImmunity& signal) override;

  void Awake() override;
  void Update() override;

 private:
  enum class PosePoint { Idle, Moving, Shooting, ShootingProne, ShootingStanding, Death };
  void TakeServices();
  void FindParts();
  void ApplyPose(PosePoint point, int trigger);
  void ApplyFirePose(FireType type);
  Movement::MoveState OwnMoveState() const;
  void Shoot();
  void FireBullet(const Engine::Vector3& target, float damage, int rank, int sourceId);
  void Die(bool effectShown);
  void PayEnemyReward(bool effectShown);
  void ReportPlayerDeath();
  void ShowPooledEffect(Pool::EntityType type, const Engine::Vector3& position);
  void ShowMoneyEffect(Pool::EntityType type, int64_t amount);
  void SyncKillCount();
  void CheckWeapon();

  Configs::GameSettings* gameSettings = nullptr;  // registry services live as long as the scene's registry
  Configs::ConfigMain* config = nullptr;
  const Configs::ConfigBalance* balance = nullptr;  // taken once: the choice logs when unregistered
  Controllers::DataHelper* dataHelper = nullptr;
  Engine::Ref<Controllers::BulletSystem> bulletSystem;
  Engine::Ref<Controllers::SoundController> soundController;
  Engine::Ref<Controllers::SessionData> sessionData;
  Engine::Ref<Movement::AbsoluteMovementController> movementController;
  Engine::Ref<Engine::SceneObject> weapon;
  Engine::Ref<Engine::SceneObject> weaponPositionsParent;
  Engine::Ref<Data::Items::DataWeaponPositions> weaponPositions;
  Engine::Ref<Engine::Animator> animator;
  Engine::Ref<Components::HealthBar> healthBar;
  Engine::Ref<Components::HealthBar> healthBarShelter;
  Engine::Ref<Components::RankBar> rankBar;
  Engine::Ref<Components::UpgradeEffect> upgradeEffect;
  Engine::Ref<Engine::SceneObject> healingEffect;
  Engine::Ref<Engine::PhysicsBody> body;
  bool bodyFound = false;
  Engine::Color normalColor = Engine::Color::Black();
  std::vector<Engine::Ref<Engine::SceneObject>> nearEnemies;
  Engine::Ref<Engine::SceneObject> currentEnemy;
  float currentReloadTime = 0;
  float reloadTime = 0;
  std::string bulletTag;
  bool init = false;
  bool immunity = false;
  FireType fireType = FireType::NONE;
  FireType recommendedFireType = FireType::NONE;
  Plovex::Common::PlovexLogger logger{"EntitySoldier", true};
  std::unique_ptr<Helpers::UpdateTimer> restoreHealthTimer;

 public:
  Pool::EntityType EntityType = Pool::EntityType::NONE;  // the kind the pool gave it as

 private:
  Engine::Ref<Engine::Component> shelter;  // an IShelterSpot
  Engine::Vector3 delta{0, 0.6f, 0};

  // Not of the model: bookkeeping of this implementation.
  Engine::AssetRef<Engine::AudioClip> shotClip;  // the weapon model's own shot, if it has one
  Engine::Tween lookTween;
  std::vector<Engine::SceneObject*> inDistance;  // scratch of EnemiesInDistance
  unsigned useGeneration = 0;                    // one per Init(): the timers of an earlier use do nothing
  unsigned immunityGeneration = 0;               // the latest immunity decides when it ends
  unsigned healingGeneration = 0;
  bool moveListened = false;
};

}  // namespace Corvans::Entities
