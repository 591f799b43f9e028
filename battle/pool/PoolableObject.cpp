/*
 * Plays a pooled effect whenever its object is enabled and hands it back through ReturnToPool()
 * after ReturnTime seconds.
 */
#include "battle/pool/PoolableObject.h"

#include "battle/pool/CommonPool.h"
#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

namespace Corvans::Pool {

void ReturnToPool(EntityType type, Engine::SceneObject& object) {
  // With no pool registered the object is left as it is.
  if (CommonPool* pool = Plovex::Common::ToolBox::Get<CommonPool>()) pool->Return(type, object);
}

void PoolableObject::Describe(Engine::TypeBuilder<PoolableObject>& t) {
  t.Field("Type", &PoolableObject::Type).Field("ReturnTime", &PoolableObject::ReturnTime);
}

void PoolableObject::OnEnable() {
  // The timer keeps the number of its own use: if use 1 is returned early and taken again, its
  // timer finds 2 and leaves the new use alone.
  const unsigned use = ++useCount;
  if (ReturnTime <= 0) return;
  if (auto* particles = Owner().GetComponent<Engine::ParticleSystem>()) particles->Play();
  if (auto* audio = Owner().GetComponent<Engine::AudioSource>()) audio->Play();
  Plovex::Common::Tools::StartTimer(*this, ReturnTime, [this, use] {
    if (use == useCount && Owner().ActiveInHierarchy()) ReturnToPool(Type, Owner());
  });
}

}  // namespace Corvans::Pool
