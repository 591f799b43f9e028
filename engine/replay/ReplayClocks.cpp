#include "engine/replay/ReplayClocks.h"

#include <algorithm>
#include <cmath>

#include "engine/replay/ReplayWriter.h"

namespace Engine {

namespace {
double Seconds(int64_t micros) { return static_cast<double>(micros) / 1e6; }
}  // namespace

double RecordingClock::BeginFrame() {
  // A steady clock never goes back; the rounding must not make it seem to.
  last_ = std::max(last_, static_cast<int64_t>(std::llround(real_.Now() * 1e6)));
  writer_.FrameTime(++frame_, last_);
  return Seconds(last_);
}

double ReplayClock::BeginFrame() {
  if (micros_.empty()) return 0;
  const size_t at = std::min(frame_++, micros_.size() - 1);
  return Seconds(micros_[at]);
}

}  // namespace Engine
