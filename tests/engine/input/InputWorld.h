#pragma once
// A headless engine with an input system installed, and the test components the input tests
// author in their scenes.
#include <string>

#include "engine/data/TypeBuilder.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestSupport.h"

namespace InputTests {

// A game-style joystick: counts its first presses, as the game's sends its start signal.
class CountingJoystick : public Engine::FloatingJoystick {
 public:
  int firstPresses = 0;
  static void Describe(Engine::TypeBuilder<CountingJoystick>& t) { t.Base<Engine::FloatingJoystick>(); }

 protected:
  void OnFirstPress() override { ++firstPresses; }
};

// Reads a joystick in Update, as the movement component does.
class AxesReader : public Engine::Component {
 public:
  Engine::Ref<Engine::JoystickInput> Joystick;
  Engine::Vector2 last;
  bool sawStarted = false;
  static void Describe(Engine::TypeBuilder<AxesReader>& t) { t.Field("Joystick", &AxesReader::Joystick); }
  void Update() override {
    last = Joystick ? Joystick->Direction() : Engine::Vector2{};
    if (auto* f = dynamic_cast<Engine::FloatingJoystick*>(Joystick.Get())) sawStarted = f->StartedMoving();
  }
};

struct InputWorld {
  TestSupport::HeadlessEngine engine;
  Engine::InputSystem input{engine.Rt()};

  InputWorld() {
    Engine::TypeOf<CountingJoystick>();
    Engine::TypeOf<AxesReader>();
  }
  void Load(const std::string& json) {
    engine.LoadScene(json);
    engine.Frames(1);
  }
  void Frame(int n = 1) { engine.Frames(n); }
  template <class T>
  T* Get(const std::string& objectName) {
    Engine::SceneObject* o = engine.Rt().ActiveScene().Find(objectName);
    return o != nullptr ? o->GetComponent<T>() : nullptr;
  }
};

}  // namespace InputTests
