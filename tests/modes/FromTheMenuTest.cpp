// From the menu's level card into each bonus mission, as a player goes there: the night and
// helicopter scenes of the newest level open and are played to a result through the input.
#include <gtest/gtest.h>

#include "core/signals/SignalsMenu.h"
#include "battle/bases/EnemyBaseSimple.h"
#include "modes/helicopter/GameControllerHelicopter.h"
#include "state/data/DataGameState3.h"
#include "tests/modes/BonusWorld.h"

namespace ModesTests {
namespace {

// A player who has launched before (a first launch goes straight into the level); the menu
// waits for the remote configuration before it shows the map.
void OpenMenu(BonusWorld& w) {
  Platform::Preferences::SetInt("session_id", 2);
  Platform::Preferences::SetString("session_id_time", "1");
  w.Open("Menu");
  w.Frames(1);
  Plovex::Common::ToolBox::Signals().Send(Corvans::Helpers::SignalRemoteConfigFetched{});
  w.Frames(120);
}

TEST(FromTheMenu, TheNightLevelOpensAndIsLostToTheAlarm) {
  BonusWorld w;
  w.Save(SaveOnLevel(5));
  OpenMenu(w);
  ASSERT_TRUE(w.Tap("Canvas/LevelCard/Play"));
  ASSERT_TRUE(w.FramesUntil([&] { return w.ActiveScene() == "Night_01"; }, 600));
  auto& night = w.Get<Corvans::Controllers::GameControllerNight>("GameController");
  ASSERT_TRUE(w.FramesUntil([&] { return night.PreviewFinished(); }, 900));
  // Into the way of the first patrol, until it sees him.
  Engine::SceneObject& commander = night.Commander()->Owner();
  Engine::SceneObject& enemy = w.Find("[SCENE]/Level 1/Soldiers/Enemy 1");
  ASSERT_TRUE(w.FramesUntil(
      [&] {
        const Engine::Transform& e = enemy.GetTransform();
        Engine::Vector3 d = e.Position() + e.Forward() * 4.0f - commander.GetTransform().Position();
        if (d.Magnitude() < 0.2f) d = e.Forward();
        Engine::Input::InjectAxes({d.x / d.Magnitude(), d.z / d.Magnitude()});
        return night.CorvanDetected();
      },
      1800))
      << commander.GetTransform().Position().x << "," << commander.GetTransform().Position().z << " enemy "
      << enemy.GetTransform().Position().x << "," << enemy.GetTransform().Position().z;
  Engine::Input::InjectAxes({0, 0});
  EXPECT_GT(commander.GetTransform().Position().z, 5.0f);
  ASSERT_TRUE(w.FramesUntil([&] { return w.Shown("BonusInterface/DialogBonusFailed/Panel/ButtonSkip"); }, 600));
  ASSERT_TRUE(w.Tap("BonusInterface/DialogBonusFailed/Panel/ButtonSkip"));
  ASSERT_TRUE(w.FramesUntil([&] { return w.ActiveScene() == "Menu"; }, 10));
  EXPECT_EQ(w.Data().GameState().CurrentLevel, 6);
  EXPECT_FALSE(w.Data().GameState().Levels[5].Completed);
}

TEST(FromTheMenu, TheHelicopterLevelOpensAndIsWon) {
  BonusWorld w;
  w.Save(SaveOnLevel(8));
  OpenMenu(w);
  ASSERT_TRUE(w.Tap("Canvas/LevelCard/Play"));
  ASSERT_TRUE(w.FramesUntil([&] { return w.ActiveScene() == "Helicopter_01"; }, 600));
  auto& heli = w.Get<Corvans::Controllers::GameControllerHelicopter>("GameController");
  ASSERT_TRUE(w.FramesUntil([&] { return heli.PreviewFinished(); }, 900));
  for (size_t i = 0; i < heli.BaseCount(); ++i) {
    w.SteerTo(w.Find("[SCENE]/Helicopter"), heli.Base(i)->GetTransform().Position(), 1.5f, 900);
    EXPECT_TRUE(heli.CountdownStarted());
    ASSERT_TRUE(w.FramesUntil([&] { return heli.DestroyedBases() == static_cast<int>(i) + 1; }, 60 * 40)) << i;
  }
  ASSERT_TRUE(w.FramesUntil([&] { return w.Shown("BonusInterface/DialogBonusComplete"); }, 200));
  ASSERT_TRUE(w.Tap("BonusInterface/DialogBonusComplete/Panel/ButtonContinue"));
  ASSERT_TRUE(w.FramesUntil([&] { return w.ActiveScene() == "Menu"; }, 10));
  EXPECT_TRUE(w.Data().GameState().Levels[8].Completed);
}

}  // namespace
}  // namespace ModesTests
