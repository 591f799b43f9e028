#pragma once
// Shared pieces of the navigation tests: a headless engine with a navigation world, fixture
// scenes built from a few objects, and a walker that moves its object along its agent's
// corners as the game's movement component does.
#include <DetourAlloc.h>
#include <RecastAlloc.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/Json.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "tests/support/TestSupport.h"

namespace NavTests {

// Counts what Recast and Detour allocate through their own allocators (malloc, which the
// engine's allocation counter does not see), from any thread, while it lives.
class DetourAllocations {
 public:
  DetourAllocations() {
    Allocs() = 0;
    Live() = 0;
    dtAllocSetCustom(&DtAlloc, &Free);
    rcAllocSetCustom(&RcAlloc, &Free);
  }
  ~DetourAllocations() {
    dtAllocSetCustom(nullptr, nullptr);
    rcAllocSetCustom(nullptr, nullptr);
  }
  long long Count() const { return Allocs(); }
  long long Outstanding() const { return Live(); }

 private:
  static std::atomic<long long>& Allocs() {
    static std::atomic<long long> n{0};
    return n;
  }
  static std::atomic<long long>& Live() {
    static std::atomic<long long> n{0};
    return n;
  }
  static void* Track(size_t size) {
    ++Allocs();
    ++Live();
    return std::malloc(size);
  }
  static void* DtAlloc(size_t size, dtAllocHint) { return Track(size); }
  static void* RcAlloc(size_t size, rcAllocHint) { return Track(size); }
  static void Free(void* p) {
    if (p == nullptr) return;
    --Live();
    std::free(p);
  }
};

// Steers its object toward corner 1 at Speed, asking for Target every frame.
class CornerWalker : public Engine::Component {
 public:
  Engine::Vector3 Target;
  float Speed = 4.0f;
  bool Walk = true;

  static void Describe(Engine::TypeBuilder<CornerWalker>& t) {
    t.Field("Target", &CornerWalker::Target)
        .Field("Speed", &CornerWalker::Speed)
        .Field("Walk", &CornerWalker::Walk);
  }
  void Update() override {
    auto* agent = Owner().GetComponent<Engine::NavMeshAgent>();
    if (agent == nullptr || !agent->IsActiveAndEnabled()) return;
    agent->SetDestination(Target);
    if (!Walk || agent->CornerCount() < 2 || agent->RemainingDistance() <= agent->StoppingDistance) return;
    Engine::Vector3 from = GetTransform().Position();
    Engine::Vector3 to = agent->Corner(1);
    to.y = from.y;
    GetTransform().SetPosition(Engine::Vector3::MoveTowards(from, to, Speed * Engine::Time::DeltaTime()));
  }
};

inline Engine::Json Obj(const std::string& name, Engine::Vector3 pos, Engine::Json components) {
  return {{"name", name}, {"position", {pos.x, pos.y, pos.z}}, {"components", std::move(components)}};
}

inline Engine::Json Ground(Engine::Vector3 size, Engine::Vector3 pos = {}) {
  return Obj("Ground", pos,
             Engine::Json::array({{{"type", "NavMeshSurface"}, {"Size", {size.x, size.y, size.z}}}}));
}

// A wall across the x axis at x = 0, carved as an obstacle.
inline Engine::Json Wall(float length, const std::string& name = "Wall") {
  return Obj(name, {0, 1, 0}, Engine::Json::array({{{"type", "NavMeshObstacle"}, {"Size", {1, 2, length}}}}));
}

inline Engine::Json Walker(const std::string& name, Engine::Vector3 pos, Engine::Vector3 target,
                           float speed = 4.0f) {
  return Obj(name, pos,
             Engine::Json::array({{{"type", "NavMeshAgent"}, {"StoppingDistance", 0.1}},
                                  {{"type", "NavTests.CornerWalker"},
                                   {"Target", {target.x, target.y, target.z}},
                                   {"Speed", speed}}}));
}

inline Engine::Json NavScene(std::vector<Engine::Json> objects) {
  return {{"objects", Engine::Json(std::move(objects))}};
}

// A headless engine with the navigation world installed before the first scene.
class NavEngine {
 public:
  NavEngine() {
    Engine::TypeOf<CornerWalker>();
    world_ = std::make_unique<Engine::NavigationWorld>(engine_.Rt());
  }
  ~NavEngine() { world_.reset(); }
  TestSupport::HeadlessEngine& Headless() { return engine_; }
  Engine::NavigationWorld& World() { return *world_; }
  void Load(const Engine::Json& scene) { engine_.LoadSceneDocument(scene); }
  void Frames(int n) { engine_.Frames(n); }
  Engine::SceneObject& Find(const std::string& name) {
    Engine::SceneObject* o = engine_.Rt().ActiveScene().Find(name);
    if (o == nullptr) throw std::runtime_error("no object " + name);
    return *o;
  }
  Engine::NavMeshAgent& Agent(const std::string& name) {
    return *Find(name).GetComponent<Engine::NavMeshAgent>();
  }

 private:
  TestSupport::HeadlessEngine engine_;
  std::unique_ptr<Engine::NavigationWorld> world_;
};

}  // namespace NavTests
