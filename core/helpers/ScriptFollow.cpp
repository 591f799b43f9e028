/*
 * Moves its own object after GO once per frame, in LateUpdate. The offset it holds is taken once,
 * in Awake or by an earlier RecalculateDif, and changes only when that is called again. While GO
 * is null both do nothing.
 */
#include "core/helpers/ScriptFollow.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"

namespace Plovex::Helpers {

using Engine::Vector3;

void ScriptFollow::Describe(Engine::TypeBuilder<ScriptFollow>& t) {
  t.Field("GO", &ScriptFollow::GO).Field("Direction", &ScriptFollow::Direction).Field("SmoothSpeed", &ScriptFollow::SmoothSpeed);
}

void ScriptFollow::Awake() {
  if (!difCalculated) RecalculateDif(false);
}

void ScriptFollow::RecalculateDif(bool ignoreXDif) {
  Engine::SceneObject* go = GO.Get();
  if (go == nullptr) return;
  dif = GetTransform().Position() - go->GetTransform().Position();
  if (ignoreXDif) dif.x = 0;
  difCalculated = true;
}

void ScriptFollow::LateUpdate() {
  Engine::SceneObject* go = GO.Get();
  if (go == nullptr) return;
  const Vector3 desired = go->GetTransform().Position() + dif;
  Engine::Transform& t = GetTransform();
  // Axes not followed keep their own position as target, so the Lerp leaves them still. At
  // SmoothSpeed 0.1 a gap of 10 shrinks to 9, then 8.1.
  Vector3 target = t.Position();
  if (Direction.x > 0) target.x = desired.x;
  if (Direction.y > 0) target.y = desired.y;
  if (Direction.z > 0) target.z = desired.z;
  t.SetPosition(Vector3::Lerp(t.Position(), target, SmoothSpeed));
}

}  // namespace Plovex::Helpers
