#pragma once
// The clocks of recorded and replayed runs. A windowed run's clock is real time, which no
// replay can produce again, so a recording keeps each frame's reading (whole microseconds:
// the reading the game gets is that number over a million, the same double in the replay)
// and a replay returns the kept readings frame by frame. Fixed-step runs need neither: their
// clock is the simulated one on both sides.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/time/Clock.h"

namespace Engine {

class ReplayWriter;

// The real clock, rounded to microseconds, each frame's reading written to the recording.
class RecordingClock final : public Clock {
 public:
  explicit RecordingClock(ReplayWriter& writer) : writer_(writer) {}
  double BeginFrame() override;
  bool IsSimulated() const override { return false; }

 private:
  RealClock real_;
  ReplayWriter& writer_;
  long long frame_ = 0;
  int64_t last_ = 0;
};

// Returns a recording's readings, one per frame. Past the last one it stands still (the
// runner stops at the recording's end before that).
class ReplayClock final : public Clock {
 public:
  explicit ReplayClock(std::vector<int64_t> micros) : micros_(std::move(micros)) {}
  double BeginFrame() override;
  bool IsSimulated() const override { return true; }

 private:
  std::vector<int64_t> micros_;
  size_t frame_ = 0;
};

}  // namespace Engine
