#include <gtest/gtest.h>

#include <cmath>

#include "battle/controllers/GameController.h"
#include "battle/movement/AbsoluteMovementController.h"
#include "engine/input/Input.h"
#include "platform/net/Network.h"
#include "engine/time/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/scene/StateHash.h"
#include "tests/battle/BattleWorld.h"

using namespace BattleTests;
using Engine::Vector2;

namespace {
// A walk through the level: the stick turns slowly round a circle and pauses now and then, so
// the commander starts, stops, turns and crosses block boundaries.
Vector2 Stick(int frame) {
  if (frame % 240 > 200) return {0, 0};
  float a = static_cast<float>(frame) * 0.01f;
  return {0.7f * std::sin(a), std::cos(a * 0.5f)};
}

uint64_t PlayLevelOne(uint64_t seed, int frames) {
  BattleWorld w(seed);
  w.Save(R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}]})");
  w.Open("Campaign_01");
  for (int f = 0; f < frames; ++f) {
    Engine::Input::InjectAxes(Stick(f));
    w.Frames(1);
  }
  return Engine::RuntimeStateHash();
}
}  // namespace

TEST(MissionScene, TheSameSeedAndInputsPlayTheSameLevel) {
  const uint64_t a = PlayLevelOne(5, 600);
  const uint64_t b = PlayLevelOne(5, 600);
  EXPECT_EQ(a, b);
}

// Hundreds of frames of the mission scene with the commander walking through it, stopping and
// starting: once warm, nothing is allocated (block culling, the camera, movement and its stop
// timers, the joystick, the interface).
TEST(MissionScene, BusyFramesOfTheMissionSceneAllocateNothing) {
  BattleWorld w;
  w.Save(R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}]})");
  w.Open("Campaign_01");
  int f = 0;
  for (; f < 300; ++f) {
    Engine::Input::InjectAxes(Stick(f));
    w.Frames(1);
  }
  auto& move = w.Get<Corvans::Movement::AbsoluteMovementController>("[SCENE]/ControlGroup");
  int moving = 0, stops = 0;
  move.OnMoveStateChanged.Subscribe([&](Corvans::Movement::MoveState s) { stops += s == Corvans::Movement::MoveState::STOP; });
  {
    TestSupport::AllocationCounter counter;
    for (; f < 900; ++f) {
      Engine::Input::InjectAxes(Stick(f));
      w.Frames(1);
      moving += move.MoveState() == Corvans::Movement::MoveState::MOVE;
    }
    EXPECT_EQ(counter.Count(), 0u);
  }
  EXPECT_GT(moving, 400) << "the commander walked";
  EXPECT_GE(stops, 2) << "and stopped (a stop is told through a timer)";
  EXPECT_GT(w.Get<Corvans::Controllers::GameController>("GameController").LevelBlocks().size(), 10u);
}

namespace {
Engine::Vector2 CentreOf(BattleWorld& w, const std::string& path) {
  w.systems->Interface().UpdateLayout();
  return w.Get<Engine::UI::RectTransform>(path).ScreenRect().Center();
}
}  // namespace

// The menu takes a new player into the tutorial's scene, and back there after the level's Menu
// button; a player further on plays the current level from the map's card, whose level scene
// opens; a level whose scene is not built yet says so and stays in the menu.
TEST(MissionScene, TheMenuOpensTheCurrentLevelAndMenuLeadsBack) {
  Engine::Screen::SetSize(1280, 720);
  Platform::Network::SetOffline(true);  // the menu's first-launch internet check answers at once
  BattleWorld w;
  auto scene = [&] { return w.engine.Rt().ActiveScene().Name(); };
  auto loadMenu = [&] {
    w.Open("Menu");
    w.Frames(60);  // the remote configuration's fetched signal comes half a second after its fetch
  };
  loadMenu();
  EXPECT_EQ(scene(), "Tutorial") << "a new game starts on level 0";
  EXPECT_EQ(w.Get<Engine::UI::Text>("Canvas/Top/Title").GetText(), "Boot Camp");
  // Past the tutorial's intro, the level's pause dialog leads back to the menu.
  w.Frames(60 * 6);
  auto tap = [&](const std::string& path) {
    return w.systems->Interface().Events().TapObject(w.Find(path));
  };
  EXPECT_TRUE(tap("LevelInterface/GameScreen/TopBar/PauseButton"));
  w.Frames(30);
  EXPECT_TRUE(tap("LevelInterface/PauseDialog/Panel/ButtonMenu"));
  w.Frames(2);
  EXPECT_EQ(scene(), "Menu");
  w.Frames(60);
  EXPECT_EQ(scene(), "Tutorial") << "until the tutorial is done, the menu goes straight back into it";

  w.engine.Rt().RequestUnload();  // its end saves the game: the next save is written after it
  w.Frames(1);
  w.Save(R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}]})");
  loadMenu();
  ASSERT_EQ(scene(), "Menu");
  w.systems->Interface().Events().Tap(CentreOf(w, "Canvas/LevelCard/Play"));
  w.Frames(1);
  EXPECT_EQ(scene(), "Campaign_01");
  EXPECT_EQ(w.Get<Engine::UI::Text>("Canvas/Top/Title").GetText(), "Operation Dawn Patrol");

  w.engine.Rt().RequestUnload();
  w.Frames(1);
  w.Save(R"({"CurrentLevel": 5, "Levels": [{}, {}, {}, {}, {}, {"Completed": false}]})");
  loadMenu();
  w.systems->Interface().Events().Tap(CentreOf(w, "Canvas/LevelCard/Play"));
  w.Frames(2);
  EXPECT_EQ(scene(), "Menu");
  EXPECT_EQ(w.Get<Engine::UI::Text>("Canvas/LevelCard/Unavailable").GetText(),
            "Night missions are not in this build yet.");
  Platform::Network::SetOffline(false);
}
