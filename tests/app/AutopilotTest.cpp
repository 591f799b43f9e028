#include <gtest/gtest.h>

#include <string>

#include "app/AppTypes.h"
#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/GameRunner.h"
#include "app/autopilot/Autopilot.h"
#include "app/simulate/PreparedSave.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestSupport.h"

namespace {
// Around the autopilot: counts what its looks and touches allocate once warmed up, and
// watches where the squad goes.
class WatchedPilot final : public Corvans::App::FrameHost {
 public:
  explicit WatchedPilot(Corvans::App::Autopilot::Autopilot& pilot) : pilot_(pilot) {}
  uint64_t allocations = 0;
  float startZ = 0, endZ = 0;
  bool started = false;

  void BeforeFrame() override {
    if (++frame_ <= kWarmUp) {
      pilot_.BeforeFrame();
      return;
    }
    TestSupport::AllocationCounter counter;
    pilot_.BeforeFrame();
    allocations += counter.Count();
  }
  void AfterFrame() override {
    Engine::SceneObject* group = Engine::FindObject("[SCENE]/ControlGroup");
    if (group == nullptr) return;
    const float z = group->GetTransform().Position().z;
    if (!started) startZ = z, started = true;
    endZ = z;
  }

 private:
  static constexpr long long kWarmUp = 300;
  Corvans::App::Autopilot::Autopilot& pilot_;
  long long frame_ = 0;
};
}  // namespace

// In a level the autopilot walks the squad along the road with the joystick; after the first
// seconds its looks and touches allocate nothing.
TEST(Autopilot, WalksTheRoadWithTheJoystickAndAllocatesNothingOnceWarm) {
  Corvans::App::RegisterAppTypes();
  TestSupport::TempDir data;
  std::string error;
  ASSERT_TRUE(Corvans::App::Simulate::WritePreparedSave(Corvans::App::FindAssetsFolder(""), data.Path().string(),
                                                        {1, "main", "default"}, error))
      << error;
  Corvans::App::Options o;
  o.headless = true;
  o.frames = 1500;
  o.seed = 2;
  o.scene = "Campaign_01";
  o.dataDir = data.Path().string();
  o.logLevel = Engine::LogLevel::Warning;
  Corvans::App::Autopilot::Autopilot pilot({2, -1, 6});
  WatchedPilot watched(pilot);
  ASSERT_EQ(Corvans::App::RunGame(o, &watched), 0);
  ASSERT_EQ(pilot.Report().levels.size(), 1u);
  EXPECT_EQ(pilot.Report().levels[0].scene, "Campaign_01");
  EXPECT_GT(watched.endZ - watched.startZ, 20.0f) << "along the road, from " << watched.startZ;
  EXPECT_EQ(watched.allocations, 0u);
}
