#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/navigation/NavTestSupport.h"

using namespace NavTests;
using Engine::Vector3;

// Walkers chase a moving target (stretching their corridors), jump to far targets (full
// searches under the budget), get teleported (warps) and switched off and on, while nothing
// is allocated, neither by the engine nor inside Recast and Detour. Re-carving a tile is the
// one navigation event that allocates (Detour builds the new tile's data), so obstacles stay
// put here.
TEST(NavAllocation, BusyFramesAllocateNothing) {
  DetourAllocations detour;
  NavEngine nav;
  std::vector<Engine::Json> objects = {Ground({60, 0, 40}), Wall(16)};
  const int kWalkers = 24;
  for (int i = 0; i < kWalkers; ++i)
    objects.push_back(
        Walker("W" + std::to_string(i), {-20.0f + (i % 6) * 1.5f, 0, -6.0f + (i / 6) * 3.0f}, {20, 0, 0}));
  nav.Load(NavScene(objects));
  std::vector<CornerWalker*> walkers;
  for (int i = 0; i < kWalkers; ++i)
    walkers.push_back(nav.Find("W" + std::to_string(i)).GetComponent<CornerWalker>());

  auto busyFrame = [&](int f) {
    float t = static_cast<float>(f) * 0.05f;
    for (int i = 0; i < kWalkers; ++i) {
      Vector3 orbit{20 * std::cos(t + i), 0, 12 * std::sin(t + i)};
      // Every 40 frames a quarter of them head for the far side instead.
      walkers[static_cast<size_t>(i)]->Target =
          (f / 40 + i) % 4 == 0 ? Vector3{-orbit.x, 0, -orbit.z} : orbit;
    }
    if (f % 50 == 0) walkers[static_cast<size_t>(f / 50 % kWalkers)]->GetTransform().SetPosition({0, 0, 15});
    if (f % 70 == 0) {
      auto* agent =
          walkers[static_cast<size_t>(f / 70 % kWalkers)]->Owner().GetComponent<Engine::NavMeshAgent>();
      agent->SetEnabled(!agent->Enabled());
    }
    nav.Frames(1);
  };
  for (int f = 0; f < 120; ++f)
    busyFrame(f);  // warm-up: first searches, every code path once

  long long detourBefore = detour.Count();
  long long searchesDone = 0;
  {
    TestSupport::AllocationCounter counter;
    for (int f = 120; f < 720; ++f) {
      busyFrame(f);
      searchesDone += nav.World().Stats().pendingPaths;
    }
    EXPECT_EQ(counter.Count(), 0u);
  }
  EXPECT_EQ(detour.Count(), detourBefore);
  EXPECT_GT(searchesDone, 0) << "the frames did search";
}
