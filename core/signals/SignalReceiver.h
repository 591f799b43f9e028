#pragma once
// Base of components that receive signals from the global bus while they are enabled.
// Subscribing and leaving belong to this base alone: OnEnable and OnDisable are final, and a
// subclass does its own work in OnEnabled (called after the base subscribed) and OnDisabled
// (called before the base leaves). IsReceiver is read when the component is enabled; the
// disable leaves the bus exactly when that enable subscribed, whatever IsReceiver says by
// then, and a receiver freed while subscribed leaves the bus in its destructor.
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

  ~SignalReceiver() override;
  static void Describe(Engine::TypeBuilder<SignalReceiver>& t);
  void OnEnable() final;
  void OnDisable() final;
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}

 private:
  bool subscribed = false;
};

}  // namespace Plovex::Controllers
