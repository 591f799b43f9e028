#pragma once
// The one frame loop of the game, for both runners. Headless, frames run back to back on the
// simulated clock. Windowed, the host pumps the window's events before each frame and shows
// it after; the loop then sleeps to the target frame rate (Application::TargetFrameRate(),
// 60 when unset), unless presenting already waits for a display refreshing at that rate.
// Nothing in it waits on input or output: events are polled, saves happen in the frame.
#include <atomic>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Corvans::App {

class FrameStats;

// What a runner does around each frame.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  virtual void BeforeFrame() {}
  virtual void AfterFrame() {}
};

// Hosts around the same frames, called in the order added: the runner's own first (the
// window pumps its events), then those that feed or watch the run (a replay, a recording, a
// test's input). Not owned.
class HostChain final : public FrameHost {
 public:
  void Add(FrameHost* host) {
    if (host != nullptr) hosts_.push_back(host);
  }
  void BeforeFrame() override {
    for (FrameHost* h : hosts_) h->BeforeFrame();
  }
  void AfterFrame() override {
    for (FrameHost* h : hosts_) h->AfterFrame();
  }

 private:
  std::vector<FrameHost*> hosts_;
};

struct LoopSettings {
  long long frameLimit = -1;  // stop after this many frames; -1: until quit
  bool paced = false;         // sleep to the target frame rate (the real clock)
  int vsyncRate = 0;          // Hz the host's presenting waits for; 0: it does not wait
  // Every this many frames, "frame F hash H" (the state hash, hexadecimal) goes to stdout;
  // 0: never. Hashing is left out of the frame's measured time.
  long long hashEvery = 0;
};

// The frame rate the loop holds: the target, or 60 when it is unset.
int TargetFramesPerSecond();

// Runs frames until the application quits, `interrupted` is set or the limit is reached.
// Records each frame's working time (without the sleep and the state hash) in `stats`.
void RunFrames(Engine::Runtime& runtime, FrameHost& host, const LoopSettings& settings,
               const std::atomic<bool>& interrupted, FrameStats* stats);

}  // namespace Corvans::App
