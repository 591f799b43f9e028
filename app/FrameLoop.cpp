/*
 * Repeats one cycle of host, runtime tick and host again, then does the optional measuring, hash
 * printing and pacing. The stop conditions are read between frames, so an interrupt lets the
 * running frame finish. Only a quit raised in BeforeFrame ends the loop halfway, without a tick or
 * an AfterFrame.
 */
#include "app/FrameLoop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/FrameStats.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StateHash.h"
#include "engine/time/Application.h"

namespace Corvans::App {

int TargetFramesPerSecond() {
  const int target = Engine::Application::TargetFrameRate();
  return target > 0 ? target : 60;
}

void RunFrames(Engine::Runtime& rt, FrameHost& host, const LoopSettings& settings,
               const std::atomic<bool>& interrupted, FrameStats* stats) {
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  auto next = begin;
  auto more = [&] {
    return !interrupted && !Engine::Application::QuitRequested() &&
           (settings.frameLimit < 0 || rt.FramesRun() < settings.frameLimit);
  };
  while (more()) {
    const auto start = Clock::now();
    host.BeforeFrame();
    if (Engine::Application::QuitRequested()) break;  // the window was closed: no frame nobody sees
    rt.Tick();
    host.AfterFrame();
    const auto end = Clock::now();
    if (stats) stats->Add(std::chrono::duration<double, std::milli>(end - start).count());
    if (settings.hashEvery > 0 && rt.FramesRun() % settings.hashEvery == 0)
      std::printf("frame %lld hash %016llx\n", rt.FramesRun(),
                  static_cast<unsigned long long>(Engine::RuntimeStateHash()));
    if (!settings.paced) continue;
    // Read anew each frame, so a target changed during play takes effect at once.
    const int fps = TargetFramesPerSecond();
    // Presenting already waits for a display refreshing at about the target rate.
    if (settings.vsyncRate > 0 && std::abs(settings.vsyncRate - fps) <= 1) continue;
    // Counted from the last deadline and not from now, so sleeping a little too long does not add
    // up. At 60 fps the step is 16,666,666 ns.
    next += std::chrono::nanoseconds(1'000'000'000LL / fps);
    if (next > end)
      std::this_thread::sleep_until(next);
    else
      next = end;  // fell behind: do not try to catch up in a burst
  }
  if (stats) stats->SetElapsed(std::chrono::duration<double>(Clock::now() - begin).count());
}

}  // namespace Corvans::App
