/*
 * Runs the grenade on currentTime alone: below zero it is idle, from zero up it is in flight.
 * Throw starts the clock, Update advances it and places the object on the arc, and Explode sets it
 * back to -1 so that one throw gives one blast.
 */
#include "battle/weapons/EntityGrenade.h"

#include <algorithm>

#include "battle/pool/CommonPool.h"
#include "battle/weapons/Explosions.h"
#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"

namespace Corvans::Entities {

void EntityGrenade::Describe(Engine::TypeBuilder<EntityGrenade>& t) {
  t.Field("SoldierId", &EntityGrenade::SoldierId)
      .Field("Height", &EntityGrenade::Height)
      .Field("ThrowTime", &EntityGrenade::ThrowTime)
      .Field("Attack", &EntityGrenade::Attack);
}

void EntityGrenade::Throw(const Engine::Vector3& start, const Engine::Vector3& end, int soldierId) {
  from = start;
  to = end;
  SoldierId = soldierId;
  currentTime = 0;
}

void EntityGrenade::Update() {
  if (currentTime < 0) return;
  currentTime += Engine::Time::DeltaTime();
  // Capped so a long frame cannot overshoot: 1.03 s of a 1 s throw gives 1, the end of the arc. A
  // ThrowTime of zero skips the division and lands at once.
  const float t = ThrowTime > 0 ? std::min(currentTime / ThrowTime, 1.0f) : 1.0f;
  GetTransform().SetPosition(Plovex::Common::Tools::Parabola(from, to, Height, t));
  if (currentTime >= ThrowTime) Explode();
}

void EntityGrenade::Explode() {
  CreateExplosion(to, SoldierId, Attack);
  currentTime = -1;
  // What is left of it lies under the blast until it goes.
  std::vector<Engine::Renderer*> renderers;
  // Only the renderers are switched off; the object stays active so that its destroy timer keeps
  // running.
  Owner().GetComponentsInChildren(renderers);
  for (Engine::Renderer* r : renderers)
    r->SetEnabled(false);
  Plovex::Common::Tools::StartTimer(*this, kDestroyDelay, [this] { Engine::Destroy(&Owner()); });
}

}  // namespace Corvans::Entities
