/*
 * Checks when particles are emitted, how they age and when a system stops, by stepping a test
 * engine a known number of frames and reading the live particles in between. The steps come to 60
 * frames a second, so times in seconds turn into frame counts. A shared loader builds a scene with
 * one emitter from a fragment of JSON, and each run has its own engine, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/animation/MotionEngine.h"

using namespace Engine;
using EngineTests::MotionEngine;

namespace {
// The fields are spliced in right after the component's type, so they must begin with a comma.
ParticleSystem* LoadEmitter(MotionEngine& m, const std::string& fields) {
  m.engine.LoadScene(R"({"objects": [{"name": "Effect", "position": [0, 0, 5], "components": [
    {"type": "ParticleSystem")" +
                     fields + "}]}]}");
  return FindObject("Effect")->GetComponent<ParticleSystem>();
}
}  // namespace

TEST(Particles, BurstScheduleEmitsOnTimeAndTheSystemEnds) {
  MotionEngine m;
  // The rank-up effect: no emission over time, a burst set by code, played on demand.
  ParticleSystem* ps = LoadEmitter(m, R"(, "PlayOnAwake": false, "Looping": false, "Duration": 1,
      "RateOverTime": 0, "StartLifetime": [2, 2], "MaxParticles": 100)");
  m.Frames(3);
  EXPECT_FALSE(ps->IsPlaying());
  ps->SetBurst(0, {0.1f, 5, 4, 0.2f});  // 5 particles at 0.1 s, 4 times, 0.2 s apart
  ps->Play();
  // The first two bursts are checked a frame before and a frame after they are due, not on the
  // frame itself, where rounding could decide: 0.1 s is frame 6, so 5 and 7; 0.3 s is frame 18, so
  // 17 and 19.
  struct Check {
    int frame;  // since Play
    int count;
  } checks[] = {{5, 0}, {7, 5}, {17, 5}, {19, 10}, {31, 15}, {43, 20}, {100, 20}};
  int frame = 0;
  for (const Check& c : checks) {
    m.Frames(c.frame - frame);
    frame = c.frame;
    EXPECT_EQ(ps->ParticleCount(), c.count) << "at frame " << c.frame;
  }
  EXPECT_FALSE(ps->IsEmitting()) << "a cycle that does not loop ends";
  EXPECT_TRUE(ps->IsPlaying()) << "while its particles live";
  // This reaches frame 170, about 2.83 s, past the 0.7 + 2 = 2.7 s at which the last particles
  // die.
  m.Frames(70);  // the last burst (0.7 s) has lived its 2 s
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());

  // Playing again replays the schedule; deactivating clears at once.
  ps->SetBurst(0, {0, 3, 1, 0.2f});
  ps->Play();
  m.Frames(1);
  EXPECT_EQ(ps->ParticleCount(), 3);
  TestSupport::LogCapture log;
  ps->SetBurst(2, {});
  EXPECT_TRUE(log.Contains("ParticleSystem on 'Effect': no burst 2 (it has 1)"));
  ps->Owner().SetActive(false);
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsPlaying());
}

TEST(Particles, EmissionAgingColourAndCapacity) {
  MotionEngine m;
  ParticleSystem* ps = LoadEmitter(m, R"(, "Duration": 1, "RateOverTime": 30, "StartLifetime": [1, 1],
      "StartSpeed": [2, 2], "StartColor": [1, 0, 0, 1], "EndColor": [0, 0, 1, 0], "EndSize": 0,
      "SimulationSpace": "World", "Shape": "Cone", "ShapeRadius": 0, "ShapeAngle": 0, "MaxParticles": 1000)");
  m.Frames(30);
  EXPECT_NEAR(ps->ParticleCount(), 15, 1) << "30 per second for half a second";
  const Particle& oldest = ps->Particles()[0];
  for (const Particle& p : ps->Particles()) {
    // Colour and size run linearly over the lifetime: at age 0.25 of 1 s, red is 0.75, blue 0.25
    // and size 0.75.
    float t = p.Age / p.Lifetime;
    EXPECT_NEAR(p.Color.r, 1 - t, 1e-4f);
    EXPECT_NEAR(p.Color.b, t, 1e-4f);
    EXPECT_NEAR(p.Size, 1 - t, 1e-4f);
    EXPECT_NEAR(p.Position.z, 5 + 2 * p.Age, 1e-3f) << "straight out along the emitter's forward axis";
  }
  EXPECT_GT(oldest.Age, 0.4f);
  m.Frames(90);
  EXPECT_NEAR(ps->ParticleCount(), 30, 1) << "a looping emitter settles at rate x lifetime";

  // World-space particles stay behind when the emitter moves.
  float before = ps->Particles()[0].Position.x;
  ps->GetTransform().SetPosition({50, 0, 5});
  m.Frames(1);
  // Particles emitted so far started at x 0 and move along z, so this holds even if the oldest
  // dies in this frame and another takes its place.
  EXPECT_NEAR(ps->Particles()[0].Position.x, before, 1e-4f);

  // The buffer holds MaxParticles, as set when playing starts.
  ps->Stop(true);
  ps->MaxParticles = 8;
  ps->Bursts = {{0, 50, 1, 0}};
  ps->Play();
  // Raised after Play, so it must not count yet: the burst of 50 still finds 8 places.
  ps->MaxParticles = 500;
  m.Frames(2);
  EXPECT_EQ(ps->ParticleCount(), 8);
}

TEST(Particles, SameSeedSameParticles) {
  auto run = [](uint64_t seed) {
    MotionEngine m(seed);
    ParticleSystem* ps =
        LoadEmitter(m, R"(, "Shape": "Sphere", "StartSpeed": [1, 3], "StartLifetime": [1, 2])");
    m.Frames(40);
    std::vector<float> xs;
    // Adding the lifetime to the position lets a difference in either one show in a single number.
    for (const Particle& p : ps->Particles())
      xs.push_back(p.Position.x + p.Lifetime);
    return xs;
  };
  EXPECT_EQ(run(3), run(3));
  // Two empty lists would be equal, so this also proves that particles were emitted.
  EXPECT_NE(run(3), run(4));
}
