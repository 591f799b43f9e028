#pragma once
// Spins its object by EulerSpeed degrees per second about its own axes.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Components {

class Rotator : public Engine::Component {
 public:
  Engine::Vector3 EulerSpeed;

  static void Describe(Engine::TypeBuilder<Rotator>& t);
  void Update() override;
};

}  // namespace Corvans::Components
