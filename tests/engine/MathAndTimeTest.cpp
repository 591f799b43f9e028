/*
 * Checks the math types, the random generator, the frame clock and the main-thread queue against
 * values worked out by hand. The rotation and random tests call the engine's functions directly,
 * while the others build a headless engine, load a scene and, where time or queued work matters,
 * step it with Frames. Simulated time moves and posted work runs only inside Frames, so the
 * expected clock values are plain sums of fixed steps.
 */
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "tests/support/TestSupport.h"

using Engine::Quaternion;
using Engine::Vector3;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Math, RotationsFollowTheLeftHandedYUpConvention) {
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
  ExpectNear(Quaternion::LookRotation({1, 0, 1}) * Vector3::Forward(), Vector3(1, 0, 1).Normalized());
  // The angles come back in the range they went in: 200 stays 200 instead of the equivalent -160.
  Vector3 e = Quaternion::Euler(10, 200, 30).EulerAngles();
  ExpectNear(e, {10, 200, 30});
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 45, 0)), 45, 1e-3);
  Quaternion q = Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 30);
  EXPECT_NEAR(q.EulerAngles().y, 30, 1e-3);
}

TEST(Math, WorldAndLocalPosesThroughTheHierarchy) {
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(R"({"objects": [{"name": "P", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 2,
                         "children": [{"name": "C", "position": [0, 0, 1]}]}]})");
  Engine::SceneObject* p = engine.Rt().ActiveScene().Root(0);
  Engine::SceneObject* c = p->Child(0);
  // The offset (0, 0, 1) is doubled by the parent's scale, turned to (2, 0, 0) by the 90 degree
  // yaw and added to (10, 0, 0).
  ExpectNear(c->GetTransform().Position(), {12, 0, 0});
  p->GetTransform().SetPosition({0, 0, 0});
  ExpectNear(c->GetTransform().Position(), {2, 0, 0});  // the child's cache follows its parent
  // With true the world pose is kept, so the parent's scale moves into the child's own. With
  // false, below, the local values are kept and the world pose changes.
  c->SetParent(nullptr, true);
  ExpectNear(c->GetTransform().Position(), {2, 0, 0});
  ExpectNear(c->GetTransform().LocalScale(), {2, 2, 2});
  c->SetParent(p, false);
  ExpectNear(c->GetTransform().LocalPosition(), {2, 0, 0});
}

TEST(Random, RangesIncludeAndExcludeTheirEndsAndRepeatPerSeed) {
  Engine::Random::InitState(5);
  std::set<int> ints;
  // The bounds start crossed so that the first draw replaces both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    ints.insert(Engine::Random::Range(2, 5));
    float f = Engine::Random::Range(0.0f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_EQ(ints, (std::set<int>{2, 3, 4}));
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_EQ(Engine::Random::Range(3, 3), 3);
  Engine::Random::InitState(42);
  uint32_t a = Engine::Random::NextUInt();
  Engine::Random::InitState(42);
  EXPECT_EQ(Engine::Random::NextUInt(), a);
}

TEST(Time, SimulatedClockAdvancesFixedStepsAndTheFrameCounterRunsWhilePaused) {
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(R"({"objects": []})");
  // One of the 61 frames adds no time, which leaves 60 steps of 1/60 s.
  engine.Frames(61);
  EXPECT_NEAR(Engine::Time::RealtimeSinceStartup(), 1.0, 1e-9);
  EXPECT_NEAR(Engine::Time::GameTime(), 1.0, 1e-9);
  Engine::Time::SetTimeScale(0);
  engine.Frames(60);
  EXPECT_EQ(Engine::Time::FrameCount(), 121);
  EXPECT_FLOAT_EQ(Engine::Time::DeltaTime(), 0.0f);
  EXPECT_NEAR(Engine::Time::UnscaledDeltaTime(), 1.0 / 60.0, 1e-9);
  EXPECT_NEAR(Engine::Time::GameTime(), 1.0, 1e-9);
  EXPECT_NEAR(Engine::Time::RealtimeSinceStartup(), 2.0, 1e-9);
}

TEST(MainThreadQueue, WorkPostedFromOtherThreadsRunsOnTheMainThreadInOrder) {
  TestSupport::HeadlessEngine engine;
  engine.LoadScene(R"({"objects": []})");
  std::vector<int> order;
  // The index is captured by value because the loop is over when the callbacks run.
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      Engine::MainThreadQueue::Post([&order, i] {
        EXPECT_TRUE(Engine::MainThreadQueue::IsMainThread());
        order.push_back(i);
      });
  });
  worker.join();
  EXPECT_TRUE(order.empty());
  engine.Frames(1);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}
