#pragma once
// The core library's entity: a component with its own private bus, which the Behaviour
// components on the same object subscribe to. It may also listen on the global bus.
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
  static void Describe(Engine::TypeBuilder<Entity>& t);
  Common::ToolSignals& Signals() { return *signals; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<Common::ToolSignals> signals;
};

class Behaviour : public Engine::Component, public virtual Common::IRecieve {
 public:
  virtual void Setup() {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Ref<Entity> entity;
};

}  // namespace Plovex::Behaviour
