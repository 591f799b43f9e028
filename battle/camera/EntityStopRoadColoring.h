#pragma once
// A trigger on the way: a player soldier walking into it asks the night mission to stop the
// road's pulse (SignalStopRoadColoring).
#include "engine/scene/Component.h"

namespace Corvans::Entities {

class EntityStopRoadColoring : public Engine::Component {
 public:
  void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Corvans::Entities
