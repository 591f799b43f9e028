/*
 * After a frame, records a hash of the runtime state every kCheckEvery frames and flushes the
 * recording every 60.
 */
#include "app/replay/RecordingHost.h"

#include "engine/replay/ReplayWriter.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StateHash.h"

namespace Corvans::App {

void RecordingHost::AfterFrame() {
  const long long frame = runtime_.FramesRun();
  if (frame % kCheckEvery == 0) writer_.Check(frame, Engine::RuntimeStateHash());
  // Flushing comes second, so a check written on the same frame goes out with it.
  if (frame % 60 == 0) writer_.Flush();
}

}  // namespace Corvans::App
