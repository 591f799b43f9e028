#pragma once
// Components and a fixture shared by the physics tests: probes that record trigger calls,
// movers driven from Update as game code drives them, and a headless engine with a world.
#include <string>
#include <vector>

#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "tests/support/TestSupport.h"

namespace PhysicsTests {

inline std::vector<std::string>& ContactLog() {
  static std::vector<std::string> lines;
  return lines;
}

// Records "frame label.Enter(other)" lines for every trigger call it gets.
class TriggerProbe : public Engine::Component {
 public:
  std::string Label;
  static void Describe(Engine::TypeBuilder<TriggerProbe>& t) { t.Field("Label", &TriggerProbe::Label); }

  void OnTriggerEnter(Engine::Collider& other) override { Record("Enter", other); }
  void OnTriggerStay(Engine::Collider& other) override { Record("Stay", other); }
  void OnTriggerExit(Engine::Collider& other) override { Record("Exit", other); }

 private:
  void Record(const char* call, Engine::Collider& other) {
    ContactLog().push_back(std::to_string(Engine::Time::FrameCount()) + " " + Label + "." + call + "(" +
                    other.Owner().Name() + ")");
  }
};

// Counts calls without allocating, and the balance of enters and exits per other object.
class CountingProbe : public Engine::Component {
 public:
  int enters = 0, stays = 0, exits = 0;
  int inside = 0;     // enters minus exits
  int minInside = 0;  // below zero: an exit without its enter
  void OnTriggerEnter(Engine::Collider&) override {
    ++enters;
    ++inside;
  }
  void OnTriggerStay(Engine::Collider&) override { ++stays; }
  void OnTriggerExit(Engine::Collider&) override {
    ++exits;
    if (--inside < minInside) minInside = inside;
  }
};

// Moves its object by a constant velocity in Update, as the game's walkers and bullets do.
class Mover : public Engine::Component {
 public:
  Engine::Vector3 Velocity;
  static void Describe(Engine::TypeBuilder<Mover>& t) { t.Field("Velocity", &Mover::Velocity); }
  void Update() override { GetTransform().Translate(Velocity * Engine::Time::DeltaTime()); }
};

// Counts pointer-down calls.
class Clicker : public Engine::Component {
 public:
  int clicks = 0;
  void OnMouseDown() override { ++clicks; }
};

inline void RegisterTypes() {
  Engine::TypeOf<TriggerProbe>();
  Engine::TypeOf<CountingProbe>();
  Engine::TypeOf<Mover>();
  Engine::TypeOf<Clicker>();
  ContactLog().clear();
}

// A headless engine with a physics world; the world goes first on the way out.
struct PhysicsScene {
  explicit PhysicsScene(const std::string& sceneJson) {
    RegisterTypes();
    engine.LoadScene(sceneJson);
  }
  Engine::SceneObject* Find(const std::string& name) {
    Engine::SceneObject* o = Engine::FindObject(name);
    if (o == nullptr) ADD_FAILURE() << "no active object " << name;
    return o;
  }
  void Frames(int n) { engine.Frames(n); }

  TestSupport::HeadlessEngine engine;
  Engine::PhysicsWorld world{engine.Rt()};
};

// The log lines of one frame, without stays unless asked for.
inline std::vector<std::string> LinesOfFrame(long long frame, bool withStays = false) {
  std::vector<std::string> out;
  std::string prefix = std::to_string(frame) + " ";
  for (const std::string& l : ContactLog())
    if (l.rfind(prefix, 0) == 0 && (withStays || l.find(".Stay(") == std::string::npos))
      out.push_back(l.substr(prefix.size()));
  return out;
}

inline std::vector<std::string> WithoutStays() {
  std::vector<std::string> out;
  for (const std::string& l : ContactLog())
    if (l.find(".Stay(") == std::string::npos) out.push_back(l);
  return out;
}

}  // namespace PhysicsTests
