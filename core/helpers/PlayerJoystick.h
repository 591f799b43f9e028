#pragma once
// The player's on-screen joystick: the engine's floating joystick, which tells the game of the
// first press in the scene with SignalStartMoving.
#include "core/tools/PlovexLogger.h"
#include "engine/input/FloatingJoystick.h"

namespace Plovex::Helpers {

class PlayerJoystick : public Engine::FloatingJoystick {
 public:
  static void Describe(Engine::TypeBuilder<PlayerJoystick>& t);

 protected:
  void OnFirstPress() override;

 private:
  Common::PlovexLogger logger{"PlayerJoystick", true};
};

}  // namespace Plovex::Helpers
