/*
 * Copies the pose of another object once, in Awake; later moves of the target are not followed.
 */
#include "battle/components/SetPositionOnCreate.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"

namespace Corvans::Components {

void SetPositionOnCreate::Describe(Engine::TypeBuilder<SetPositionOnCreate>& t) {
  t.Field("TargetPosition", &SetPositionOnCreate::TargetPosition);
}

void SetPositionOnCreate::Awake() {
  // Without a target the object keeps the pose it was created with.
  if (Engine::SceneObject* target = TargetPosition.Get()) {
    const Engine::Transform& from = target->GetTransform();
    GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
  }
}

}  // namespace Corvans::Components
