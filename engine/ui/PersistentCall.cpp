#include "engine/ui/PersistentCall.h"

#include "engine/data/TypeInfo.h"

namespace Engine::UI {

void PersistentCall::Invoke() const {
  Component* c = target.Get();
  if (c == nullptr || method == nullptr || type == nullptr) return;
  // Copies first: the handler may rebind the very event this call belongs to.
  const MethodInfo* m = method;
  void* self = type->fromComponent(c);
  m->invoke(self);
}

}  // namespace Engine::UI
