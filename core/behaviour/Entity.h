#pragma once
// The core library's entity: a component with its own private bus, which the Behaviour
// components on the same object subscribe to. It may also listen on the global bus.
// As with SignalReceiver, subscribing belongs to these bases: OnEnable and OnDisable are
// final, subclasses use OnEnabled (after subscribing) and OnDisabled (before leaving), and a
// component freed while subscribed leaves in its destructor.
#include <memory>

#include "core/signals/IReceive.h"
#include "core/signals/ToolSignals.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Plovex::Behaviour {

class Entity : public Engine::Component, public virtual Common::IRecieve {
 public:
  int PoolId = 0;
  bool ReceiveSignals = false;

  Entity();
  ~Entity() override;
  static void Describe(Engine::TypeBuilder<Entity>& t);
  Common::ToolSignals& Signals() { return *signals; }
  void OnEnable() final;
  void OnDisable() final;
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}

 private:
  std::unique_ptr<Common::ToolSignals> signals;
  bool subscribed = false;
};

class Behaviour : public Engine::Component, public virtual Common::IRecieve {
 public:
  ~Behaviour() override;
  virtual void Setup() {}
  void OnEnable() final;
  void OnDisable() final;
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}

 private:
  void Leave();
  Engine::Ref<Entity> entity;  // set while subscribed to its bus
};

}  // namespace Plovex::Behaviour
