#pragma once
// Flattens a hierarchy when it is created: every descendant without children of its own moves
// under a new object "new_parent" beside this one; intermediate objects stay where they are.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Plovex::Helpers {

class Unwrapper : public Engine::Component {
 public:
  Engine::Ref<Engine::SceneObject> newParent;

  void Awake() override;
};

}  // namespace Plovex::Helpers
