#pragma once
// The autopilot's hand: two fingers on the screen, and nothing else. One drags the floating
// joystick (down where the joystick may appear, then moved in the wanted direction, held,
// lifted); the other taps (down, and up two frames later, as a finger does). Everything goes
// through Engine::Input, the road a player's touches take, so a recording hears it.
#include "engine/math/Vector2.h"

namespace Corvans::App::Autopilot {

struct Screen;

class Hand {
 public:
  static constexpr int kStickFinger = 0;
  static constexpr int kTapFinger = 1;
  static constexpr int kTapFrames = 2;  // a tap's press lasts this many frames

  // Holds the stick towards `direction` (screen pixels, any length) at `strength` in (0, 1].
  void Steer(const Screen& screen, Engine::Vector2 direction, float strength);
  // Lifts the stick's finger, when it is down.
  void Release();
  // Starts a tap; false while the last one is still pressed.
  bool Tap(Engine::Vector2 position);
  bool Tapping() const { return tapFrames_ > 0; }
  bool Steering() const { return stickDown_; }

  // Once before every frame: finishes taps.
  void BeforeFrame();

 private:
  bool FindAnchor(const Screen& screen, Engine::Vector2& anchor) const;

  bool stickDown_ = false;
  Engine::Vector2 anchor_;
  Engine::Vector2 stick_;
  Engine::Vector2 tapAt_;
  int tapFrames_ = 0;
};

}  // namespace Corvans::App::Autopilot
