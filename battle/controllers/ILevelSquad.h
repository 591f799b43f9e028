#pragma once
// What the level controller and the fight camera ask of the squad component on the scene's
// "ControlGroup" object. The squad implements it; the controller finds it among that object's
// components and registers it under the squad's own class, the camera rig finds it the same way.
#include <cstddef>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Corvans::Controllers {

// One soldier of the squad as the camera frames it. The pointers are valid for the call that
// returned them only.
struct SquadSoldierView {
  Engine::SceneObject* Object = nullptr;
  bool Dead = false;
  // The enemies he may shoot (his nearEnemies); null for none.
  const std::vector<Engine::Ref<Engine::SceneObject>>* NearEnemies = nullptr;
};

class ILevelSquad {
 public:
  virtual ~ILevelSquad() = default;
  // Moves the squad object and then its soldiers to a respawn point.
  virtual void MoveGroupTo(const Engine::Vector3& position, const Engine::Quaternion& rotation) = 0;

  // For the camera rig, every frame; none of these may allocate.
  // The squad is inside an enemy base's area.
  virtual bool InsideEnemyBase() const = 0;
  // The squad's last search found enemies within reach.
  virtual bool HasNearEnemies() const = 0;
  // Every soldier of the squad, dead ones included, in squad order.
  virtual size_t SoldierCount() const = 0;
  virtual SquadSoldierView Soldier(size_t index) const = 0;
};

}  // namespace Corvans::Controllers
