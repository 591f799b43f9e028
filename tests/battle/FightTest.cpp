#include <gtest/gtest.h>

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
