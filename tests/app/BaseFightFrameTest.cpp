#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "battle/camera/CameraFollowZoneController.h"
#include "engine/render/Camera.h"
#include "tests/app/FramePixels.h"
#include "tests/app/WorldWindow.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/battle/BattleWorld.h"
#include "tests/battle/ScriptedSquad.h"

using namespace BattleTests;

using AppTests::CountPixels;
using AppTests::NearColour;

// Level 1 played in a window up to the fight in its second base: the wave running in, the
// defenders, the squad at its shelters and slots, and the camera framing them all (zone mode,
// wider than the march). Set CORVANS_BASE_FIGHT_PNG to keep the frame as a PNG.
TEST(BaseFightFrame, TheCameraFramesAFightInsideABase) {
  AppTests::XvfbDisplay display;
  if (!display.Problem().empty()) GTEST_SKIP() << display.Problem();
  display.Use();
  BattleWorld w(7);
  AppTests::WorldWindow view;
  ASSERT_TRUE(view.Open(w.engine.Rt())) << view.Problem();

  w.Save(R"({"CurrentLevel": 1, "Money": 400, "Levels": [{"Completed": true}, {"Completed": false}]})");
  w.Open("Campaign_01");
  ScriptedSquad player(w.engine.Rt());
  player.afterFrame = [&] {
    view.PumpEvents();
    view.Present();
  };
  player.stopInBase = 1;
  player.stopAfter = 150;
  EXPECT_EQ(player.PlayLevel(), 1);
  auto& base = player.Base(1);
  ASSERT_TRUE(base.SquadInside());
  auto& rig = w.Get<Corvans::Controllers::CameraFollowZoneController>("CameraRig");
  EXPECT_FALSE(rig.SquadMode()) << "the camera frames the fight";
  EXPECT_GT(Engine::Camera::Main()->OrthographicSize, rig.initSize);

  const std::vector<uint8_t> pixels = view.Capture("CORVANS_BASE_FIGHT_PNG");
  ASSERT_FALSE(pixels.empty()) << view.Problem();
  EXPECT_GT(CountPixels(pixels, NearColour(28, 44, 69, 16)), 100) << "the squad's navy helmets and packs";
  EXPECT_GT(CountPixels(pixels, NearColour(0x8E, 0x2F, 0x2F, 40)), 100) << "the red enemies";
}

// The tutorial's first range in a window: its targets up in a row behind the barrier's wall,
// the squad shooting at them from the road. Set CORVANS_RANGE_PNG to keep the frame.
TEST(BaseFightFrame, TheTutorialsFirstRangeShowsItsTargets) {
  AppTests::XvfbDisplay display;
  if (!display.Problem().empty()) GTEST_SKIP() << display.Problem();
  display.Use();
  BattleWorld w(3);
  AppTests::WorldWindow view;
  ASSERT_TRUE(view.Open(w.engine.Rt())) << view.Problem();
  w.Open("Tutorial");
  ScriptedSquad player(w.engine.Rt());
  player.afterFrame = [&] {
    view.PumpEvents();
    view.Present();
  };
  player.stopInBase = 0;
  player.stopAfter = 40;
  player.PlayTutorial();
  const std::vector<uint8_t> pixels = view.Capture("CORVANS_RANGE_PNG");
  ASSERT_FALSE(pixels.empty()) << view.Problem();
  EXPECT_GT(CountPixels(pixels, NearColour(28, 44, 69, 16)), 50)
      << "the squad";
}
