/*
 * Opens a damage volume when enabled and closes it on a later frame. OnEnable notes the frame,
 * shakes the camera and starts the timer that destroys the object; OnTriggerEnter deals damage
 * until Update disarms it. SoldierId and Attack are read at contact, so CreateExplosion can set
 * them after the object is made.
 */
#include "battle/weapons/EntityExplosion.h"

#include "battle/components/IVictim.h"
#include "battle/weapons/EntityAim.h"
#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "state/configs/GameSettings.h"

namespace Corvans::Entities {

void EntityExplosion::Describe(Engine::TypeBuilder<EntityExplosion>& t) {
  t.Field("SoldierId", &EntityExplosion::SoldierId).Field("Attack", &EntityExplosion::Attack);
}

void EntityExplosion::OnEnable() {
  enabledFrame = Engine::Time::FrameCount();
  armed = true;
  if (Engine::Camera* camera = Engine::Camera::Main())
    Engine::Tweens::ShakePosition(camera->GetTransform(), kShakeTime, kShakeStrength, kShakeVibrato,
                                  kShakeRandomness, true);
  auto* settings = Plovex::Common::ToolBox::Has<Configs::GameSettings>()
                       ? Plovex::Common::ToolBox::Get<Configs::GameSettings>()
                       : nullptr;
  const float lifetime = settings ? settings->ExplosionLifeTime : 3.0f;
  Plovex::Common::Tools::StartTimer(*this, lifetime, [this] { Engine::Destroy(&Owner()); });
}

// Updates run after the frame's physics step: from the first one after the explosion appeared,
// its contacts have been told and the volume closes.
void EntityExplosion::Update() {
  // An explosion enabled in frame 100 stays open through an Update of frame 100 and closes in
  // frame 101, so it cannot close before a physics step has seen it.
  if (!armed || Engine::Time::FrameCount() <= enabledFrame) return;
  armed = false;
  std::vector<Engine::Collider*> colliders;
  Owner().GetComponents(colliders);
  for (Engine::Collider* c : colliders)
    if (c->IsTrigger) c->SetEnabled(false);
}

void EntityExplosion::OnTriggerEnter(Engine::Collider& other) {
  if (!armed || !other.Owner().CompareTag("Enemy")) return;
  Engine::SceneObject& target = other.Owner();
  // Must come before the attack: a deactivated target ignores BulletAttack but a destroyed one
  // does not, and after a killing hit SetDestroyState would return without doing anything.
  if (auto* aim = target.GetComponent<EntityAim>()) aim->SetDestroyState();
  if (Components::IVictim* victim = Components::GetVictim(target)) victim->BulletAttack(Attack, SoldierId);
}

}  // namespace Corvans::Entities
