#include "app/autopilot/Hand.h"

#include "app/autopilot/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace Corvans::App::Autopilot {

namespace {
// How far the finger drags from where it went down, in screen pixels: past the joystick's
// usual radius, so the squad walks at full pace.
constexpr float kDragReach = 120.0f;
}  // namespace

void Hand::Steer(const Screen& screen, Engine::Vector2 direction, float strength) {
  const float length = direction.Magnitude();
  if (length < 1e-3f) {
    Release();
    return;
  }
  if (!stickDown_) {
    if (!FindAnchor(screen, anchor_)) return;
    Engine::Input::InjectPointerDown(kStickFinger, anchor_);
    stickDown_ = true;
    stick_ = anchor_;
    return;  // the drag starts with the next frame, once the joystick holds the press
  }
  const Engine::Vector2 to = anchor_ + direction * (kDragReach * strength / length);
  if ((to - stick_).SqrMagnitude() < 0.25f) return;  // a still finger sends nothing
  stick_ = to;
  Engine::Input::InjectPointerMove(kStickFinger, to);
}

void Hand::Release() {
  if (!stickDown_) return;
  Engine::Input::InjectPointerUp(kStickFinger, stick_);
  stickDown_ = false;
}

bool Hand::Tap(Engine::Vector2 position) {
  if (tapFrames_ > 0) return false;
  tapAt_ = position;
  tapFrames_ = kTapFrames;
  Engine::Input::InjectPointerDown(kTapFinger, position);
  return true;
}

void Hand::BeforeFrame() {
  if (tapFrames_ == 0) return;
  if (--tapFrames_ == 0) Engine::Input::InjectPointerUp(kTapFinger, tapAt_);
}

// Below the screen's middle, where a thumb rests, and clear of every widget (a press over the
// interface is the interface's, not the joystick's).
bool Hand::FindAnchor(const Screen& screen, Engine::Vector2& anchor) const {
  Engine::UI::UISystem* ui = Engine::UI::UISystem::Current();
  const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
  static constexpr Engine::Vector2 kPlaces[] = {{0.5f, 0.3f}, {0.35f, 0.3f}, {0.65f, 0.3f}, {0.5f, 0.45f}, {0.3f, 0.5f}};
  for (const Engine::Vector2& place : kPlaces) {
    const Engine::Vector2 p{place.x * w, place.y * h};
    if (ui == nullptr || ui->Raycast(p) == nullptr) {
      anchor = p;
      return true;
    }
  }
  return false;
}

}  // namespace Corvans::App::Autopilot
