/*
 * Holds a target and a separate switch, set and cleared together, and turns the object only while
 * the switch is on and the target still resolves.
 */
#include "battle/components/LookAtComponent.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"

namespace Corvans::Components {

void LookAtComponent::Describe(Engine::TypeBuilder<LookAtComponent>& t) { t.Field("LookAt", &LookAtComponent::LookAt); }

void LookAtComponent::SetLookAt(Engine::SceneObject* target) {
  LookAt = target;
  look = true;
}

void LookAtComponent::Clear() {
  LookAt.Reset();
  look = false;
}

void LookAtComponent::Update() {
  // A LookAt filled in through the described field turns nothing until SetLookAt is called.
  if (!look) return;
  if (Engine::SceneObject* target = LookAt.Get()) GetTransform().LookAt(target->GetTransform().Position());
}

}  // namespace Corvans::Components
