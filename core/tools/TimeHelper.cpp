/*
 * Pauses the game by swapping the engine's time scale through one shared instance.
 */
#include "core/tools/TimeHelper.h"

#include "core/tools/PlovexLogger.h"
#include "engine/time/Time.h"

namespace Corvans::Helpers {

namespace {
Plovex::Common::PlovexLogger& logger() {
  static Plovex::Common::PlovexLogger* l = new Plovex::Common::PlovexLogger("TimeHelper", true);
  return *l;
}
}  // namespace

void TimeHelper::SetPause(bool pause) {
  TimeHelper& self = Instance();
  // A repeated pause must stop here: it would save the current scale of 0, and resuming would then
  // leave the game frozen.
  if (pause == self.paused) return;
  logger().LogDebug("set pause: ", pause ? "True" : "False");
  if (pause) {
    self.savedTimeScale = Engine::Time::TimeScale();
    Engine::Time::SetTimeScale(0);
  } else {
    Engine::Time::SetTimeScale(self.savedTimeScale);
  }
  self.paused = pause;
}

}  // namespace Corvans::Helpers
