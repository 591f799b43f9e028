#include "battle/components/Trigger.h"

#include "core/signals/SignalsTrigger.h"
#include "core/signals/ToolSignals.h"
#include "engine/data/TypeBuilder.h"

namespace Corvans::Components {

void Trigger::Describe(Engine::TypeBuilder<Trigger>& t) { t.Field("TriggerTag", &Trigger::TriggerTag); }

// The signals carry the tag by value; a send copies it once (the bus itself copies nothing).
void Trigger::OnTriggerEnter(Engine::Collider&) {
  if (auto* bus = LocalSignals()) bus->Send(SignalTriggerEnter{TriggerTag});
}

void Trigger::OnTriggerStay(Engine::Collider&) {
  if (auto* bus = LocalSignals()) bus->Send(SignalTriggerStay{TriggerTag});
}

void Trigger::OnTriggerExit(Engine::Collider&) {
  if (auto* bus = LocalSignals()) bus->Send(SignalTriggerExit{TriggerTag});
}

}  // namespace Corvans::Components
