#pragma once
// A recorded run in memory: what it started from (header) and every device event with its
// frame, the clock of each frame when the clock was real, the state hashes it passed and
// where it ended. The text format and its limits are in engine/replay/README.md.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/DeviceEvent.h"

namespace Engine {

// Limits of what a reader accepts: a recording is outside input.
struct ReplayLimits {
  static constexpr size_t kLineLength = 256;                 // bytes, without the newline
  static constexpr long long kFrames = 24LL * 3600 * 60;     // a day of play at 60 frames a second
  static constexpr size_t kEvents = 2'000'000;               // device events, times not counted
  static constexpr size_t kFiles = 64;                       // data files carried
  static constexpr size_t kFileBytes = 1 << 20;              // each
  static constexpr size_t kAllFileBytes = 8 << 20;           // together
  static constexpr float kPosition = 1e6f;                   // pixels, either way
  static constexpr float kScroll = 1e4f;                     // wheel notches in one event
  static constexpr int kScreen = 16384;                      // pixels
  static constexpr int kPointerId = 1023;                    // the mouse is -1
  static constexpr int64_t kClockMicros = 1'000'000'000'000;  // about eleven days
  static constexpr int64_t kUtcOffsetSeconds = 26 * 3600;
  static constexpr size_t kTextField = 64;                   // version and scene names
};

// The run's clock: fixed steps (headless) or the real one, whose reading each frame is kept.
enum class ReplayClockKind : uint8_t { Fixed, Recorded };

// A file of the data folder as the run found it.
struct ReplayDataFile {
  std::string name;  // a plain file name: letters, digits, '.', '_', '-'
  std::string bytes;
};

struct ReplayHeader {
  std::string version;  // the build that recorded it
  uint64_t seed = 0;
  std::string scene;  // where it started; empty: the build list's first scene
  int screenWidth = 1280, screenHeight = 720;
  ReplayClockKind clock = ReplayClockKind::Fixed;
  int framesPerSecond = 60;  // Fixed: each frame is 1/framesPerSecond seconds
  // The wall clock (UTC, microseconds since 1970) when the run started, and the local time's
  // offset from UTC then; the run's dates advance with its clock from there.
  int64_t wallStartMicros = 0;
  int64_t utcOffsetSeconds = 0;
  std::vector<ReplayDataFile> files;
};

struct ReplayEvent {
  long long frame = 0;  // the frame whose input phase first saw it
  DeviceEvent event;
};

struct ReplayCheck {
  long long frame = 0;  // the state hash after this frame
  uint64_t hash = 0;
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayEvent> events;  // in delivery order, frames never decreasing
  std::vector<int64_t> frameMicros;  // Recorded clock: [k] is frame k + 1's clock, in microseconds
  std::vector<ReplayCheck> checks;   // frames increasing
  long long endFrame = -1;           // the frames the run ran; -1: the recording was cut short
  uint64_t endHash = 0;

  bool Ended() const { return endFrame >= 0; }
  // The frames a replay can run: the end, or for a recording cut short the last frame it
  // knows of (with the real clock: the last frame whose clock it kept).
  long long Frames() const;
};

}  // namespace Engine
