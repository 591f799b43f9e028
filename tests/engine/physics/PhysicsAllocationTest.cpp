/*
 * Runs a crowded physics scene and checks that its frames allocate nothing once warm. BusyScene
 * writes the scene as JSON: a grid of walls and trigger zones, crossed by bullets and walkers that
 * Swinger moves, with some walkers switched on and off by Blinker. The test then counts
 * allocations over 300 frames, along with the pushes, contacts and trigger calls that prove those
 * frames were busy.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace PhysicsTests;

namespace {
// Swings its object back and forth along x, as walkers and bullets cross a level.
class Swinger : public Engine::Component {
 public:
  float Amplitude = 6;
  float Speed = 2;
  static void Describe(Engine::TypeBuilder<Swinger>& t) {
    t.Field("Amplitude", &Swinger::Amplitude).Field("Speed", &Swinger::Speed);
  }
  void Start() override { origin_ = GetTransform().Position(); }
  void Update() override {
    float t = static_cast<float>(Engine::Time::GameTime());
    // Set from the start point and the clock, not added to the last position, so a push out of a
    // wall is overwritten on the next update and does not build up.
    GetTransform().SetPosition(origin_ + Engine::Vector3{Amplitude * std::sin(t * Speed), 0, 0});
  }

 private:
  Engine::Vector3 origin_;
};

// Every few frames switches the objects under it on or off in turn, as pools do.
class Blinker : public Engine::Component {
 public:
  void Update() override {
    if (Engine::Time::FrameCount() % 5 != 0 || Owner().ChildCount() == 0) return;
    Engine::SceneObject* child = Owner().Child(next_++ % Owner().ChildCount());
    child->SetActive(!child->ActiveSelf());
  }

 private:
  size_t next_ = 0;
};

std::string BusyScene() {
  std::string zones, movers, pooled;
  for (int i = 0; i < 300; ++i) {
    std::string at = std::to_string((i % 20) * 3) + ", 0, " + std::to_string((i / 20) * 3);
    if (!zones.empty()) zones += ",";
    if (i % 3 == 0) {
      zones += R"({"name": "Wall", "position": [)" + at + R"(], "components": [{"type": "BoxCollider",
               "Size": [0.5, 2, 0.5]}]})";
    } else {
      zones += R"({"name": "Zone", "position": [)" + at + R"(], "components": [{"type": "SphereCollider",
               "IsTrigger": true, "Radius": 1}, {"type": "PhysicsTests.CountingProbe"}]})";
    }
  }
  for (int i = 0; i < 80; ++i) {
    std::string at = std::to_string(5 + (i % 10) * 5) + ", 0, " + std::to_string(1 + (i / 10) * 5);
    bool bullet = i % 2 == 0;
    std::string collider =
        bullet ? R"({"type": "SphereCollider", "Radius": 0.1, "IsTrigger": true, "Continuous": true})"
               : R"({"type": "CapsuleCollider", "Radius": 0.4, "Height": 2}, {"type": "PhysicsBody"})";
    std::string entry = R"({"name": "Mover", "position": [)" + at + R"(], "components": [)" + collider +
                        R"(, {"type": "Swinger", "Speed": )" + std::to_string(bullet ? 9 : 2) + "}]}";
    // Picks i = 1, 5, 9 and so on, all odd, so the pool holds 20 of the 40 walkers and no bullets.
    if (i % 4 == 1) {
      pooled += (pooled.empty() ? "" : ",") + entry;
    } else {
      movers += "," + entry;
    }
  }
  return R"({"objects": [)" + zones + movers +
         R"(, {"name": "Pool", "components": [{"type": "Blinker"}], "children": [)" + pooled + "]}]}";
}
}  // namespace

TEST(PhysicsAllocation, BusyFramesAllocateNothingOnceWarm) {
  // PhysicsScene registers only the shared types before it loads the scene, so these two must be
  // registered first.
  Engine::TypeOf<Swinger>();
  Engine::TypeOf<Blinker>();
  PhysicsScene s(BusyScene());
  // In 240 frames Blinker gets 48 turns, so each of the 20 pooled walkers has been switched off
  // and on again.
  s.Frames(240);  // warm up: every pool, grid cell and list reaches its working size
  std::vector<CountingProbe*> probes;
  Engine::FindObjectsOfType(probes);
  auto calls = [&] {
    long n = 0;
    for (CountingProbe* p : probes)
      n += p->enters + p->exits;
    return n;
  };
  long before = calls();
  size_t pushes = 0, contacts = 0;
  uint64_t allocations;
  {
    // Lives only for the loop, and its count is read before the expectations run, so their own
    // allocations stay out of it.
    TestSupport::AllocationCounter counter;
    for (int i = 0; i < 300; ++i) {
      s.Frames(1);
      pushes += s.world.LastStep().pushes;
      contacts += s.world.LastStep().contacts;
    }
    allocations = counter.Count();
  }
  EXPECT_EQ(allocations, 0u);
  // A scene where nothing meets could also allocate nothing; these floors rule that out. For
  // contacts, 3000 over 300 frames means more than ten a frame on average.
  EXPECT_GT(calls() - before, 1000) << "enters and exits happened while counting";
  EXPECT_GT(pushes, 100u) << "walkers were pushed out of walls while counting";
  EXPECT_GT(contacts, 3000u);
  for (CountingProbe* p : probes)
    EXPECT_GE(p->minInside, 0) << "no exit without its enter";
}
