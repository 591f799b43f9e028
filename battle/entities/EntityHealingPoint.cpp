/*
 * Turns a player soldier's entry into the trigger into a signal on the shared bus, and looks up
 * the visible area again whenever the object is enabled.
 */
#include "battle/entities/EntityHealingPoint.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsCombat.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::Entities {

void EntityHealingPoint::Describe(Engine::TypeBuilder<EntityHealingPoint>& t) {
  t.Base<SignalReceiver>().Field("TextHealingPoint", &EntityHealingPoint::TextHealingPoint);
}

void EntityHealingPoint::OnEnabled() {
  // Without children the area is null, so whoever calls HealingArea must check it.
  healingAreaGO = Owner().ChildCount() > 0 ? Owner().Child(0) : nullptr;
}

void EntityHealingPoint::OnTriggerEnter(Engine::Collider& other) {
  if (other.Owner().CompareTag("Player")) Plovex::Common::ToolBox::Signals().Send(SignalEnterHealingZone{});
}

}  // namespace Corvans::Entities
