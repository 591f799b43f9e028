// The helicopter mission in its real scene: a scripted player flies over each target base
// through the joystick and wins before the countdown; with a short countdown the mission is lost
// at it, and skipping leaves with the level not completed but the next one open.
#include <gtest/gtest.h>

#include <fstream>

#include "battle/bases/EnemyBaseSimple.h"
#include "battle/bases/EntityBuilding.h"
#include "core/registry/ToolBox.h"
#include "modes/helicopter/EntityHelicopter.h"
#include "modes/helicopter/GameControllerHelicopter.h"
#include "state/data/DataGameState3.h"
#include "tests/modes/BonusWorld.h"
#include "ui/level/UIEnemyStatsPanel.h"

namespace ModesTests {
namespace {

using Corvans::Controllers::GameControllerHelicopter;
using Engine::SceneObject;

constexpr int kHelicopterLevel = 8;  // Helicopter_01, layout 0, three bases

struct Helicopter : BonusWorld {
  GameControllerHelicopter* controller = nullptr;
  explicit Helicopter(int timePerBase = 0) {
    if (timePerBase > 0) {
      auto balance = Engine::Json::parse(BattleTests::ReadFile(engine.Assets().Path() / "configs/balance/BalanceMain.json"));
      balance["BonusLevelTimePerBase"] = timePerBase;
      engine.Assets().Write("configs/balance/BalanceMain.json", balance.dump());
    }
    Save(SaveOnLevel(kHelicopterLevel));
    Open("Helicopter_01");
    controller = &Get<GameControllerHelicopter>("GameController");
    EXPECT_TRUE(FramesUntil([&] { return controller->PreviewFinished(); }, 900));
  }
  SceneObject& Heli() { return Find("[SCENE]/Helicopter"); }
};

TEST(HelicopterMission, TheTimeIsPerBaseAndTheCountdownReads) {
  Helicopter w;
  EXPECT_EQ(w.controller->BaseCount(), 3u);
  EXPECT_EQ(w.controller->SecondsOnLevel(), 3 * 40);
  EXPECT_FALSE(w.Shown("BonusInterface/TimerPanel"));
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{59, "59"}, {60, "1:00"}, {0, "0"}, {125, "2:05"}};
  for (const auto& c : cases) EXPECT_EQ(GameControllerHelicopter::TimerText(c.seconds), c.text);
}

TEST(HelicopterMission, FlyingOverEveryBaseWinsBeforeTheCountdown) {
  Helicopter w;
  const int hardBefore = w.Data().GameState().HardCurrency;
  for (size_t i = 0; i < w.controller->BaseCount(); ++i) {
    Corvans::Entities::EnemyBaseSimple* base = w.controller->Base(i);
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(w.SteerTo(w.Heli(), base->GetTransform().Position(), 1.5f, 1200)) << "base " << i;
    if (i == 0) {
      EXPECT_TRUE(w.controller->CountdownStarted());
      EXPECT_TRUE(w.Shown("BonusInterface/TimerPanel"));
      w.Frames(60);
      EXPECT_TRUE(w.Get<Corvans::UI::UIEnemyStatsPanel>("BonusInterface/EnemyStats").Shown());
    }
    ASSERT_TRUE(w.FramesUntil([&] { return base->Completed(); }, 60 * 40)) << "base " << i;
    w.Frames(2);
    EXPECT_EQ(w.controller->DestroyedBases(), static_cast<int>(i) + 1);
    EXPECT_TRUE(w.Shown("BonusInterface/TimerPanel/Star " + std::to_string(i + 1) + "/On"));
  }
  EXPECT_TRUE(w.controller->SectorClear);
  EXPECT_GT(w.controller->SecondsOnLevel(), 0);
  EXPECT_FALSE(w.Shown("BonusInterface/DialogBonusComplete"));
  w.Frames(125);
  ASSERT_TRUE(w.Shown("BonusInterface/DialogBonusComplete"));
  EXPECT_EQ(w.Data().GameState().HardCurrency - hardBefore, 10);
  ASSERT_TRUE(w.Tap("BonusInterface/DialogBonusComplete/Panel/ButtonContinue"));
  w.Frames(3);
  EXPECT_EQ(w.ActiveScene(), "Menu");
  EXPECT_EQ(w.Data().GameState().CurrentLevel, kHelicopterLevel + 1);
  EXPECT_TRUE(w.Data().GameState().Levels[kHelicopterLevel].Completed);
}

// One second per base: the countdown shows 3, 2, 1, 0 and times out on the tick after.
TEST(HelicopterMission, TheCountdownRunningOutLosesAndSkipLeavesNotCompleted) {
  Helicopter w(1);
  ASSERT_EQ(w.controller->SecondsOnLevel(), 3);
  w.SteerTo(w.Heli(), w.Heli().GetTransform().Position() + Engine::Vector3{0, 0, 3}, 0.5f, 30);
  ASSERT_TRUE(w.controller->CountdownStarted());
  w.Frames(60 * 4 - 40);
  EXPECT_FALSE(w.controller->Timeout);
  w.Frames(60);
  EXPECT_TRUE(w.controller->Timeout);
  w.Frames(2);
  ASSERT_TRUE(w.Shown("BonusInterface/DialogBonusFailed"));
  w.Frames(100);
  ASSERT_TRUE(w.Tap("BonusInterface/DialogBonusFailed/Panel/ButtonSkip"));
  w.Frames(3);
  EXPECT_EQ(w.ActiveScene(), "Menu");
  EXPECT_EQ(w.Data().GameState().CurrentLevel, kHelicopterLevel + 1);
  EXPECT_FALSE(w.Data().GameState().Levels[kHelicopterLevel].Completed);
}

}  // namespace
}  // namespace ModesTests

namespace ModesTests {
namespace {

// Over a base the helicopter shoots its soldiers before its buildings; over two at once, only
// the nearer one's targets.
TEST(HelicopterMission, SoldiersFirstAndOnlyTheNearerBase) {
  Helicopter w;
  Corvans::Entities::EnemyBaseSimple* first = w.controller->Base(0);
  Corvans::Entities::EnemyBaseSimple* second = w.controller->Base(1);
  ASSERT_TRUE(w.SteerTo(w.Heli(), first->GetTransform().Position(), 1.0f, 1200));
  auto& heli = w.Get<Corvans::Entities::EntityHelicopter>("[SCENE]/Helicopter");
  ASSERT_TRUE(w.FramesUntil([&] { return heli.CurrentTarget() != nullptr; }, 120));
  EXPECT_NE(heli.CurrentTarget()->GetComponent<Corvans::Entities::EntitySoldier>(), nullptr);
  for (const auto& s : first->Soldiers) s->BulletAttack(1000, 1500);
  w.Frames(1);
  ASSERT_TRUE(w.FramesUntil([&] { return heli.CurrentTarget() != nullptr; }, 120));
  EXPECT_NE(heli.CurrentTarget()->GetComponent<Corvans::Entities::EntityBuilding>(), nullptr);
  // The second base hands over its targets too: the first, below, stays the one attacked.
  std::vector<Engine::Ref<SceneObject>> far;
  for (const auto& s : second->Soldiers) far.emplace_back(&s->Owner());
  heli.SetTargets(second->Owner(), far);
  first->UpdateTargets();
  EXPECT_EQ(heli.BasesBelow(), 2u);
  w.Frames(60);
  SceneObject* target = heli.CurrentTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetComponent<Corvans::Entities::EntitySoldier>(), nullptr) << "not the far base's soldier";
}

}  // namespace
}  // namespace ModesTests
