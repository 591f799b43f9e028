#include <gtest/gtest.h>

#include "battle/soldiers/EntitySoldier.h"
#include "battle/weapons/BulletSystem.h"
#include "core/registry/ToolBox.h"
#include "engine/scene/StateHash.h"
#include "tests/battle/MissionFight.h"

using namespace BattleTests;

namespace {
struct Outcome {
  int frames = 0;
  int players = 0;
  int enemies = 0;
  uint64_t hash = 0;
};

Outcome FightToTheEnd(uint64_t seed) {
  BattleWorld w(seed);
  FixtureFight& fight = StartMissionFight(w);
  Outcome o;
  while (!fight.Over() && o.frames < 60 * 120) {
    w.Frames(1);
    ++o.frames;
  }
  w.Frames(120);  // the last bullets land, the pop-ups go back to the pool
  o.players = fight.AlivePlayers();
  o.enemies = fight.AliveEnemies();
  o.hash = Engine::RuntimeStateHash();
  return o;
}
}  // namespace

TEST(Fight, PlacedSoldiersFightToTheEndTheSameWayTwice) {
  const Outcome a = FightToTheEnd(7);
  const Outcome b = FightToTheEnd(7);
  EXPECT_LT(a.frames, 60 * 120) << "the fight ends";
  EXPECT_TRUE(a.players == 0 || a.enemies == 0);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.players, b.players);
  EXPECT_EQ(a.enemies, b.enemies);
  EXPECT_EQ(a.hash, b.hash);
  std::printf("fight: %d frames, %d players and %d enemies left\n", a.frames, a.players, a.enemies);
}

// Once the pools have grown, a fight in full swing allocates nothing: decisions, delayed shots,
// bullets in flight and their hits, health bars and damage flashes. (Nobody dies here: the
// soldiers are given health enough for the whole run.)
TEST(Fight, BusyFightFramesAllocateNothing) {
  BattleWorld w(3);
  FixtureFight& fight = StartMissionFight(w);
  w.Frames(2);
  for (const char* side : {"Squad", "Enemies"}) {
    Engine::SceneObject& parent = w.Find(std::string("Levels/Level 1/Fight/") + side);
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
      auto* s = parent.Child(i)->GetComponent<Corvans::Entities::EntitySoldier>();
      s->Health = s->CurrentHealth = 1e9f;
    }
  }
  w.Frames(60 * 40);  // the bullets' pools grow to what the fight keeps in flight
  auto* bullets = Plovex::Common::ToolBox::Get<Corvans::Controllers::BulletSystem>();
  size_t inFlight = 0;
  {
    TestSupport::AllocationCounter counter;
    for (int f = 0; f < 600; ++f) {
      w.Frames(1);
      inFlight += bullets->InFlight();
    }
    EXPECT_EQ(counter.Count(), 0u);
  }
  EXPECT_GT(inFlight, 600u) << "bullets were flying";
  EXPECT_FALSE(fight.Over());
}
