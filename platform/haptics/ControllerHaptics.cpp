/*
 * Plays haptic patterns as rumble on a game controller opened through SDL. Play passes a fixed
 * series of gates: a headless run stops first and never reaches SDL, then Start brings up the
 * controller subsystem, then Controller returns an attached controller or null, and only then does
 * the pattern become motor strengths. State keeps the open controller, the time of the last scan
 * and the flags that stop log lines from repeating. Destruction goes through Close, which releases
 * the controller before the subsystem.
 */
#include "platform/haptics/ControllerHaptics.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/time/Application.h"

namespace Platform {

namespace {

struct Rumble {
  float low;   // the heavy, low-frequency motor, [0, 1]
  float high;  // the light, high-frequency motor, [0, 1]
  Uint32 ms;
};

// Impacts are short taps of rising weight; notifications are longer, so they read as events.
Rumble RumbleOf(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::LightImpact:
      return {0.0f, 0.35f, 40};
    case HapticPattern::MediumImpact:
      return {0.35f, 0.6f, 60};
    case HapticPattern::HeavyImpact:
      return {0.9f, 0.9f, 90};
    case HapticPattern::Success:
      return {0.2f, 0.7f, 120};
    case HapticPattern::Warning:
      return {0.6f, 0.4f, 180};
    case HapticPattern::Error:
      return {1.0f, 0.5f, 260};
  }
  // Reached only by a value outside the enumerators; zero strength and zero length mean no rumble.
  return {0, 0, 0};
}

// Maps [0, 1] onto SDL's 16-bit motor range, rounding to nearest: 0.5 gives 32767.5 + 0.5 = 32768
// and 1.0 gives 65535. A strength above 1 would not fit in Uint16.
Uint16 Motor(float strength) {
  return static_cast<Uint16>(strength * 65535.0f + 0.5f);
}

constexpr Uint32 kScanIntervalMs = 1000;

}  // namespace

struct ControllerHaptics::State {
  enum class Sdl { NotStarted, Started, Unavailable };
  Sdl sdl = Sdl::NotStarted;
  SDL_GameController* controller = nullptr;
  bool scanned = false;
  Uint32 lastScan = 0;
  bool saidNothing = false;  // the "does nothing" line was written for the present state
  bool saidNoRumble = false;

  void SayOnce(const std::string& line) {
    if (!saidNothing) Engine::Log::Debug(line);
    saidNothing = true;
  }

  bool Start() {
    if (sdl == Sdl::NotStarted) {
      if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        sdl = Sdl::Started;
      } else {
        // This state sticks until Close, so a failed start is tried and logged once rather than on
        // each pattern.
        sdl = Sdl::Unavailable;
        Engine::Log::Line(Engine::LogLevel::Debug, "haptics: no game controller support (", SDL_GetError(),
                          "); haptics do nothing");
      }
    }
    return sdl == Sdl::Started;
  }

  SDL_GameController* Controller() {
    if (controller != nullptr && !SDL_GameControllerGetAttached(controller)) {
      Engine::Log::Debug("haptics: the game controller was disconnected");
      SDL_GameControllerClose(controller);
      controller = nullptr;
      // The next controller is a new situation, so both one-time lines may be written again.
      saidNothing = false;
      saidNoRumble = false;
    }
    if (controller != nullptr) return controller;
    const Uint32 now = SDL_GetTicks();
    // Unsigned subtraction stays right when the tick counter wraps. `scanned` lets the first scan
    // through even within SDL's first second, when lastScan is still 0.
    if (scanned && now - lastScan < kScanIntervalMs) return nullptr;
    scanned = true;
    lastScan = now;
    SDL_JoystickUpdate();  // notices controllers plugged in when nothing pumps SDL's events
    for (int i = 0; i < SDL_NumJoysticks() && controller == nullptr; ++i)
      if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    if (controller != nullptr) {
      const char* name = SDL_GameControllerName(controller);
      Engine::Log::Line(Engine::LogLevel::Debug, "haptics: rumble on the game controller '",
                        name ? name : "?", "'");
      saidNothing = false;
    }
    return controller;
  }

  void Close() {
    // After SDL_Quit (the window's runner may call it first) SDL has closed the controller.
    if (controller != nullptr && SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0)
      SDL_GameControllerClose(controller);
    controller = nullptr;
    if (sdl == Sdl::Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    sdl = Sdl::NotStarted;
  }
};

ControllerHaptics::ControllerHaptics() : state_(std::make_unique<State>()) {}

ControllerHaptics::~ControllerHaptics() {
  state_->Close();
}

void ControllerHaptics::Play(HapticPattern pattern) {
  State& s = *state_;
  if (Engine::Application::IsHeadless()) {
    s.SayOnce("haptics: headless; haptics do nothing");
    return;
  }
  if (!s.Start()) return;
  SDL_GameController* c = s.Controller();
  if (c == nullptr) {
    s.SayOnce("haptics: no game controller connected; haptics do nothing");
    return;
  }
  const Rumble r = RumbleOf(pattern);
  // The rumble is requested on each call even after a failure; the flag only silences the log
  // line.
  if (SDL_GameControllerRumble(c, Motor(r.low), Motor(r.high), r.ms) != 0 && !s.saidNoRumble) {
    Engine::Log::Line(Engine::LogLevel::Debug, "haptics: the game controller cannot rumble (", SDL_GetError(),
                      "); ", HapticPatternName(pattern), " and later patterns do nothing");
    s.saidNoRumble = true;
  }
}

}  // namespace Platform
