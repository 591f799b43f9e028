#pragma once
// A handler bound in an authored scene: a component of an object of the same file and the
// name of one of its operations (declared with TypeBuilder::Method), resolved when the file
// loads. Authored as {"target": "<object path>", "component": "<type>", "method": "<name>"}.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
struct MethodInfo;
struct TypeInfo;
}  // namespace Engine

namespace Engine::UI {

struct PersistentCall {
  Ref<Component> target;
  const TypeInfo* type = nullptr;  // the target's exact type
  const MethodInfo* method = nullptr;

  // Calls the operation; nothing when the target is gone.
  void Invoke() const;
};

}  // namespace Engine::UI
