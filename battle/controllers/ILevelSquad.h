#pragma once
// What the level controller asks of the squad component on the scene's "ControlGroup" object.
// The squad implements it; the controller finds it among that object's components and
// registers it under the squad's own class.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Corvans::Controllers {

class ILevelSquad {
 public:
  virtual ~ILevelSquad() = default;
  // Moves the squad object and then its soldiers to a respawn point.
  virtual void MoveGroupTo(const Engine::Vector3& position, const Engine::Quaternion& rotation) = 0;
};

}  // namespace Corvans::Controllers
