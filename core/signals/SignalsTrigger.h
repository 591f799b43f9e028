#pragma once
// Signal catalogue (Part 1.3): the trigger signals, sent on the private bus of an entity
// (Corvans::Entities::Entity::LocalSignals) by its trigger component (Part 3.9).
#include <string>

namespace Corvans::Components {

struct SignalTriggerEnter {
  std::string TriggerTag;
};

struct SignalTriggerStay {
  std::string TriggerTag;
};

struct SignalTriggerExit {
  std::string TriggerTag;
};

}  // namespace Corvans::Components
