#pragma once
// Tells the entity's private bus, with its own TriggerTag, when a collider enters, stays in or
// leaves the trigger volume of its object.
#include <string>

#include "battle/components/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Components {

class Trigger : public Component {
 public:
  std::string TriggerTag;

  static void Describe(Engine::TypeBuilder<Trigger>& t);
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerStay(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;
};

}  // namespace Corvans::Components
