/*
 * Computes where the camera should stand from the followed object's position and an offset taken
 * once, in Awake. HandleSignal records the load time and the level's bottom edge, and LateUpdate
 * moves nothing until that signal has come. Target holds the axis and border rules, so the eased
 * LateUpdate and the immediate ForceMove aim at the same place.
 */
#include "battle/movement/CorvansScriptFollow.h"

#include <string>

#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"

namespace Corvans::Movement {

using Engine::Vector3;

void CorvansScriptFollow::Describe(Engine::TypeBuilder<CorvansScriptFollow>& t) {
  using C = CorvansScriptFollow;
  t.Base<SignalReceiver>()
      .Field("GO", &C::GO)
      .Field("Direction", &C::Direction)
      .Field("SmoothSpeed", &C::SmoothSpeed)
      .Field("zOffset", &C::zOffset);
}

void CorvansScriptFollow::Awake() {
  if (Engine::SceneObject* go = GO.Get()) dif = GetTransform().Position() - go->GetTransform().Position();
}

void CorvansScriptFollow::HandleSignal(const SignalLevelLoaded& signal) {
  // Stamped before the null check, so following starts even when the signal carries no level.
  levelLoadedAt = Engine::Time::RealtimeSinceStartup();
  if (signal.Level == nullptr) return;
  Engine::SceneObject* bottom = Plovex::Common::Tools::FindDeepChild(*signal.Level, "BottomCollider");
  Engine::Collider* collider = bottom ? bottom->GetComponent<Engine::Collider>() : nullptr;
  logger.LogDebug(std::string("bottom==null: ") + (collider == nullptr ? "True" : "False"));
  logger.LogDebug("level.name: " + signal.Level->Name());
  // Without a collider the border set earlier stays in force.
  if (collider != nullptr) borderBottom = collider->GetBounds().Min().z;
  logger.LogDebug("borderBottom: " + std::to_string(borderBottom));
}

Vector3 CorvansScriptFollow::Target(const Vector3& followed) const {
  const Vector3 desired = followed + dif;
  Vector3 target = GetTransform().Position();
  if (Direction.x > 0) target.x = desired.x;
  if (Direction.y > 0) target.y = desired.y;
  // With zOffset 1 and a border of -10, a desired z of -9.5 gives -10.5, below the border, so z
  // becomes -9.
  if (Direction.z > 0) target.z = desired.z - zOffset < borderBottom ? zOffset + borderBottom : desired.z;
  return target;
}

void CorvansScriptFollow::LateUpdate() {
  Engine::SceneObject* go = GO.Get();
  if (go == nullptr || levelLoadedAt < 0 || Engine::Time::RealtimeSinceStartup() - levelLoadedAt < 1) return;
  Engine::Transform& t = GetTransform();
  t.SetPosition(Vector3::Lerp(t.Position(), Target(go->GetTransform().Position()), SmoothSpeed));
}

// Skips both the wait after loading and the easing.
void CorvansScriptFollow::ForceMove(const Vector3& position) { GetTransform().SetPosition(Target(position)); }

}  // namespace Corvans::Movement
