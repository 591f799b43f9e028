/*
 * Gathers the childless descendants of its object and re-parents them under a newly created
 * sibling.
 */
#include "core/tools/Unwrapper.h"

#include <vector>

#include "engine/scene/Instantiate.h"

namespace Plovex::Helpers {

namespace {
void CollectLeaves(Engine::SceneObject& o, std::vector<Engine::SceneObject*>& out) {
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    Engine::SceneObject* c = o.Child(i);
    if (c->ChildCount() == 0) out.push_back(c);
    else CollectLeaves(*c, out);
  }
}
}  // namespace

void Unwrapper::Awake() {
  Engine::SceneObject* target = Engine::CreateObject("new_parent", Owner().Parent());
  newParent = target;
  std::vector<Engine::SceneObject*> leaves;
  // Collect first, move afterwards: moving during the walk would shift child indexes, and a parent
  // emptied that way could pass for a leaf.
  CollectLeaves(Owner(), leaves);
  for (Engine::SceneObject* leaf : leaves) leaf->SetParent(target, true);
}

}  // namespace Plovex::Helpers
