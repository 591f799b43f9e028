#pragma once
// Frame timing, sampled once at the start of each frame. The time scale is process-wide and
// survives scene loads; the frame counter keeps counting while the time scale is zero.

namespace Engine {

struct TimeState {
  double deltaTime = 0;           // scaled duration of this frame
  double unscaledDeltaTime = 0;   // real duration of this frame
  double gameTime = 0;            // scaled seconds since start-up, at the start of this frame
  double unscaledTime = 0;        // real seconds since start-up, at the start of this frame
  double realtimeSinceStartup = 0;
  double levelLoadGameTime = 0;   // gameTime when the active scene was loaded
  double timeScale = 1;
  double maximumDeltaTime = 1.0 / 3.0;
  long long frameCount = 0;       // 1 in the first frame, 0 before it
};

class Time {
 public:
  static float DeltaTime() { return static_cast<float>(state().deltaTime); }
  static float UnscaledDeltaTime() { return static_cast<float>(state().unscaledDeltaTime); }
  static double GameTime() { return state().gameTime; }
  static double UnscaledTime() { return state().unscaledTime; }
  static double RealtimeSinceStartup() { return state().realtimeSinceStartup; }
  static double TimeSinceLevelLoad() { return state().gameTime - state().levelLoadGameTime; }
  static long long FrameCount() { return state().frameCount; }
  static float TimeScale() { return static_cast<float>(state().timeScale); }
  static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }

  // The engine's own bookkeeping; game code reads through the accessors above.
  static TimeState& state();
};

}  // namespace Engine
