/*
 * Accumulates scaled frame time and calls the listener at most once per Update, however long the
 * frame.
 */
#include "core/tools/UpdateTimer.h"

#include "engine/time/Time.h"

namespace Corvans::Helpers {

void UpdateTimer::Update() {
  if (!enabled) return;
  currentTime += Engine::Time::DeltaTime();
  if (currentTime >= time) {
    currentTime = 0;  // the remainder is dropped
    if (listener) listener();
  }
}

}  // namespace Corvans::Helpers
