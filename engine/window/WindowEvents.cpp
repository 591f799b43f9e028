/*
 * Translates SDL events into device events and remembers enough state to drop those that change
 * nothing. Handle picks the route by event type, the window, finger and pause helpers update the
 * state, and Send is the single gate everything leaves through. State is updated even while that
 * gate is closed, so it keeps following the window. SetSize has to run before pointer events
 * arrive, because positions are scaled by the sizes it stores.
 */
#include "engine/window/WindowEvents.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/window/SdlKeys.h"

namespace Engine {

WindowEvents::WindowEvents(Runtime&) {}

void WindowEvents::Send(const DeviceEvent& event) const {
  if (!ignored_ || event.type == DeviceEventType::Quit) Input::Deliver(event);
}

void WindowEvents::SendPointer(InputEventType type, int pointerId, Vector2 position) const {
  Send(DeviceEvent::Of({type, pointerId, KeyCode::None, position}));
}

void WindowEvents::SetSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // Sizes are held at 1 or more, so ToPixels cannot divide by zero.
  windowWidth_ = std::max(windowWidth, 1);
  windowHeight_ = std::max(windowHeight, 1);
  pixelWidth_ = std::max(pixelWidth, 1);
  pixelHeight_ = std::max(pixelHeight, 1);
  Send(DeviceEvent::ScreenSize(pixelWidth_, pixelHeight_));
}

Vector2 WindowEvents::ToPixels(float x, float y) const {
  // Window units run from the top left; the input's pixels from the bottom left.
  const float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
  const float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
  // In an 800 by 600 window with 1600 by 1200 pixels, the point (0, 0) becomes (1, 1199): the half
  // unit aims at the middle of the window unit, and y is turned over.
  return {(x + 0.5f) * sx, (static_cast<float>(windowHeight_) - y - 0.5f) * sy};
}

void WindowEvents::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      Send(DeviceEvent::Quit());
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      backgrounded_ = true;
      SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      backgrounded_ = false;
      // Background and minimised are separate reasons to pause, so coming back to the foreground
      // resumes only a window that is not minimised.
      SetPaused(minimized_);
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(e.window.event);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the fingers come as their own events
      mousePosition_ = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      SendPointer(InputEventType::PointerMove, Input::kMousePointerId, mousePosition_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mousePosition_ = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // This also drops a release whose press ReleasePointers has already ended, so mouse presses
      // and releases strictly alternate.
      if (down == mouseHeld_) break;  // a press lost to another window
      mouseHeld_ = down;
      SendPointer(down ? InputEventType::PointerDown : InputEventType::PointerUp, Input::kMousePointerId,
                  mousePosition_);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // Natural-scrolling setups report flipped notches; the game wants them as the user turned.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // The scroll is placed at the last mouse position that a motion or button event stored.
      Send(DeviceEvent::Of({InputEventType::Scroll, Input::kMousePointerId, KeyCode::None, mousePosition_,
                            {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip}}));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(e.type, e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat != 0) break;  // held keys stay down; repeats are not presses
      const KeyCode key = KeyFromScancode(e.key.keysym.scancode);
      if (key == KeyCode::None) break;
      Send(DeviceEvent::Of(
          {e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp, 0, key, {}}));
      break;
    }
    default:
      break;
  }
}

void WindowEvents::HandleWindow(uint8_t kind) {
  switch (kind) {
    case SDL_WINDOWEVENT_CLOSE:
      Send(DeviceEvent::Quit());
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetFocused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocused(false);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (minimized_) break;
      minimized_ = true;
      SetPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      // These events also come for windows that were not minimised, and then there is nothing to
      // undo.
      if (!minimized_) break;
      minimized_ = false;
      SetPaused(backgrounded_);
      break;
    default:
      break;
  }
}

// A finger at y 0.25 on a surface 1200 pixels high lands at 900 from the bottom.
void WindowEvents::HandleFinger(uint32_t type, int64_t id, float x, float y) {
  // Normalised 0..1 from the top left of the window.
  const Vector2 p{x * static_cast<float>(pixelWidth_), (1.0f - y) * static_cast<float>(pixelHeight_)};
  auto slot = std::find_if(fingers_.begin(), fingers_.end(),
                           [id](const Finger& f) { return f.active && f.id == id; });
  if (type == SDL_FINGERDOWN) {
    if (slot != fingers_.end()) return;
    // The first free slot's index becomes the pointer id, which keeps ids below kMaxFingers. If
    // fingers 0 and 1 are down and 0 lifts, the next finger gets 0.
    slot = std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.active; });
    if (slot == fingers_.end()) return;  // more fingers than the input tracks
    *slot = {true, id, p};
    SendPointer(InputEventType::PointerDown, static_cast<int>(slot - fingers_.begin()), p);
    return;
  }
  // Reached by moves and lifts of fingers that found no free slot, or that ReleasePointers has
  // already let go.
  if (slot == fingers_.end()) return;
  slot->position = p;
  const int pointer = static_cast<int>(slot - fingers_.begin());
  if (type != SDL_FINGERMOTION) slot->active = false;
  SendPointer(type == SDL_FINGERMOTION ? InputEventType::PointerMove : InputEventType::PointerUp, pointer, p);
}

void WindowEvents::SetPaused(bool paused) {
  // Minimising and then going to the background delivers one pause, not two. The value is
  // remembered even when Send holds the event back.
  if (paused == pausedDelivered_) return;
  pausedDelivered_ = paused;
  Send(DeviceEvent::Pause(paused));
}

void WindowEvents::SetFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  // The pointers are released first, so their PointerUp events are delivered ahead of the focus
  // loss.
  if (!focused) ReleasePointers();
  Send(DeviceEvent::Focus(focused));
}

// Each release uses the last known position, since no event brings one. Clearing the held flags
// makes the real release, if it arrives later, do nothing.
void WindowEvents::ReleasePointers() {
  if (mouseHeld_) {
    mouseHeld_ = false;
    SendPointer(InputEventType::PointerUp, Input::kMousePointerId, mousePosition_);
  }
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (!fingers_[i].active) continue;
    fingers_[i].active = false;
    SendPointer(InputEventType::PointerUp, static_cast<int>(i), fingers_[i].position);
  }
}

}  // namespace Engine
