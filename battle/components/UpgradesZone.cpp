/*
 * Reports the squad crossing the zone's border on the shared bus, with entries muted until the
 * timer started in Awake sets loaded.
 */
#include "battle/components/UpgradesZone.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/tools/Tools.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::Components {

void UpgradesZone::Awake() {
  Plovex::Common::Tools::StartTimer(*this, 2, [this] { loaded = true; });
}

void UpgradesZone::OnTriggerEnter(Engine::Collider& other) {
  if (loaded && other.Owner().CompareTag("Corvans")) Plovex::Common::ToolBox::Signals().Send(SignalEnterUpgradesZone{});
}

void UpgradesZone::OnTriggerExit(Engine::Collider& other) {
  // Not gated by loaded, so a leave can be sent with no enter before it.
  if (other.Owner().CompareTag("Corvans")) Plovex::Common::ToolBox::Signals().Send(SignalLeaveUpgradesZone{});
}

}  // namespace Corvans::Components
