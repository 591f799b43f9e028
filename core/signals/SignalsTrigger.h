#pragma once
// Signals: the trigger signals, sent on the private bus of an entity
// (Corvans::Entities::Entity::LocalSignals) by its trigger component.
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
