#pragma once
// The input state of the running engine and the frame step that drives the on-screen
// joysticks and the camera movers.
//
// Who creates it: whoever creates the runtime (the app, a test, a tool) constructs one right
// after the runtime and before loading a scene, and drops it before the runtime:
//   Engine::InputSystem input(runtime);
// It registers itself for FramePhase::Input; Input (Input.h) reaches it through Current().
//
// Feeding: the owner of the devices (the window layer, tests, the autopilot) pushes events
// between frames. They are applied in order at the start of the next input phase, so every
// component sees the same state for the whole frame. A pointer that went down and up in one
// frame shows both; an event that would press it again in that frame waits for the next one.
//
// Devices: everything from outside the simulation (input, and the window's size, focus, pause
// and quit) comes in through Deliver, or Push for input alone; a listener, when set, hears
// each event with the frame whose input phase first sees it (DeviceEvent.h). That is the one
// road a recording needs to watch, and the one a replay takes. It hears only what comes
// between frames (Runtime::InSimulation): what game code feeds while it runs comes from the
// simulation itself, which a replay runs again.
#include <array>
#include <bitset>
#include <functional>
#include <vector>

#include "engine/input/DeviceEvent.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Pointer.h"
#include "engine/scene/FrameSystem.h"

namespace Engine {

class CameraDragMover;
class FloatingJoystick;
class Runtime;

// Answers whether a pointer at a screen position is over an interface widget. The UI
// toolkit installs it; without one nothing is over the interface.
using PointerOverUiQuery = std::function<bool(int pointerId, Vector2 screenPosition)>;

class InputSystem final : public FrameSystem {
 public:
  static constexpr int kMaxPointers = 10;

  explicit InputSystem(Runtime& runtime);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The installed system, or null.
  static InputSystem* Current();

  void Push(const InputEvent& event);
  // An input event is pushed; the others take effect at once: the screen's size, the
  // application's focus and pause calls on the runtime's components, a quit request.
  void Deliver(const DeviceEvent& event);
  // What Deliver does with an event that is not input, also without an input system.
  static void ApplyToApplication(const DeviceEvent& event);
  size_t PendingEvents() const { return pending_.size(); }
  // Hears every event pushed or delivered between frames from now on; null stops it. Not owned.
  void SetListener(DeviceListener* listener) { listener_ = listener; }
  // The frame whose input phase sees an event pushed now.
  long long NextInputFrame() const { return inputFrames_ + 1; }

  // State of the current frame.
  int PointerCount() const { return pointerCount_; }
  const Pointer& PointerAt(int index) const { return pointers_[static_cast<size_t>(index)]; }
  const Pointer* FindPointer(int id) const;
  Vector2 LastPointerPosition() const { return lastPointerPosition_; }
  bool Key(KeyCode key) const { return keysHeld_[Index(key)]; }
  bool KeyDown(KeyCode key) const { return keysDown_[Index(key)]; }
  bool KeyUp(KeyCode key) const { return keysUp_[Index(key)]; }
  // The axes pushed by the autopilot or a test, inside the unit circle; held until changed.
  Vector2 InjectedAxes() const { return injectedAxes_; }
  // The injected axes when they are not zero, else WASD and the arrow keys, inside the
  // unit circle.
  Vector2 MoveAxes() const;
  // The wheel notches of this frame, summed.
  Vector2 ScrollDelta() const { return scrollDelta_; }
  // The events applied this frame, in order.
  const std::vector<InputEvent>& FrameEvents() const { return frameEvents_; }

  void SetPointerOverUiQuery(PointerOverUiQuery query) { overUi_ = std::move(query); }
  bool IsPointerOverUi(int pointerId, Vector2 screenPosition) const;

  // A consumer takes a pointer for the rest of its press; others then leave it alone.
  void Claim(int pointerId);
  void Unclaim(int pointerId);

  // Scenes loaded since the system was installed: a joystick's first press is once per scene.
  long long SceneLoads() const { return sceneLoads_; }

  // Enabled joysticks and camera movers, stepped in that order each frame after the events.
  void AddJoystick(FloatingJoystick* joystick) { Add(joysticks_, joystick); }
  void RemoveJoystick(FloatingJoystick* joystick) { Remove(joysticks_, joystick); }
  void AddMover(CameraDragMover* mover) { Add(movers_, mover); }
  void RemoveMover(CameraDragMover* mover) { Remove(movers_, mover); }

  void OnFrame(FramePhase phase) override;
  void OnSceneLoaded(Scene& scene) override;

 private:
  static size_t Index(KeyCode key) { return static_cast<size_t>(key); }
  Pointer* Find(int id);
  void BeginFrame();
  // False when the event has to wait for the next frame.
  bool Apply(const InputEvent& e);
  bool ApplyPointer(const InputEvent& e);
  void ApplyRelease(Pointer& p);
  bool ApplyKey(const InputEvent& e);
  void StepConsumers();

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    for (T* t : list)
      if (t == item) return;
    list.push_back(item);
  }
  // Leaves a hole while the list is being stepped; holes are closed after the step.
  template <class T>
  void Remove(std::vector<T*>& list, T* item) {
    for (auto& t : list)
      if (t == item) t = nullptr;
    if (!stepping_) std::erase(list, nullptr);
  }

  Runtime& runtime_;
  std::array<Pointer, kMaxPointers> pointers_{};
  int pointerCount_ = 0;
  Vector2 lastPointerPosition_;
  std::bitset<kKeyCodeCount> keysHeld_, keysDown_, keysUp_;
  Vector2 injectedAxes_;
  Vector2 scrollDelta_;
  std::vector<InputEvent> pending_;
  std::vector<InputEvent> frameEvents_;
  PointerOverUiQuery overUi_;
  std::vector<FloatingJoystick*> joysticks_;
  std::vector<CameraDragMover*> movers_;
  long long sceneLoads_ = 0;
  long long inputFrames_ = 0;
  DeviceListener* listener_ = nullptr;
  bool stepping_ = false;
  bool warnedFull_ = false;
};

}  // namespace Engine
