#pragma once
// The end of a level without a last base: the squad (or a player soldier) entering it completes
// the level, once, and the zone is gone.
#include "engine/scene/Component.h"

namespace Corvans::Components {

class FinishZone : public Engine::Component {
 public:
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Corvans::Components
