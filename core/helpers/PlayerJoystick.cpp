/*
 * Turns the engine joystick's first-press hook into a SignalStartMoving on the global bus, and
 * describes no fields beyond those of its base.
 */
#include "core/helpers/PlayerJoystick.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsLevel.h"
#include "engine/data/TypeBuilder.h"

namespace Plovex::Helpers {

void PlayerJoystick::Describe(Engine::TypeBuilder<PlayerJoystick>& t) { t.Base<Engine::FloatingJoystick>(); }

void PlayerJoystick::OnFirstPress() {
  logger.LogDebug("SEND SIGNAL SignalStartMoving");
  Common::ToolBox::Signals().Send(SignalStartMoving{});
}

}  // namespace Plovex::Helpers
