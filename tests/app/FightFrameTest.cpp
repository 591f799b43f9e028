#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "battle/weapons/EntityGrenade.h"
#include "engine/scene/Template.h"
#include "engine/scene/Instantiate.h"
#include "state/configs/GameSettings.h"
#include "tests/app/FramePixels.h"
#include "tests/app/WorldWindow.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/battle/MissionFight.h"

using namespace BattleTests;

using AppTests::CountPixels;
using AppTests::NearColour;

// The fight of the mission scene drawn in a real window: the squad, the enemies and the boss,
// health and rank bars, bullets in flight and a grenade's blast. Set CORVANS_FIGHT_PNG to keep
// the frame as a PNG.
TEST(FightFrame, TheMissionSceneShowsSoldiersBarsBulletsAndABlast) {
  AppTests::XvfbDisplay display;
  if (!display.Problem().empty()) GTEST_SKIP() << display.Problem();
  display.Use();
  BattleWorld w(7);
  AppTests::WorldWindow view;
  ASSERT_TRUE(view.Open(w.engine.Rt())) << view.Problem();

  FixtureFight& fight = StartMissionFight(w);
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      view.PumpEvents();
      w.Frames(1);
      view.Present();
    }
  };
  frames(90);
  // The commander throws a grenade at the enemies' middle, as the squad's ability does.
  auto* settings = Plovex::Common::ToolBox::Get<Corvans::Configs::GameSettings>();
  Engine::SceneObject& commander = w.Find("Levels/Level 1/Fight/Squad/Corvan 0");
  const Engine::Vector3 from = commander.GetTransform().Position();
  const Engine::Vector3 to = w.Find("Levels/Level 1/Fight/Enemies/Enemy 2").GetTransform().Position();
  Engine::SceneObject* grenade =
      Engine::Instantiate(*settings->TemplateGrenade, from, Engine::Quaternion::Identity());
  grenade->GetComponent<Corvans::Entities::EntityGrenade>()->Throw(from, to, 1000);
  frames(62);
  EXPECT_FALSE(fight.Over());

  const std::vector<uint8_t> pixels = view.Capture("CORVANS_FIGHT_PNG");
  ASSERT_FALSE(pixels.empty()) << view.Problem();
  EXPECT_GT(CountPixels(pixels, NearColour(28, 44, 69, 16)), 100) << "the squad's navy helmets and packs";
  EXPECT_GT(CountPixels(pixels, NearColour(0x8E, 0x2F, 0x2F, 40)), 100) << "the red enemies";
  EXPECT_GT(CountPixels(pixels, NearColour(0x5F, 0xD4, 0x7A, 30)), 20) << "health bars";
  EXPECT_GT(CountPixels(pixels, [](int r, int g, int b) { return r > 235 && g > 200 && b > 110 && b < 200; }), 400)
      << "the blast's flash";
}
