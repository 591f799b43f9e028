#pragma once
// A place where the squad may buy upgrades: entering it (after the zone's first 2 s) and
// leaving it are told on the bus.
#include "engine/scene/Component.h"

namespace Corvans::Components {

class UpgradesZone : public Engine::Component {
 public:
  bool Loaded() const { return loaded; }

  void Awake() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  bool loaded = false;
};

}  // namespace Corvans::Components
