// The soldier's set-up, weapon, signals, animation and poses. Targets and firing are in
// EntitySoldierFire.cpp, hits, deaths and ranks in EntitySoldierHit.cpp, colours, immunity,
// shelter and healing in EntitySoldierLook.cpp.
#include "battle/soldiers/EntitySoldier.h"

#include "battle/components/HealthBar.h"
#include "battle/components/RankBar.h"
#include "battle/components/UpgradeEffect.h"
#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/FollowController.h"
#include "battle/movement/MoveState.h"
#include "battle/weapons/BulletSystem.h"
#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/Template.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/SessionData.h"
#include "state/items/DataWeaponPositions.h"

namespace Corvans::Entities {

using Engine::SceneObject;
using Engine::Vector3;
using Movement::MoveState;
using Plovex::Common::ToolBox;
using Plovex::Common::Tools;

const SoldierAnimations& SoldierAnimations::Get() {
  // Built on the first call and kept. The values fill the struct by position, so their order here
  // must match the order of the fields in the header.
  static const SoldierAnimations table = [] {
    auto id = [](const char* name) { return Engine::Animator::StringToHash(name); };
    return SoldierAnimations{id("Idle"),
                             id("StartRun"),
                             id("StopRun"),
                             id("FireSitting"),
                             id("FireProne"),
                             id("FireStanding"),
                             {id("Death"), id("Death1"), id("Death2"), id("Death3")},
                             Engine::Material::PropertyToID("_EmissionColor")};
  }();
  return table;
}

EntitySoldier::EntitySoldier() = default;
EntitySoldier::~EntitySoldier() = default;

void EntitySoldier::Describe(Engine::TypeBuilder<EntitySoldier>& t) {
  using S = EntitySoldier;
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("InitOnCreate", &S::InitOnCreate)
      .Field("ChooceRandomTarget", &S::ChooceRandomTarget)
      .Field("ChooceRandomTargetSimple", &S::ChooceRandomTargetSimple)
      .Field("CorvanState", &S::CorvanState)
      .Field("Commander", &S::Commander)
      .Field("Boss", &S::Boss)
      .Field("Hostage", &S::Hostage)
      .Field("SilentMode", &S::SilentMode)
      .Field("BaseIndex", &S::BaseIndex)
      .Field("Health", &S::Health)
      .Field("CurrentHealth", &S::CurrentHealth)
      .Field("Attack", &S::Attack)
      .Field("Death", &S::Death)
      .Field("ReloadSpeedFactor", &S::ReloadSpeedFactor)
      .Field("EnemyReward", &S::EnemyReward)
      .Field("CurrentWeapon", &S::CurrentWeapon)
      .Field("DefaultWeapon", &S::DefaultWeapon)
      .Field("MeshRenderer", &S::MeshRenderer)
      .Field("DamagedColor", &S::DamagedColor)
      .Field("ShieldColor", &S::ShieldColor)
      .Field("CommanderSign", &S::CommanderSign)
      .Field("ShieldEffect", &S::ShieldEffect)
      .Field("SpecialSkin", &S::SpecialSkin)
      .Field("Followers", &S::Followers)
      .Field("healthBar", &S::healthBar)
      .Field("healthBarShelter", &S::healthBarShelter)
      .Field("EntityType", &S::EntityType);
}

// ---- creation and set-up ---------------------------------------------------------------------

namespace {
// Puts a fresh copy exactly on its parent, whatever offset the template was authored with. The
// scale stays as authored.
void PlaceAtZero(SceneObject& o) {
  o.GetTransform().SetLocalPosition(Vector3::Zero());
  o.GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
}
}  // namespace

// The side must be known before Init(), which picks the bullet tag, the healing effect and the
// shield flash by it. The timer must exist by then too, since Update() uses it unchecked once init
// is set.
void EntitySoldier::Awake() {
  body = Owner().GetComponent<Engine::PhysicsBody>();
  bodyFound = static_cast<bool>(body);
  Enemy = Owner().CompareTag("Enemy");
  restoreHealthTimer = std::make_unique<Helpers::UpdateTimer>(1.0f, [this] { RestoreHealthTick(); });
  if (InitOnCreate) Init();
}

// Runs on each Init(), so a reused soldier asks the registry again. Any of these may end up null,
// and Shoot() gives up without the balance or the settings.
void EntitySoldier::TakeServices() {
  gameSettings = ToolBox::Get<Configs::GameSettings>();
  config = ToolBox::Get<Configs::ConfigMain>();
  balance = config ? &config->Balance() : nullptr;
  dataHelper = ToolBox::Get<Controllers::DataHelper>();
  bulletSystem = ToolBox::Get<Controllers::BulletSystem>();
  // The scene's sound and the level's session are optional: a scene may lack them.
  soundController =
      ToolBox::Has<Controllers::SoundController>() ? ToolBox::Get<Controllers::SoundController>() : nullptr;
  sessionData = ToolBox::Has<Controllers::SessionData>() ? ToolBox::Get<Controllers::SessionData>() : nullptr;
}

void EntitySoldier::FindParts() {
  SceneObject& self = Owner();
  FollowController = self.GetComponent<Movement::FollowController>();
  movementController = self.GetComponent<Movement::AbsoluteMovementController>();
  if (Movement::AbsoluteMovementController* move = movementController.Get()) {
    move->SetEnabled(true);
    // Init() runs once per use of a pooled soldier; a second subscription would answer each state
    // change twice.
    if (!moveListened) {  // the one listener, for the component's whole life
      move->OnMoveStateChanged.Subscribe([this](MoveState state) { OnMoveStateChanged(state); });
      moveListened = true;
    }
  }
  animator = self.GetComponentInChildren<Engine::Animator>(true);
  weapon = Tools::FindDeepChild(self, "Weapon");
  weaponPositionsParent = Tools::FindDeepChild(self, "WeaponPositions");
  // Only logged: the set-up goes on, and SetWeapon() and ApplyPose() test both children
  // themselves. When both are absent the message names "Weapon".
  if (!weapon || !weaponPositionsParent)
    logger.LogError(std::string("no ") + (weapon ? "WeaponPositions" : "Weapon") +
                    " child: the weapon cannot be held");
  if (!Enemy) healingEffect = Tools::FindDeepChild(self, "HealingEffect");
}

void EntitySoldier::Init() {
  logger.SetTag(Owner().Name());
  // Comes first, so that timers still waiting from the last use, which hold the old number, no
  // longer match.
  ++useGeneration;
  CorvanState = Data::DataCorvanState(-1);
  CorvanState.KillCount = 0;
  // A soldier taken again from the pool (a wave sent back alive) starts with no targets of
  // its last use and no pose chosen.
  nearEnemies.clear();
  currentEnemy = nullptr;
  fireType = FireType::NONE;
  TakeServices();
  FindParts();
  // Needs FindParts() before it: the weapon copies hang under the children found there, and the
  // new controller goes to the animator found there.
  SetWeapon(DefaultWeapon);
  rankBar = Owner().GetComponentInChildren<Components::RankBar>(true);
  upgradeEffect = Owner().GetComponentInChildren<Components::UpgradeEffect>(true);
  if (Components::RankBar* bar = rankBar.Get()) {
    bar->SetRank(0);
    if (gameSettings && gameSettings->DisableWorldUI) bar->Owner().SetActive(false);
  }
  GenerateMaterial();
  Death = false;
  // Until this is set, Update(), SetAttack(), AttackState() and OnMoveStateChanged() return at
  // once, so a movement event during set-up cannot start a pose or a shot.
  init = true;
  bulletTag = Enemy ? "EnemyBullet" : "CorvanBullet";
  immunity = true;
  // Player soldiers start immune as well, but only enemies show it by flashing here.
  if (Enemy) {
    DiscardColor();
    AnimateShieldColor();
  }
  const unsigned use = useGeneration;
  // Two numbers guard the end of the immunity: `use` stops it after another Init(), `shield` after
  // a newer immunity. If this one holds 5 and the field has gone to 6, the timer leaves the newer
  // one running.
  const unsigned shield = ++immunityGeneration;
  const float immunityTime = gameSettings ? gameSettings->SoldierInitImmunityTyme : 2.0f;
  Tools::StartTimer(*this, immunityTime, [this, use, shield] {
    // Commander is read when the time is up, not when the timer starts, so a soldier made
    // commander after Init() still counts.
    if (use != useGeneration || shield != immunityGeneration || Commander)
      return;  // the commander stays immune
    immunity = false;
    DiscardColor();
  });
}

// Swaps the held model together with its pose points, gives the animator the weapon's controller
// and ends in the idle pose. Only the first child of each parent is removed, so each should hold
// no more than one copy.
void EntitySoldier::SetWeapon(const Engine::AssetRef<Data::Items::ItemWeapon>& item) {
  SceneObject* mount = weapon.Get();
  SceneObject* positions = weaponPositionsParent.Get();
  if (mount != nullptr && mount->ChildCount() > 0) {
    Engine::Destroy(mount->Child(0));
    if (positions != nullptr && positions->ChildCount() > 0) Engine::Destroy(positions->Child(0));
  }
  CurrentWeapon = item;
  // Cleared before the early return below, so that a soldier left without a weapon does not go on
  // using the pose points or the shot sound of the last one.
  weaponPositions = nullptr;
  shotClip = nullptr;
  if (!item) {
    logger.LogError("no weapon to hold: the soldier cannot shoot");
    return;
  }
  CheckWeapon();
  if (item->WeaponPositions && positions != nullptr) {
    SceneObject* copy = Engine::Instantiate(*item->WeaponPositions, positions);
    PlaceAtZero(*copy);
    weaponPositions = copy->GetComponentInChildren<Data::Items::DataWeaponPositions>(true);
  }
  if (item->TemplateGO && mount != nullptr) {
    // Made inactive, so that nothing in the model starts before it is in place. The last step of
    // this block shows it, except on a hostage, whose weapon stays hidden.
    SceneObject* model = Engine::Instantiate(*item->TemplateGO, mount, Engine::CopyActivation::Inactive);
    PlaceAtZero(*model);
    if (auto* source = model->GetComponent<Engine::AudioSource>()) shotClip = source->Clip;
    if (shotClip) shotClip->LoadAudioData();  // rendered now rather than at the first shot
    model->SetActive(!Hostage);
  }
  if (Engine::Animator* a = animator.Get()) {
    // The same controller binds again: the clips reach into the new weapon model.
    if (a->ControllerRef() == item->AnimatorController)
      a->Rebind();
    else
      a->SetController(item->AnimatorController);
  }
  // Must follow the controller change, because the reset does nothing while the animator has no
  // controller. It keeps a trigger set earlier from pulling the soldier out of the idle pose.
  ResetAnimationTriggers();
  ApplyPose(PosePoint::Idle, SoldierAnimations::Get().Idle);
}

// A weapon that cannot fire as authored says so once, when it is taken.
void EntitySoldier::CheckWeapon() {
  // Reads the weapon without a test: SetWeapon() calls this only after it has ruled out an empty
  // item.
  const Data::Items::ItemWeapon& w = *CurrentWeapon;
  // Shoot() divides the reload time by Speed, so a Speed of 0 makes a positive reload time
  // infinite.
  if (w.Speed <= 0) logger.LogError("weapon " + w.Name + " has no Speed: the soldier never reloads");
  const size_t bullets = w.BulletPack ? w.BulletPack->LeveledBullets.size() : 0;
  // Ranks count from 0, so one more look than the highest rank is needed. With MaxRank 3 and 3
  // looks, 3 <= 3 logs, and rank 3 fires index 2, the same as rank 2. Enemies are checked for rank
  // 0 only.
  const int maxRank = Enemy || balance == nullptr ? 0 : balance->MaxRank;
  if (bullets <= static_cast<size_t>(maxRank))
    logger.LogError("weapon " + w.Name + " has " + std::to_string(bullets) + " bullet looks for ranks 0 to " +
                    std::to_string(maxRank) + ": higher ranks fire its last one");
}

Engine::Animator* EntitySoldier::GetAnimator() const {
  return animator.Get();
}
Components::HealthBar* EntitySoldier::GetHealthBar() const {
  return healthBar.Get();
}
Components::HealthBar* EntitySoldier::GetShelterHealthBar() const {
  return healthBarShelter.Get();
}

// ---- signals ---------------------------------------------------------------------------------

void EntitySoldier::HandleSignal(const SignalSetImmunityEnemy&) {
  if (Enemy) SetImmunity();
}

void EntitySoldier::HandleSignal(const SignalSetImmunityCorvan&) {
  // The immunity depends on the side, while the shelter is given up by whoever receives the
  // signal.
  if (!Enemy) SetImmunity();
  LeaveShelter();
}

void EntitySoldier::HandleSignal(const SignalRemoveCommanderImmunity&) {
  // The timer of Init() passes over a commander, so his start immunity lasts until something like
  // this signal ends it.
  if (Commander) immunity = false;
}

// ---- poses and animation ---------------------------------------------------------------------

void EntitySoldier::SetAnimation(int animationId) {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(animationId);
}

// A trigger stays set until a transition uses it, so one left from an earlier pose could fire long
// after its moment. Callers reset them all before they set the next one.
void EntitySoldier::ResetAnimationTriggers() {
  Engine::Animator* a = animator.Get();
  if (a == nullptr || a->Controller() == nullptr) return;
  const SoldierAnimations& ids = SoldierAnimations::Get();
  for (int id : {ids.Idle, ids.StartRun, ids.StopRun, ids.FireSitting, ids.FireProne, ids.FireStanding})
    a->ResetTrigger(id);
  for (int id : ids.DeathAnimations)
    a->ResetTrigger(id);
}

// Sets the trigger first, so the body still animates when the weapon has no pose points. The mount
// is then moved onto the point that belongs to the pose.
void EntitySoldier::ApplyPose(PosePoint point, int trigger) {
  SetAnimation(trigger);
  const Data::Items::DataWeaponPositions* points = weaponPositions.Get();
  SceneObject* mount = weapon.Get();
  if (points == nullptr || mount == nullptr) return;
  // Indexed by PosePoint, so both orders must stay the same: ShootingProne is 3 and picks refs[3].
  // A new pose needs an entry at the same place in both.
  const Engine::Ref<SceneObject>* refs[] = {
      &points->Idle,          &points->Moving,           &points->Shooting,
      &points->ShootingProne, &points->ShootingStanding, &points->Death};
  // An unset point leaves the weapon where the last pose put it. The place is copied once in world
  // space, so the mount does not follow the point afterwards.
  if (SceneObject* at = refs[static_cast<int>(point)]->Get()) {
    const Engine::Transform& p = at->GetTransform();
    mount->GetTransform().SetPositionAndRotation(p.Position(), p.Rotation());
  }
}

// SITTING takes the default branch, and so would NONE, though AttackState() has replaced NONE by
// the time it calls this.
void EntitySoldier::ApplyFirePose(FireType type) {
  const SoldierAnimations& ids = SoldierAnimations::Get();
  switch (type) {
    case FireType::PRONE:
      ApplyPose(PosePoint::ShootingProne, ids.FireProne);
      break;
    case FireType::STANDING:
      ApplyPose(PosePoint::ShootingStanding, ids.FireStanding);
      break;
    default:
      ApplyPose(PosePoint::Shooting, ids.FireSitting);
      break;
  }
}

// Called on decision frames, so that speed picked up from physics does not make the soldier drift
// or spin. The flag skips soldiers that had no body at Awake(); the reference is tested again
// because the body may have gone since.
void EntitySoldier::ClearPhysicsVelocities() {
  if (!bodyFound) return;
  if (Engine::PhysicsBody* b = body.Get()) {
    b->Velocity = Vector3::Zero();
    b->AngularVelocity = Vector3::Zero();
  }
}

// Without a movement controller the soldier counts as standing, which lets it fire: SetAttack()
// and Update() both ask for STOP.
MoveState EntitySoldier::OwnMoveState() const {
  const Movement::AbsoluteMovementController* move = movementController.Get();
  return move ? move->MoveState() : MoveState::STOP;
}

}  // namespace Corvans::Entities
