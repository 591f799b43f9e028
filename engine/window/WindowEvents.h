#pragma once
// Turns the window's SDL events into the engine's: the left mouse button and fingers become
// pointers (the mouse is Input::kMousePointerId, fingers take ids 0 and up), keys become key
// events (Escape is the device's back button), and the window's life becomes the
// application's: closing it quits, losing focus and minimising pause the game's components
// through the runtime's focus and pause calls. Positions go to the input in pixels from the
// bottom left, at the centre of the pixel under the pointer.
//
// Everything goes to the engine through Input::Deliver, the one road a recording watches.
// Input events are applied by the input at the start of the next frame. Losing focus lets go
// of the pointers held down, so a joystick does not stay pushed while another window has the
// mouse.
//
// While a replay speaks for the device (SetDeviceIgnored), the window's own input, size,
// focus and pause reach nothing; closing the window still quits.
#include <array>
#include <cstdint>

#include "engine/input/DeviceEvent.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace Engine {

class Runtime;

class WindowEvents {
 public:
  // The runtime whose input system and components the events are for.
  explicit WindowEvents(Runtime& runtime);

  // The window's size in its own units and in pixels (they differ on high-density screens);
  // also the screen's size.
  void SetSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  void Handle(const SDL_Event& event);

  bool Minimized() const { return minimized_; }
  bool Focused() const { return focused_; }
  void SetDeviceIgnored(bool ignored) { ignored_ = ignored; }

 private:
  static constexpr int kMaxFingers = 10;

  Vector2 ToPixels(float windowX, float windowY) const;
  void HandleWindow(uint8_t kind);
  void HandleFinger(uint32_t type, int64_t finger, float x, float y);
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  void ReleasePointers();
  void Send(const DeviceEvent& event) const;
  void SendPointer(InputEventType type, int pointerId, Vector2 position) const;

  int windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
  bool mouseHeld_ = false;
  Vector2 mousePosition_;
  struct Finger {
    bool active = false;
    int64_t id = 0;
    Vector2 position;
  };
  std::array<Finger, kMaxFingers> fingers_{};
  bool minimized_ = false;
  bool backgrounded_ = false;
  bool pausedDelivered_ = false;
  bool focused_ = true;
  bool ignored_ = false;
};

}  // namespace Engine
