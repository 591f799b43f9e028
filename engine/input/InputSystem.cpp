/*
 * Queues device events between frames and turns them into one steady picture of pointers, keys,
 * axes and wheel for each frame. Push appends to pending_; in the input phase OnFrame clears the
 * one-frame state, applies events from the front of the queue, and then steps the joysticks and
 * camera movers on the result. An Apply step that returns false stops the queue, so that event and
 * everything behind it wait for the next frame. Device events other than input skip the queue and
 * reach the screen, runtime or application at once.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/input/CameraDragMover.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Application.h"
#include "engine/time/Screen.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
// Set last in the constructor and cleared in the destructor; the assert there keeps it to one
// instance.
InputSystem* current = nullptr;

// A tap is a press released within this time that stayed within a small part of the screen.
constexpr double kTapSeconds = 0.5;
// On a screen 1000 pixels high a tap may stray 20 pixels.
constexpr float kTapTravelOfScreenHeight = 0.02f;
constexpr size_t kReservedEvents = 64;

// Shortens only what is too long: (0.5, 0) stays as it is, (1, 1) becomes about (0.71, 0.71).
Vector2 InsideUnitCircle(Vector2 v) {
  return v.SqrMagnitude() > 1.0f ? v.Normalized() : v;
}

bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {
  CORVANS_ASSERT(current == nullptr, "only one input system may be installed at a time");
  pending_.reserve(kReservedEvents);
  frameEvents_.reserve(kReservedEvents);
  joysticks_.reserve(4);
  movers_.reserve(4);
  runtime_.AddSystem(FramePhase::Input, this);
  current = this;
}

InputSystem::~InputSystem() {
  // The runtime may already be gone when the owner drops it last.
  if (Runtime::Current() == &runtime_) runtime_.RemoveSystem(this);
  current = nullptr;
}

InputSystem* InputSystem::Current() {
  return current;
}

void InputSystem::Push(const InputEvent& event) {
  // A NaN let in here would stay in a pointer's position, delta and travel through later
  // arithmetic.
  if (!Finite(event.value)) {
    Log::Warning("Input: dropped an event with a position or axes that is not a number");
    return;
  }
  if (listener_ && !runtime_.InSimulation()) listener_->OnDeviceEvent(NextInputFrame(), DeviceEvent::Of(event));
  pending_.push_back(event);
}

void InputSystem::Deliver(const DeviceEvent& event) {
  if (event.type == DeviceEventType::Input) {
    Push(event.input);
    return;
  }
  // The listener hears the event before it takes effect, so whatever the focus or pause calls set
  // off comes after it.
  if (listener_ && !runtime_.InSimulation()) listener_->OnDeviceEvent(NextInputFrame(), event);
  ApplyToApplication(event);
}

void InputSystem::ApplyToApplication(const DeviceEvent& event) {
  // Without a runtime, focus and pause changes are dropped; screen size and quit still apply.
  Runtime* rt = Runtime::Current();
  switch (event.type) {
    case DeviceEventType::Input:
      CORVANS_ASSERT(false, "input events are pushed, not applied");
      break;
    case DeviceEventType::ScreenSize:
      Screen::SetSize(event.width, event.height);
      break;
    case DeviceEventType::Focus:
      if (rt) rt->SetApplicationFocus(event.on);
      break;
    case DeviceEventType::Pause:
      if (rt) rt->SetApplicationPaused(event.on);
      break;
    case DeviceEventType::Quit:
      Application::Quit();
      break;
  }
}

const Pointer* InputSystem::FindPointer(int id) const {
  // Searches the live slots only. The result points into pointers_, and BeginFrame may move
  // another pointer into that slot, so don't keep it across frames.
  for (int i = 0; i < pointerCount_; ++i)
    if (pointers_[static_cast<size_t>(i)].id == id) return &pointers_[static_cast<size_t>(i)];
  return nullptr;
}

Pointer* InputSystem::Find(int id) {
  return const_cast<Pointer*>(std::as_const(*this).FindPointer(id));
}

Vector2 InputSystem::MoveAxes() const {
  // Any non-zero injected stick overrides the keyboard entirely; the two are not added.
  if (injectedAxes_ != Vector2::Zero()) return injectedAxes_;
  auto held = [this](KeyCode a, KeyCode b) { return Key(a) || Key(b) ? 1.0f : 0.0f; };
  // Opposite keys cancel to 0. W with D gives (1, 1), which is then shortened so that diagonals
  // are no faster.
  Vector2 v{held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow),
            held(KeyCode::W, KeyCode::UpArrow) - held(KeyCode::S, KeyCode::DownArrow)};
  return InsideUnitCircle(v);
}

bool InputSystem::IsPointerOverUi(int pointerId, Vector2 screenPosition) const {
  return overUi_ && overUi_(pointerId, screenPosition);
}

// An unknown id is ignored. The claim ends with the press, since a new press starts from a fresh
// Pointer.
void InputSystem::Claim(int pointerId) {
  if (Pointer* p = Find(pointerId)) p->claimed = true;
}

void InputSystem::Unclaim(int pointerId) {
  if (Pointer* p = Find(pointerId)) p->claimed = false;
}

void InputSystem::OnFrame(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // Counted before the events are applied, so this frame gets the number NextInputFrame gave while
  // they were being pushed.
  ++inputFrames_;
  BeginFrame();
  size_t applied = 0;
  // Down, up, down of one finger in one batch: the first two are applied, and the second down
  // stays at the front for the next frame.
  while (applied < pending_.size() && Apply(pending_[applied]))
    ++applied;
  // Erased before the consumers run, so an event they push lands behind the waiting ones.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));
  StepConsumers();
}

void InputSystem::OnSceneLoaded(Scene& /*scene*/) {
  ++sceneLoads_;
}

void InputSystem::BeginFrame() {
  // Pointers released last frame leave; the others keep their order.
  int kept = 0;
  for (int i = 0; i < pointerCount_; ++i) {
    Pointer& p = pointers_[static_cast<size_t>(i)];
    // A released pointer is kept through the frame of its release, so that released and tap can be
    // read, and leaves here.
    if (!p.held) continue;
    p.pressed = p.released = p.tap = false;
    p.delta = Vector2::Zero();
    pointers_[static_cast<size_t>(kept++)] = p;
  }
  pointerCount_ = kept;
  keysDown_.reset();
  keysUp_.reset();
  scrollDelta_ = Vector2::Zero();
  frameEvents_.clear();
}

bool InputSystem::Apply(const InputEvent& e) {
  bool done = true;
  switch (e.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp:
      done = ApplyPointer(e);
      break;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
      done = ApplyKey(e);
      break;
    case InputEventType::Axes:
      injectedAxes_ = InsideUnitCircle(e.value);
      break;
    case InputEventType::Scroll:
      scrollDelta_ += e.scroll;
      lastPointerPosition_ = e.value;
      break;
  }
  // An event that has to wait is listed in the frame that finally applies it, not in this one.
  if (done) frameEvents_.push_back(e);
  return done;
}

bool InputSystem::ApplyPointer(const InputEvent& e) {
  Pointer* p = Find(e.pointerId);
  // The id is still in the list but went up this frame. A new down must wait, or it would
  // overwrite the release; other events for it are consumed.
  if (p != nullptr && !p->held) return e.type != InputEventType::PointerDown;  // pressed again: next frame
  lastPointerPosition_ = e.value;
  if (e.type == InputEventType::PointerDown && p == nullptr) {
    // Pointers released this frame still fill their slots. Returning true consumes the extra
    // press, so it cannot block the queue.
    if (pointerCount_ == kMaxPointers) {
      if (!warnedFull_) Log::Warning("Input: more than 10 pointers down at once; the extra ones are ignored");
      warnedFull_ = true;
      return true;
    }
    Pointer& n = pointers_[static_cast<size_t>(pointerCount_++)];
    n = Pointer{};
    n.id = e.pointerId;
    n.position = n.pressPosition = e.value;
    n.pressTime = Time::RealtimeSinceStartup();
    n.held = n.pressed = true;
    n.pressedOverUi = IsPointerOverUi(n.id, n.position);
    return true;
  }
  if (p == nullptr) return true;  // moves of a pointer that is up (a hovering mouse), stray ups
  // A down while held means the feeder lost the up: the press goes on.
  p->delta += e.value - p->position;
  // Replaced only after delta has taken the step, so moves add up: from x 10 to 13 to 18 gives a
  // delta of 8.
  p->position = e.value;
  // Keeps the maximum, so a finger that wanders off and comes back does not count as a tap.
  p->maxTravel = std::max(p->maxTravel, Vector2::Distance(p->position, p->pressPosition));
  if (e.type == InputEventType::PointerUp) ApplyRelease(*p);
  return true;
}

void InputSystem::ApplyRelease(Pointer& p) {
  p.held = false;
  p.released = true;
  float slop = kTapTravelOfScreenHeight * static_cast<float>(Screen::Height());
  p.tap = Time::RealtimeSinceStartup() - p.pressTime <= kTapSeconds && p.maxTravel <= slop;
}

bool InputSystem::ApplyKey(const InputEvent& e) {
  // Codes outside the table would index past the bitsets; they are consumed without effect.
  if (e.key == KeyCode::None || e.key >= KeyCode::Count) return true;
  size_t k = Index(e.key);
  if (e.type == InputEventType::KeyDown) {
    if (keysHeld_[k]) return true;  // auto-repeat
    if (keysUp_[k]) return false;   // released this frame: pressed again next frame
    keysHeld_[k] = keysDown_[k] = true;
  } else if (keysHeld_[k]) {
    // Reached only for a held key, so a stray up sets no flag. A key pressed and released in one
    // frame shows both down and up but is not held.
    keysHeld_[k] = false;
    keysUp_[k] = true;
  }
  return true;
}

void InputSystem::StepConsumers() {
  // While this is set, Remove only nulls entries, so a consumer that removes itself or another
  // does not shift the list under the loops.
  stepping_ = true;
  // Indexed, with the size read again each round, because ProcessInput may add a consumer and make
  // the vector reallocate.
  for (size_t i = 0; i < joysticks_.size(); ++i)
    if (joysticks_[i] != nullptr) joysticks_[i]->ProcessInput(*this);
  for (size_t i = 0; i < movers_.size(); ++i)
    if (movers_[i] != nullptr) movers_[i]->ProcessInput(*this);
  stepping_ = false;
  std::erase(joysticks_, nullptr);
  std::erase(movers_, nullptr);
}

}  // namespace Engine
