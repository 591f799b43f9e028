#pragma once
// One event from outside the simulation: an input event, or what the window tells the
// application (the screen's size, focus, pause, quit). Everything that reaches a running
// engine from its devices is one of these, delivered through Input::Deliver, so a recorder
// hears all of it in order and a replay can say it again.
#include <cstdint>

#include "engine/input/InputEvent.h"

namespace Engine {

enum class DeviceEventType : uint8_t { Input, ScreenSize, Focus, Pause, Quit };

struct DeviceEvent {
  DeviceEventType type = DeviceEventType::Input;
  InputEvent input;           // Input
  int width = 0, height = 0;  // ScreenSize: the drawing surface in pixels
  bool on = false;            // Focus: gained; Pause: paused

  static DeviceEvent Of(const InputEvent& e) { return {DeviceEventType::Input, e}; }
  static DeviceEvent ScreenSize(int w, int h) { return {DeviceEventType::ScreenSize, {}, w, h}; }
  static DeviceEvent Focus(bool gained) { return {DeviceEventType::Focus, {}, 0, 0, gained}; }
  static DeviceEvent Pause(bool paused) { return {DeviceEventType::Pause, {}, 0, 0, paused}; }
  static DeviceEvent Quit() { return {DeviceEventType::Quit}; }
};

// Hears the device events delivered between frames, with the frame they belong to: the next
// one, whose input phase is the first to see them.
class DeviceListener {
 public:
  virtual ~DeviceListener() = default;
  virtual void OnDeviceEvent(long long frame, const DeviceEvent& event) = 0;
};

}  // namespace Engine
