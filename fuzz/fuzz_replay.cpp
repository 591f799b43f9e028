// Fuzzes reading a recording (engine/replay/README.md). Any input must be read or refused
// with a line; what is read must keep the reader's promises (frames in order, plain data file
// names within their limits, a clock for every frame a real-clock run ran) and must write and
// read back as itself.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/replay/ReplayFormat.h"
#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"

namespace {
// Aborting is what makes libFuzzer record the input as a failure; returning normally would count
// it as passed.
void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_replay: %s\n", what);
  std::abort();
}

// The function-local static runs its lambda on the first call, so one process makes one scratch
// file and later inputs reuse its path.
const std::string& Scratch() {
  static const std::string path = [] {
    // mkstemp writes the chosen name over the X characters, so this has to be a writable array,
    // not a pointer to a literal.
    char name[] = "/tmp/fuzz_replay_XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) Fail("no scratch file");
    ::close(fd);
    return std::string(name);
  }();
  return path;
}

void Promises(const Engine::Replay& r) {
  size_t bytes = 0;
  for (const auto& f : r.header.files) {
    if (!Engine::ReplayFormat::IsPlainFileName(f.name)) Fail("a data file name that is not plain");
    bytes += f.bytes.size();
  }
  if (bytes > Engine::ReplayLimits::kAllFileBytes) Fail("data files over the limit");
  // Starting at 1 lets an empty or one-event list pass. Equal neighbours are in order: frames 3,
  // 3, 5 pass, while 3, 2 fails.
  for (size_t i = 1; i < r.events.size(); ++i)
    if (r.events[i].frame < r.events[i - 1].frame) Fail("frames out of order");
  if (r.events.size() > Engine::ReplayLimits::kEvents) Fail("events over the limit");
  // A recording that was cut short, or one with another clock, is exempt. With endFrame 10, nine
  // clock entries fail and ten or more pass.
  if (r.Ended() && r.header.clock == Engine::ReplayClockKind::Recorded &&
      static_cast<long long>(r.frameMicros.size()) < r.endFrame)
    Fail("frames without a clock");
}

// Feeds the recording to the writer frame by frame, the clock of a frame before its events.
void Write(const Engine::Replay& r) {
  Engine::ReplayWriter w(Scratch());
  w.Begin(r.header);
  size_t next = 0;
  for (size_t f = 0; f < r.frameMicros.size(); ++f) {
    // Frames count from 1, so frameMicros[0] is the clock of frame 1.
    const long long frame = static_cast<long long>(f) + 1;
    w.FrameTime(frame, r.frameMicros[f]);
    // With two clocks and events at frames 1, 1 and 3, the first two events follow frame 1 and the
    // third waits for the loop below.
    for (; next < r.events.size() && r.events[next].frame <= frame; ++next)
      w.OnDeviceEvent(r.events[next].frame, r.events[next].event);
  }
  // Takes the events past the last clocked frame, which is all of them when there are no clocks.
  for (; next < r.events.size(); ++next) w.OnDeviceEvent(r.events[next].frame, r.events[next].event);
  for (const auto& c : r.checks) w.Check(c.frame, c.hash);
  if (r.Ended()) w.End(r.endFrame, r.endHash);
  if (!w.Flush()) Fail("the scratch file cannot be written");
}

// Value and scroll are compared by their bytes: for floats, a NaN then matches itself and -0
// differs from 0, which == would not give.
bool Same(const Engine::DeviceEvent& a, const Engine::DeviceEvent& b) {
  return a.type == b.type && a.width == b.width && a.height == b.height && a.on == b.on &&
         a.input.type == b.input.type && a.input.pointerId == b.input.pointerId && a.input.key == b.input.key &&
         std::memcmp(&a.input.value, &b.input.value, sizeof a.input.value) == 0 &&
         std::memcmp(&a.input.scroll, &b.input.scroll, sizeof a.input.scroll) == 0;
}

// Sizes are compared before each loop, so an index taken from one recording also exists in the
// other.
void SameRecording(const Engine::Replay& a, const Engine::Replay& b) {
  const auto &ha = a.header, &hb = b.header;
  if (ha.version != hb.version || ha.seed != hb.seed || ha.scene != hb.scene || ha.screenWidth != hb.screenWidth ||
      ha.screenHeight != hb.screenHeight || ha.clock != hb.clock || ha.framesPerSecond != hb.framesPerSecond ||
      ha.wallStartMicros != hb.wallStartMicros || ha.utcOffsetSeconds != hb.utcOffsetSeconds ||
      ha.files.size() != hb.files.size())
    Fail("the header did not come back as itself");
  for (size_t i = 0; i < ha.files.size(); ++i)
    if (ha.files[i].name != hb.files[i].name || ha.files[i].bytes != hb.files[i].bytes)
      Fail("a data file did not come back as itself");
  if (a.events.size() != b.events.size() || a.frameMicros != b.frameMicros || a.checks.size() != b.checks.size() ||
      a.endFrame != b.endFrame || a.endHash != b.endHash)
    Fail("the body did not come back as itself");
  for (size_t i = 0; i < a.events.size(); ++i)
    if (a.events[i].frame != b.events[i].frame || !Same(a.events[i].event, b.events[i].event))
      Fail("an event did not come back as itself");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  Engine::Replay replay;
  const Engine::ReplayReadResult read = Engine::ReadReplay(in, "", replay);
  if (!read.Ok()) {
    if (read.error.empty()) Fail("refused without a reason");
    return 0;
  }
  // Checked before the round trip, so a broken promise is reported as such and not as a difference
  // after rereading.
  Promises(replay);
  Write(replay);
  Engine::Replay again;
  const Engine::ReplayReadResult reread = Engine::ReadReplayFile(Scratch(), "", again);
  if (!reread.Ok()) {
    std::fprintf(stderr, "fuzz_replay: %s\n", reread.error.c_str());
    Fail("what was read did not read back");
  }
  SameRecording(replay, again);
  return 0;
}
