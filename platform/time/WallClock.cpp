/*
 * Each reading picks its source by one flag: the system clock and zone, or a stored start plus the
 * engine's elapsed real time and a stored offset.
 */
#include "platform/time/WallClock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/time/Time.h"

namespace Platform {

namespace {
std::atomic<bool> pinned{false};
std::atomic<int64_t> startMicros{0};
std::atomic<int64_t> offsetSeconds{0};
}  // namespace

void WallClock::Pin(int64_t utcStartMicros, int64_t utcOffsetSeconds) {
  // The flag goes up last, so a thread that sees the first pin also sees its start and offset.
  startMicros = utcStartMicros;
  offsetSeconds = utcOffsetSeconds;
  pinned = true;
}

void WallClock::Unpin() { pinned = false; }

bool WallClock::Pinned() { return pinned; }

int64_t WallClock::UtcMicros() {
  if (!pinned) return SystemUtcMicros();
  // The seconds count from start-up, not from the Pin call: a start of 1000000 and 2.5 s give
  // 3500000.
  return startMicros + static_cast<int64_t>(std::llround(Engine::Time::RealtimeSinceStartup() * 1e6));
}

int64_t WallClock::UtcOffsetSeconds() { return pinned ? offsetSeconds.load() : SystemUtcOffsetSeconds(); }

int64_t WallClock::SystemUtcMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t WallClock::SystemUtcOffsetSeconds() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // Local clock fields read as if they were UTC: 13:00 local at 12:00 UTC gives 3600.
  return static_cast<int64_t>(timegm(&local)) - static_cast<int64_t>(now);
}

}  // namespace Platform
