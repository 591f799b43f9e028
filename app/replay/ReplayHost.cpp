/*
 * Hands over the coming frame's events under the number FramesRun() + 1 and checks the finished
 * frame under FramesRun().
 */
#include "app/replay/ReplayHost.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/StateHash.h"

namespace Corvans::App {

void ReplayHost::BeforeFrame() { player_.BeforeFrame(runtime_.FramesRun() + 1); }

void ReplayHost::AfterFrame() {
  const long long frame = runtime_.FramesRun();
  if (player_.CheckDue(frame)) player_.Check(frame, Engine::RuntimeStateHash());
}

}  // namespace Corvans::App
