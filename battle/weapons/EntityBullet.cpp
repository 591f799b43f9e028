/*
 * Handles the contacts of a bullet: OnTriggerEnter filters them by tag through Hits, finds the
 * victim, deals the damage and hands the bullet back to its pool. Flight itself is in
 * BulletSystem::Update, and the data read here is filled in by BulletSystem::Shoot.
 */
#include "battle/weapons/EntityBullet.h"

#include "battle/components/IVictim.h"
#include "battle/weapons/BulletSystem.h"
#include "core/registry/ToolBox.h"
#include "engine/scene/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::Entities {

void EntityBullet::Describe(Engine::TypeBuilder<EntityBullet>& t) {
  t.Field("From", &EntityBullet::From)
      .Field("Target", &EntityBullet::Target)
      .Field("Attack", &EntityBullet::Attack)
      .Field("SoldierId", &EntityBullet::SoldierId)
      .Field("StartTime", &EntityBullet::StartTime)
      .Field("BulletSpeed", &EntityBullet::BulletSpeed);
}

// Looks the system up once and keeps it; an emptied reference leads to a new lookup, and the
// result is null when none is registered.
Controllers::BulletSystem* EntityBullet::BulletSystemOf() {
  if (!bulletSystem && Plovex::Common::ToolBox::Has<Controllers::BulletSystem>())
    bulletSystem = Plovex::Common::ToolBox::Get<Controllers::BulletSystem>();
  return bulletSystem.Get();
}

bool EntityBullet::Hits(const Engine::SceneObject& other) const {
  const Engine::SceneObject& self = Owner();
  return (other.CompareTag("Enemy") && self.CompareTag("CorvanBullet")) ||
         (other.CompareTag("Player") && self.CompareTag("EnemyBullet"));
}

void EntityBullet::OnTriggerEnter(Engine::Collider& other) {
  // ReturnBullet deactivates the object, so another contact told in the same step does not deal
  // damage twice.
  if (!Owner().ActiveInHierarchy() || !Hits(other.Owner())) return;
  Components::IVictim* victim = Components::GetVictim(other.Owner());
  if (victim == nullptr || victim->IsDeath()) return;
  victim->BulletAttack(Attack, SoldierId);
  if (Controllers::BulletSystem* system = BulletSystemOf())
    system->ReturnBullet(originalTemplate.Get(), *this);
}

}  // namespace Corvans::Entities
