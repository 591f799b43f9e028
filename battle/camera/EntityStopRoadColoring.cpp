/*
 * Sends a fresh SignalStopRoadColoring for each "Player"-tagged collider that enters; it keeps no
 * state, so several soldiers send it several times.
 */
#include "battle/camera/EntityStopRoadColoring.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsModes.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::Entities {

void EntityStopRoadColoring::OnTriggerEnter(Engine::Collider& other) {
  if (other.Owner().CompareTag("Player")) Plovex::Common::ToolBox::Signals().Send(SignalStopRoadColoring{});
}

}  // namespace Corvans::Entities
