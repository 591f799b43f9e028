#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/scene/StateHash.h"
#include "tests/battle/SquadWorld.h"

using namespace BattleTests;
using Engine::Vector3;

namespace {
struct Outcome {
  bool hostagesFreed = false;
  bool retreated = false;
  bool healed = false;
  int enemiesLeft = 0;
  int frames = 0;
  uint64_t hash = 0;
};

// Level 1 played by the stick: the squad frees the hostages of a jail on the road, walks into
// the test base and fights its placed enemies from the shelters until it is told to retreat,
// then walks back to the healing point at the level's start.
Outcome PlayTheFirstBase(uint64_t seed) {
  SquadWorld s(5, "", seed);
  FixtureBaseArea& base = s.AddBase();
  const Vector3 jail{0, 0, 20};
  s.AddJail(jail);
  Outcome o;
  if (!s.WalkTo(SquadWorld::JailDoor(jail))) return o;
  s.w.Frames(90);
  o.hostagesFreed = s.signals.Count("FreeHostage") == 1;
  if (!s.WalkTo(SquadWorld::BesideJail(jail)) || !s.WalkTo(SquadWorld::Base + Vector3{0, 0, -9.5f})) return o;
  Engine::Input::InjectAxes({0, 0});
  for (; o.frames < 60 * 60 && s.signals.Count("Retreat true") == 0; ++o.frames)
    s.w.Frames(1);
  o.retreated = s.signals.Count("Retreat true") == 1;
  o.enemiesLeft = base.AliveEnemies();
  s.signals.Clear();
  if (!s.WalkTo(SquadWorld::BesideJail(jail) + Vector3{0, 0, 8}) || !s.WalkTo({0, 0, -4})) return o;
  s.w.Frames(30);
  o.healed = s.signals.Count("Retreat false") > 0;
  for (const auto& r : s.Squad().Soldiers)
    if (!r->Death && r->CurrentHealth != r->Health) o.healed = false;
  o.hash = Engine::RuntimeStateHash();
  return o;
}
}  // namespace

TEST(SquadMission, FreesHostagesFightsInABaseRetreatsAndHealsTheSameWayTwice) {
  const Outcome a = PlayTheFirstBase(11);
  EXPECT_TRUE(a.hostagesFreed);
  EXPECT_TRUE(a.retreated) << "after " << a.frames << " frames of fighting";
  EXPECT_LT(a.enemiesLeft, 6) << "the squad fought back";
  EXPECT_TRUE(a.healed);
  const Outcome b = PlayTheFirstBase(11);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.enemiesLeft, b.enemiesLeft);
  EXPECT_EQ(a.hash, b.hash);
  std::printf("first base: a retreat after %d frames of fighting, %d of 6 enemies left\n", a.frames,
              a.enemiesLeft);
}

// Fourteen soldiers fighting six enemies in the base, from the shelters and the attack slots:
// once warm, the frames allocate nothing (searches, targets, the leash, shelter hits, shots).
// Nobody dies: everyone has health enough for the run.
TEST(SquadMission, BusyFramesOfAFullSquadFightingInABaseAllocateNothing) {
  SquadWorld s(14);
  FixtureBaseArea& base = s.AddBase();
  ASSERT_TRUE(s.WalkTo(SquadWorld::Base + Vector3{0, 0, -9.5f}));
  s.SettleStop(30);
  for (const auto& r : s.Squad().Soldiers)
    r->Health = r->CurrentHealth = 1e9f;
  for (size_t i = 0; i < base.Owner().Find("Enemies")->ChildCount(); ++i) {
    auto* e = base.Owner().Find("Enemies")->Child(i)->GetComponent<Corvans::Entities::EntitySoldier>();
    e->Health = e->CurrentHealth = 1e9f;
  }
  s.w.Frames(60 * 60);  // the bullets' pools grow to what the fight keeps in flight
  int shots = 0;
  {
    TestSupport::AllocationCounter counter;
    for (int f = 0; f < 600; ++f) {
      s.w.Frames(1);
      shots += s.PlayerBullets();
    }
    EXPECT_EQ(counter.Count(), 0u);
  }
  EXPECT_GT(shots, 600) << "the squad was firing";
  EXPECT_TRUE(s.Squad().HasNearEnemies());
}
