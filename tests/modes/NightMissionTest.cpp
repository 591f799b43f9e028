// The night mission in its real scene: perception by game time and distance, the alarm with
// its grace time, the loss with the restart, and a won walk through the joystick that pays per
// freed hostage and marks the level.
#include <gtest/gtest.h>

#include <vector>

#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/FollowPathController.h"
#include "core/registry/ToolBox.h"
#include "modes/night/BrainNightEnemy.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/data/DataGameState3.h"
#include "tests/modes/BonusWorld.h"

namespace ModesTests {
namespace {

using Corvans::Controllers::GameControllerNight;
using Corvans::Entities::BrainNightEnemy;
using Engine::SceneObject;
using Engine::Vector3;

constexpr int kNightLevel = 5;  // Night_01, layout 0
const char* kLayout = "[SCENE]/Level 1";

struct Night : BonusWorld {
  GameControllerNight* controller = nullptr;
  explicit Night(int level = kNightLevel) {
    Save(SaveOnLevel(level));
    Open("Night_01");
    controller = &Get<GameControllerNight>("GameController");
    EXPECT_TRUE(FramesUntil([&] { return controller->PreviewFinished(); }, 900));
  }
  SceneObject& Commander() { return controller->Commander()->Owner(); }
  // Every patrol stands still where it is; the enemies keep looking.
  void FreezePatrols() {
    std::vector<Corvans::Movement::FollowPathController*> patrols;
    Find(std::string(kLayout) + "/Soldiers").GetComponentsInChildren(patrols);
    for (auto* p : patrols) {
      p->ForgetPath();
      p->SetEnabled(false);
    }
    Frames(1);
  }
  BrainNightEnemy& Enemy(int i) { return Get<BrainNightEnemy>(std::string(kLayout) + "/Soldiers/Enemy " + std::to_string(i)); }
  // The commander `distance` ahead of enemy i, inside its view; or far behind every enemy.
  void InView(int i, float distance) {
    Engine::Transform& e = Enemy(i).GetTransform();
    Commander().GetTransform().SetPosition(e.Position() + e.Forward() * distance);
  }
  void OutOfView() { Commander().GetTransform().SetPosition(Find(kLayout).GetTransform().Position() + Vector3{0, 0, -3}); }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
  float DangerTime() { return Plovex::Common::ToolBox::Get<Corvans::Configs::GameSettings>()->NightMissionDangerTime; }
};

TEST(NightMission, SuspicionBuildsInViewAndRaisesTheAlarmAtTheDangerTime) {
  Night w;
  w.FreezePatrols();
  w.InView(1, 5);
  w.Seconds(w.DangerTime() * 0.8f);
  EXPECT_TRUE(w.Enemy(1).IsDanger());
  EXPECT_FALSE(w.Enemy(1).FoundPlayer());
  w.Seconds(w.DangerTime() * 0.3f);
  EXPECT_TRUE(w.Enemy(1).FoundPlayer());
  EXPECT_TRUE(w.controller->CorvanDetected());
  EXPECT_TRUE(w.Shown("BonusInterface/DangerScreen"));
  // Every other enemy is alarmed too.
  EXPECT_TRUE(w.Enemy(2).FoundPlayer());
}

TEST(NightMission, TooCloseIsSeenAtOnce) {
  Night w;
  w.FreezePatrols();
  w.InView(1, 0.8f);  // below NightMissionMinimalDistance
  w.Frames(2);
  EXPECT_TRUE(w.Enemy(1).FoundPlayer());
}

// Two sightings of 0.6 x the danger time: the timer drains one second per second in between.
TEST(NightMission, SuspicionDrainsWhileNobodyIsInView) {
  for (float gap : {0.1f, 0.3f}) {
    Night w;
    w.FreezePatrols();
    const float t = w.DangerTime();
    w.InView(1, 5);
    w.Seconds(0.6f * t);
    w.OutOfView();
    w.Seconds(gap * t);
    w.InView(1, 5);
    w.Seconds(0.6f * t - 0.05f);
    EXPECT_EQ(w.Enemy(1).FoundPlayer(), gap < 0.2f) << "gap " << gap;
  }
}

// After the alarm the mission is lost once the lose time has passed: the failed dialog, whose
// restart loads the mission again from its start.
TEST(NightMission, TheAlarmLosesAfterTheGraceTimeAndRestartPlaysAgain) {
  Night w;
  w.FreezePatrols();
  w.InView(1, 0.8f);
  w.Frames(2);
  ASSERT_TRUE(w.controller->CorvanDetected());
  const float lose = Plovex::Common::ToolBox::Get<Corvans::Configs::GameSettings>()->NightMissionLoseTime;
  w.Seconds(lose * 0.5f);
  EXPECT_FALSE(w.Shown("BonusInterface/DialogBonusFailed"));
  w.Seconds(lose * 0.5f + 0.1f);
  EXPECT_TRUE(w.Shown("BonusInterface/DialogBonusFailed"));
  EXPECT_FALSE(w.Commander().GetComponent<Corvans::Movement::AbsoluteMovementController>()->Enabled());
  EXPECT_FALSE(w.Shown("BonusInterface/DialogBonusFailed/Panel/ButtonSkip"));
  w.Seconds(1.6f);
  EXPECT_TRUE(w.Shown("BonusInterface/DialogBonusFailed/Panel/ButtonSkip"));
  ASSERT_TRUE(w.Tap("BonusInterface/DialogBonusFailed/Panel/ButtonRestart"));
  w.Frames(3);
  auto& again = w.Get<GameControllerNight>("GameController");
  EXPECT_NE(&again, w.controller);
  EXPECT_FALSE(again.CorvanDetected());
  EXPECT_FALSE(w.Shown("BonusInterface/DialogBonusFailed"));
  EXPECT_EQ(w.ActiveScene(), "Night_01");
}

// Reaching the finish during the grace time wins: the pending loss does nothing.
TEST(NightMission, TheFinishInTheGraceTimeStillWins) {
  Night w;
  w.FreezePatrols();
  w.InView(1, 0.8f);
  w.Frames(2);
  ASSERT_TRUE(w.controller->CorvanDetected());
  w.Commander().GetTransform().SetPosition(w.Find(std::string(kLayout) + "/FinishZone").GetTransform().Position());
  w.Seconds(3);
  EXPECT_TRUE(w.controller->LevelComplete());
  EXPECT_FALSE(w.Shown("BonusInterface/DialogBonusFailed"));
  EXPECT_TRUE(w.Shown("BonusInterface/DialogBonusComplete"));
}

// A scripted player walks to both jails and out through the joystick (the patrols are away):
// every freed hostage is paid for, the win dialog gives the hard currency of the newest level,
// and continuing returns to the menu with the level completed and the next one open.
TEST(NightMission, AWonWalkPaysPerHostageAndMarksTheLevel) {
  Night w;
  w.Find(std::string(kLayout) + "/Soldiers").SetActive(false);
  const int64_t moneyBefore = w.Data().GameState().Money;
  const int hardBefore = w.Data().GameState().HardCurrency;
  SceneObject& commander = w.Commander();
  const std::vector<Vector3> route = {{0, 0, 22}};
  for (const Vector3& p : route) ASSERT_TRUE(w.SteerTo(commander, w.Find(kLayout).GetTransform().Position() + p));
  for (const char* jail : {"Jail 1", "Jail 2"}) {
    const std::string at = std::string(kLayout) + "/Jails/" + jail;
    ASSERT_TRUE(w.SteerTo(commander, w.Find(at + "/exit point").GetTransform().Position()));
    w.SteerTo(commander, w.Find(at + "/door").GetTransform().Position(), 0.8f, 240);
    w.Frames(90);
    ASSERT_TRUE(w.SteerTo(commander, w.Find(at + "/exit point").GetTransform().Position()));
  }
  EXPECT_EQ(w.controller->Commander()->Followers.size(), 6u);
  EXPECT_EQ(w.controller->HostageCount(), 6);
  // Into the zone, which stops him at its edge.
  const Vector3 finish = w.Find(std::string(kLayout) + "/FinishZone").GetTransform().Position();
  ASSERT_TRUE(w.FramesUntil(
      [&] {
        Vector3 d = finish - commander.GetTransform().Position();
        Engine::Input::InjectAxes({d.x / d.Magnitude(), d.z / d.Magnitude()});
        return w.controller->LevelComplete();
      },
      2400));
  Engine::Input::InjectAxes({0, 0});
  // Six payouts half a second apart, then the dialog at (6 + 2) x 0.5 s.
  w.Seconds(3.9f);
  EXPECT_FALSE(w.Shown("BonusInterface/DialogBonusComplete"));
  w.Seconds(0.2f);
  ASSERT_TRUE(w.Shown("BonusInterface/DialogBonusComplete"));
  const auto& balance = *Plovex::Common::ToolBox::Get<Corvans::Configs::ConfigMain>();
  int64_t paid = 0;
  for (int i = 0; i < 6; ++i)
    paid += static_cast<int64_t>(balance.Balance().NightLevelRewardFactor *
                                 static_cast<float>(balance.Balance().GetEnemyDeathReward(i, kNightLevel, false)));
  EXPECT_EQ(w.Data().GameState().Money - moneyBefore, paid);
  EXPECT_EQ(w.Data().GameState().HardCurrency - hardBefore, 10);
  EXPECT_TRUE(w.Shown("BonusInterface/DialogBonusComplete/Panel/Reward"));
  ASSERT_TRUE(w.Tap("BonusInterface/DialogBonusComplete/Panel/ButtonContinue"));
  w.Frames(3);
  EXPECT_EQ(w.ActiveScene(), "Menu");
  EXPECT_EQ(w.Data().GameState().CurrentLevel, kNightLevel + 1);
  EXPECT_TRUE(w.Data().GameState().Levels[kNightLevel].Completed);
}

}  // namespace
}  // namespace ModesTests
