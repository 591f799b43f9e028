#pragma once
// Base of components that receive signals from the global bus while they are enabled.
#include "core/signals/IReceive.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Plovex::Controllers {

class SignalReceiver : public Engine::Component, public virtual Common::IRecieve {
 public:
  bool IsReceiver = true;

  static void Describe(Engine::TypeBuilder<SignalReceiver>& t);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Plovex::Controllers
