#pragma once
// A battle entity with its own private bus: the Components on the same object subscribe to
// it and hear what happens to this object only (its trigger contacts, for one).
#include <memory>

#include "core/signals/IReceive.h"
#include "core/signals/ToolSignals.h"
#include "engine/scene/Component.h"

namespace Corvans::Entities {

class Entity : public Engine::Component, public virtual Plovex::Common::IRecieve {
 public:
  Entity();
  Plovex::Common::ToolSignals& LocalSignals() { return *localSignals; }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<Plovex::Common::ToolSignals> localSignals;
};

}  // namespace Corvans::Entities
