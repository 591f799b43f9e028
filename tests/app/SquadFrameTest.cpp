#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/FramePixels.h"
#include "tests/app/WorldWindow.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/battle/SquadWorld.h"

using namespace BattleTests;

using AppTests::CountPixels;
using AppTests::NearColour;

// The squad of the mission scene drawn in a real window, in the first base with the freed
// hostages behind it: soldiers in the shelters and the attack slots, the enemies, the cover and
// the hostages' jumpsuits. Set CORVANS_SQUAD_PNG to keep the frame as a PNG.
TEST(SquadFrame, TheSquadFightsFromItsSheltersWithItsHostagesBehind) {
  AppTests::XvfbDisplay display;
  if (!display.Problem().empty()) GTEST_SKIP() << display.Problem();
  display.Use();
  SquadWorld s(7, "", 5);
  s.w.Find("LevelInterface").SetActive(false);  // the picture is of the world, not of the intro
  AppTests::WorldWindow view;
  ASSERT_TRUE(view.Open(s.w.engine.Rt())) << view.Problem();
  s.AddBase();
  const Engine::Vector3 jail{0, 0, 20};
  s.AddJail(jail);
  ASSERT_TRUE(s.WalkTo(SquadWorld::JailDoor(jail)));
  s.w.Frames(120);
  ASSERT_TRUE(s.WalkTo(SquadWorld::BesideJail(jail)));
  ASSERT_TRUE(s.WalkTo(SquadWorld::Base + Engine::Vector3{0, 0, -9.5f}));
  for (int i = 0; i < 150; ++i) {
    view.PumpEvents();
    s.w.Frames(1);
    view.Present();
  }
  ASSERT_TRUE(s.Squad().HasNearEnemies());

  const std::vector<uint8_t> pixels = view.Capture("CORVANS_SQUAD_PNG");
  ASSERT_FALSE(pixels.empty()) << view.Problem();
  EXPECT_GT(CountPixels(pixels, NearColour(28, 44, 69, 16)), 100) << "the squad's navy helmets and packs";
  EXPECT_GT(CountPixels(pixels, NearColour(0x8E, 0x2F, 0x2F, 40)), 100) << "the red enemies";
  EXPECT_GT(CountPixels(pixels, NearColour(0xF0, 0x7A, 0x1A, 40)), 50) << "the hostages' orange jumpsuits";
  EXPECT_GT(CountPixels(pixels, NearColour(0xA9, 0xAD, 0xB1, 20)), 200) << "the concrete barricade";
}
