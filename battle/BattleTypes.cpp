/*
 * Makes the types of the battle part known to the engine's data layer by asking Engine::TypeOf for
 * each of them once. The returned descriptions are dropped, so the calls are there for their
 * effect alone. The state types are registered first through their own function, so one call to
 * RegisterBattleTypes covers both parts. It belongs before any asset that names these types is
 * loaded.
 */
#include "battle/BattleTypes.h"

#include "battle/bases/EnemyBase.h"
#include "battle/bases/EnemyBaseSimple.h"
#include "battle/bases/EntityBuilding.h"
#include "battle/bases/TrainingBase.h"
#include "battle/camera/CameraFollowZoneController.h"
#include "battle/camera/EntityStopRoadColoring.h"
#include "battle/camera/FixedCameraMoveSmooth.h"
#include "battle/camera/RoadColoring.h"
#include "battle/components/CorvansBase.h"
#include "battle/components/CorvansBasePointType.h"
#include "battle/components/FinishZone.h"
#include "battle/components/HealthBar.h"
#include "battle/components/LifeTimeObject.h"
#include "battle/components/LookAtCamera.h"
#include "battle/components/LookAtComponent.h"
#include "battle/components/RankBar.h"
#include "battle/components/Rotator.h"
#include "battle/components/SetPositionOnCreate.h"
#include "battle/components/Trigger.h"
#include "battle/components/UIImageProgressBar.h"
#include "battle/components/UpgradeEffect.h"
#include "battle/components/UpgradesZone.h"
#include "battle/controllers/GameController.h"
#include "battle/entities/Entity.h"
#include "battle/entities/EntityHealingPoint.h"
#include "battle/entities/EntityHostage.h"
#include "battle/entities/EntityJail.h"
#include "battle/entities/EntityShelter.h"
#include "battle/entities/EntityShelterSign.h"
#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/CorvansScriptFollow.h"
#include "battle/movement/CustomJoystick.h"
#include "battle/movement/FollowPathController.h"
#include "battle/movement/NavigationFollowController.h"
#include "battle/pool/CommonPool.h"
#include "battle/pool/LevelUpFX.h"
#include "battle/pool/MoneyFX.h"
#include "battle/pool/PoolableObject.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/squad/ControlGroup.h"
#include "battle/weapons/BulletSystem.h"
#include "battle/weapons/EntityAim.h"
#include "battle/weapons/EntityAirStrike.h"
#include "battle/weapons/EntityBullet.h"
#include "battle/weapons/EntityExplosion.h"
#include "battle/weapons/EntityGrenade.h"
#include "engine/data/TypeOf.h"
#include "state/StateTypes.h"

namespace Corvans {

// The list is kept by hand: a new battle type needs its header included above and its own line
// here, because nothing in this function finds types by itself. Each type is passed as a template
// argument, so a misspelt or removed one stops the build instead of failing while the game runs.
void RegisterBattleTypes() {
  RegisterStateTypes();
  // This base class has no include of its own name above; its declaration arrives through another
  // header, as that of FollowController does further down. Removing an include that looks
  // unrelated can therefore break these lines.
  Engine::TypeOf<Controllers::BaseGameController>();
  Engine::TypeOf<Controllers::GameController>();
  Engine::TypeOf<Controllers::EnemyBase>();
  Engine::TypeOf<Controllers::TrainingBase>();
  Engine::TypeOf<Entities::EntityBuilding>();
  Engine::TypeOf<Movement::AbsoluteMovementController>();
  Engine::TypeOf<Movement::CustomJoystick>();
  Engine::TypeOf<Movement::FollowController>();
  Engine::TypeOf<Movement::NavigationFollowController>();
  Engine::TypeOf<Movement::FollowPathController>();
  Engine::TypeOf<Movement::CorvansScriptFollow>();
  Engine::TypeOf<Movement::FixedCameraMoveSmooth>();
  Engine::TypeOf<Controllers::CameraFollowZoneController>();
  // The namespace does not follow the folder: this type comes from battle/camera but lives in
  // Components, and CameraFollowZoneController from the same folder lives in Controllers. Take the
  // namespace from the header, not from its path.
  Engine::TypeOf<Components::RoadColoring>();
  Engine::TypeOf<Entities::EntityStopRoadColoring>();
  Engine::TypeOf<Pool::CommonPool>();
  Engine::TypeOf<Pool::PoolableObject>();
  Engine::TypeOf<Pool::LevelUpFX>();
  Engine::TypeOf<Pool::MoneyFX>();
  Engine::TypeOf<Components::HealthBar>();
  Engine::TypeOf<Components::RankBar>();
  Engine::TypeOf<Components::UpgradeEffect>();
  Engine::TypeOf<Components::LookAtComponent>();
  Engine::TypeOf<Components::LookAtCamera>();
  Engine::TypeOf<Components::Rotator>();
  Engine::TypeOf<Components::SetPositionOnCreate>();
  Engine::TypeOf<Components::LifeTimeObject>();
  Engine::TypeOf<Components::Trigger>();
  Engine::TypeOf<Components::UpgradesZone>();
  Engine::TypeOf<Components::FinishZone>();
  Engine::TypeOf<Components::CorvansBase>();
  Engine::TypeOf<Components::CorvansBasePointType>();
  Engine::TypeOf<Entities::Entity>();
  Engine::TypeOf<Entities::EntityHealingPoint>();
  // The one type here from the UI namespace, though its header lies among the battle components.
  Engine::TypeOf<UI::UIImageProgressBar>();
  Engine::TypeOf<Entities::EntitySoldier>();
  // Declared under weapons but part of Controllers, unlike the bullets, grenades and explosions
  // that follow, which are in Entities.
  Engine::TypeOf<Controllers::BulletSystem>();
  Engine::TypeOf<Entities::EntityBullet>();
  Engine::TypeOf<Entities::EntityGrenade>();
  Engine::TypeOf<Entities::EntityAirStrike>();
  Engine::TypeOf<Entities::EntityExplosion>();
  Engine::TypeOf<Entities::EntityAim>();
  Engine::TypeOf<Controllers::ControlGroup>();
  Engine::TypeOf<Entities::EntityJail>();
  Engine::TypeOf<Entities::EntityHostage>();
  Engine::TypeOf<Entities::EntityShelter>();
  Engine::TypeOf<Entities::EntityShelterSign>();
  // Shares the bases folder with EnemyBase but not its namespace: this one is in Entities,
  // EnemyBase in Controllers. They are two separate types, and each needs its own line.
  Engine::TypeOf<Entities::EnemyBaseSimple>();
}

}  // namespace Corvans
