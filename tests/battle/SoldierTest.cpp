#include <gtest/gtest.h>

#include "tests/battle/SoldierWorld.h"

using namespace BattleTests;
using Engine::Vector3;

TEST(Soldier, Smoke) {
  TestSupport::LogCapture logs;
  SoldierWorld r;
  auto& p = r.Player({0, 0, 0});
  auto& e = r.Enemy({0, 0, 8});
  r.Target(p, e);
  r.Seconds(8);
  for (auto& l : logs.Lines()) std::printf("%s\n", l.text.c_str());
  for (auto& h : r.signals->heard) std::printf("heard %s\n", h.c_str());
  EXPECT_TRUE(e.Death);
}
TEST(Soldier, Smoke2) {
  SoldierWorld r;
  auto& p = r.Player({0, 0, 0});
  auto& e = r.Enemy({0, 0, 8});
  r.Target(e, p);
  for (int i = 0; i < 30; ++i) {
    r.Frames(10);
    std::printf("t=%d inflight=%zu hp=%.1f reload=%.2f near=%zu\n", i, r.Bullets().InFlight(), p.CurrentHealth, e.ReloadTime(), e.NearEnemies().size());
    for (auto& b : r.Bullets().BulletsInFlight()) { auto q = b->GetTransform().Position(); std::printf("  bullet %s %.2f %.2f %.2f\n", b->Owner().Tag().c_str(), q.x,q.y,q.z); }
  }
}
