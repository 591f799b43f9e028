#pragma once
// The moment the game takes for now (DateTime::UtcNow and DateTime::Now read it). Normally
// the system's clock. A run that must repeat — headless, recorded or replayed — pins it: from
// a start moment it advances with the engine's real time since start-up (the simulated or the
// recorded clock), at the local offset from UTC it had at the start, so the same inputs meet
// the same dates and times, however fast or slow, today or later.
#include <cstdint>

namespace Platform {

class WallClock {
 public:
  // From now on: `utcStartMicros` (since 1970) plus the engine's real time since start-up.
  static void Pin(int64_t utcStartMicros, int64_t utcOffsetSeconds);
  static void Unpin();
  static bool Pinned();
  // Microseconds since 1970, UTC.
  static int64_t UtcMicros();
  // Seconds the local time is ahead of UTC now.
  static int64_t UtcOffsetSeconds();
  // The system's own clock and offset, whether pinned or not (what a recording starts from).
  static int64_t SystemUtcMicros();
  static int64_t SystemUtcOffsetSeconds();
};

}  // namespace Platform
