// Soldiers choosing targets, firing and posing: the nearest or a random target, the rate the
// rank and weapon give, the bullet look by rank, the firing poses, the moving and silent poses,
// weapon switching, and delayed actions that do not run on an inactive soldier.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/CustomJoystick.h"
#include "battle/movement/MoveState.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "state/configs/ConfigBalance.h"
#include "state/items/ItemBase.h"
#include "tests/battle/SoldierWorld.h"

using namespace BattleTests;
using Corvans::Entities::FireType;
using Corvans::Movement::MoveState;
using Engine::Vector3;

namespace {
using Refs = std::vector<Engine::Ref<Engine::SceneObject>>;
Refs RefsOf(std::initializer_list<SoldierWorld::Soldier*> soldiers) {
  Refs out;
  for (auto* s : soldiers)
    out.emplace_back(&s->Owner());
  return out;
}

// Distinct launches seen while running (a bullet object is reused, its launch time is not),
// with what each was launched as.
struct ShotCounter {
  struct Shot {
    std::string bullet, tag;
    int soldierId;
    Vector3 target;
  };
  std::set<std::pair<const void*, float>> seen;
  std::vector<Shot> shots;
  void Look(SoldierWorld& r) {
    for (const auto& b : r.Bullets().BulletsInFlight())
      if (b && seen.insert({b.Get(), b->StartTime}).second)
        shots.push_back({b->OriginalTemplate()->Name(), b->Owner().Tag(), b->SoldierId, b->Target});
  }
  void Run(SoldierWorld& r, int frames) {
    for (int i = 0; i < frames; ++i) {
      r.Frames(1);
      Look(r);
    }
  }
};

bool InState(SoldierWorld::Soldier& s, const char* state) {
  return s.GetAnimator()->GetCurrentStateInfo().IsName(state);
}
}  // namespace

// Without random targeting the nearest entry of the list is the target (the earlier one on a
// tie); with it a random entry, of the whole list or only of those within
// SoldierFindRange x weapon range (inclusive), and nothing changes when none is that close.
TEST(Soldier, PicksTheNearestTargetOrARandomOneInRange) {
  SoldierWorld r;
  auto& shooter = r.Player({0, 0, 0});
  auto& far = r.Enemy({0, 0, 9});
  auto& edge = r.Enemy({8, 0, 0});
  auto& near = r.Enemy({0, 0, 5});
  auto& tie = r.Enemy({-5, 0, 0});
  shooter.SetAttack(RefsOf({&far, &edge, &near, &tie}));
  EXPECT_EQ(shooter.CurrentEnemy(), &near.Owner()) << "the nearest; of two at 5 the earlier";
  EXPECT_EQ(shooter.FindNearEnemy(), &near.Owner());

  r.Settings().SoldierFindRange = 1;  // x the rifle's range of 8
  shooter.ChooceRandomTarget = true;
  std::set<Engine::SceneObject*> ranged, simple;
  for (int i = 0; i < 200; ++i) {
    shooter.ChooseEnemy();
    ranged.insert(shooter.CurrentEnemy());
  }
  EXPECT_EQ(ranged, (std::set<Engine::SceneObject*>{&edge.Owner(), &near.Owner(), &tie.Owner()}))
      << "9 is out, 8 is in";
  shooter.ChooceRandomTargetSimple = true;
  for (int i = 0; i < 200; ++i) {
    shooter.ChooseEnemy();
    simple.insert(shooter.CurrentEnemy());
  }
  EXPECT_EQ(simple.size(), 4u) << "the whole list, range ignored";

  shooter.ChooceRandomTargetSimple = false;
  shooter.SetAttack(RefsOf({&far}));
  Engine::SceneObject* before = shooter.CurrentEnemy();
  shooter.ChooseEnemy();
  EXPECT_EQ(shooter.CurrentEnemy(), before) << "none in range: the target stays";

  shooter.SetAttack({});
  EXPECT_EQ(shooter.CurrentEnemy(), nullptr) << "an empty list clears the attack";
  EXPECT_TRUE(shooter.NearEnemies().empty());

  shooter.SetAttack(RefsOf({&near}));
  shooter.Init();  // taken again from the pool
  EXPECT_EQ(shooter.CurrentEnemy(), nullptr) << "no target of its last use";
  EXPECT_TRUE(shooter.NearEnemies().empty());
}

// The reload time is GetReloadTime(rank) / (weapon Speed x ReloadSpeedFactor); decisions fall
// on every tenth frame, so a soldier fires once per reload rounded up to the next decision.
// Each shot flies the bullet look of the shooter's rank.
TEST(Soldier, FiresAtTheRateItsRankAndWeaponGiveWithTheBulletOfItsRank) {
  struct Case {
    int kills;
    float speedFactor;
    float reload;  // expected, seconds
    const char* bullet;
  };
  // KillsToGrowUp 6, ReloadTimeLevelBoost 0.06; the rifle's Speed is 1.
  const Case cases[] = {{0, 1, 1.0f, "BulletRank0"},
                        {0, 2, 0.5f, "BulletRank0"},
                        {12, 1, 0.88f, "BulletRank2"},
                        {30, 1.25f, 0.56f, "BulletRank5"}};
  for (const Case& c : cases) {
    SoldierWorld r;
    r.Settings().ReloadTimeStart = r.Settings().ReloadTimeEnd = 1;
    auto& shooter = r.Player({0, 0, 0});
    auto& target = r.Enemy({0, 0, 30}, SoldierWorld::Type::ENEMY_1, 1e9f);  // takes every shot and lives
    shooter.CorvanState.KillCount = c.kills;
    shooter.ReloadSpeedFactor = c.speedFactor;
    r.Target(shooter, target);
    ShotCounter shots;
    shots.Run(r, 60 * 12);
    EXPECT_NEAR(shooter.ReloadTime(), c.reload, 1e-4f) << c.kills << " kills, x" << c.speedFactor;
    const float period = std::ceil(c.reload * 6 + 1e-3f) / 6;  // up to the next tenth frame
    EXPECT_NEAR(static_cast<float>(shots.seen.size()), 12 / period, 1.5f)
        << c.kills << " kills, x" << c.speedFactor;
    ASSERT_FALSE(shots.shots.empty());
    for (const auto& shot : shots.shots) {
      EXPECT_EQ(shot.bullet, c.bullet);
      EXPECT_EQ(shot.tag, "CorvanBullet");
      EXPECT_EQ(shot.soldierId, 1000);
    }
  }
}

// Shots aim at the target's position plus (0, 0.6, 0), 0.2 higher on the tutorial level; a
// soldier that is moving, dead or without enemies holds fire.
TEST(Soldier, AimsAboveTheTargetHigherOnTheTutorialLevelAndHoldsFireWhenItShould) {
  for (const bool tutorial : {false, true}) {
    SoldierWorld r(tutorial ? R"({"CurrentLevel": 0})" : kLevelOneSave);
    auto& shooter = r.Player({0, 0, 0});
    auto& target = r.Enemy({2, 0, 30}, SoldierWorld::Type::ENEMY_1, 1e9f);
    r.Target(shooter, target);
    ShotCounter shots;
    shots.Run(r, 60);
    ASSERT_FALSE(shots.shots.empty());
    const Vector3 aimed = shots.shots.front().target;
    EXPECT_NEAR(aimed.y, tutorial ? 0.8f : 0.6f, 1e-5f);
    EXPECT_EQ(aimed.x, 2);
  }

  SoldierWorld r;
  auto& shooter = r.Player({0, 0, 0});
  auto& target = r.Enemy({0, 0, 30}, SoldierWorld::Type::ENEMY_1, 1e9f);
  auto* stick = shooter.Owner().GetComponent<Corvans::Movement::CustomJoystick>();
  stick->SetHorizontal(1);  // walking sideways: the list stays, no shot
  r.Frames(2);
  r.Target(shooter, target);
  ShotCounter shots;
  shots.Run(r, 120);
  EXPECT_TRUE(shots.seen.empty()) << "moving";
  stick->SetHorizontal(0);
  shots.Run(r, 90);
  EXPECT_FALSE(shots.seen.empty()) << "standing again (the stop is told after its smoothing time)";
}

// Firing poses by situation: an enemy takes the recommendation (standing when it stands higher
// than 1) or sits; the commander sits; a sheltered soldier sits; the pose shows in the animator
// and the weapon moves onto the pose's point.
TEST(Soldier, FiringPosesFollowSideHeightAndRecommendation) {
  SoldierWorld r;
  auto& target = r.Player({0, 0, 0}, 9);
  auto& tower = r.Enemy({0, 2, 10});
  auto& ground = r.Enemy({3, 0, 10});
  auto& commander = r.Player({-3, 0, 0}, 1);
  commander.Commander = true;
  auto& enemyTarget = r.Enemy({0, 0, 30});
  for (auto* s : {&tower, &ground}) {
    s->ClearAttack();  // what a base does while the squad is away
    r.Target(*s, target);
  }
  r.Target(commander, enemyTarget);
  EXPECT_EQ(tower.RecommendedFireType(), FireType::STANDING);
  EXPECT_EQ(tower.CurrentFireType(), FireType::STANDING);
  EXPECT_EQ(ground.CurrentFireType(), FireType::SITTING);
  EXPECT_EQ(commander.CurrentFireType(), FireType::SITTING);
  r.Frames(30);
  EXPECT_TRUE(InState(tower, "FireStanding"));
  EXPECT_TRUE(InState(ground, "FireSitting"));
  Engine::SceneObject* point = ground.Owner().Find("WeaponPositions/Positions/Shooting");
  ASSERT_NE(point, nullptr);
  EXPECT_LT(
      Vector3::Distance(ground.WeaponMount()->GetTransform().Position(), point->GetTransform().Position()),
      1e-4f)
      << "the weapon on the Shooting point";

  // Other player soldiers stand with chance 0.1, else sit with 0.6, else lie.
  std::map<FireType, int> poses;
  for (int i = 0; i < 60; ++i) {
    auto& s = r.Player({static_cast<float>(i % 10) - 5, 0, -3.0f - static_cast<float>(i / 10)}, 10 + i);
    r.Target(s, enemyTarget);
    ++poses[s.CurrentFireType()];
  }
  EXPECT_EQ(poses.size(), 3u);
  EXPECT_GT(poses[FireType::SITTING], poses[FireType::STANDING]);
  EXPECT_EQ(poses.count(FireType::NONE), 0u);
}

// Moving plays the run and resets the pose; stopping with enemies fires again, without them
// idles; in silent mode a stop crouches and does nothing else. A dead soldier ignores it all.
TEST(Soldier, MovingStoppingAndSilentModePoses) {
  SoldierWorld r;
  auto& s = r.Player({0, 0, 0});
  auto& enemy = r.Enemy({0, 0, 30}, SoldierWorld::Type::ENEMY_1, 1e9f);
  r.Target(s, enemy);
  s.OnMoveStateChanged(MoveState::MOVE);
  EXPECT_EQ(s.CurrentFireType(), FireType::NONE);
  r.Frames(20);
  EXPECT_TRUE(InState(s, "Run"));
  s.OnMoveStateChanged(MoveState::STOP);
  EXPECT_NE(s.CurrentFireType(), FireType::NONE) << "enemies in the list: firing";
  s.SetAttack({});
  s.OnMoveStateChanged(MoveState::STOP);
  r.Frames(20);
  EXPECT_TRUE(InState(s, "Idle"));

  s.SilentMode = true;
  s.OnMoveStateChanged(MoveState::STOP);
  r.Frames(20);
  EXPECT_TRUE(InState(s, "FireSitting")) << "crouching";
  EXPECT_EQ(s.CurrentFireType(), FireType::NONE);

  s.BulletAttack(1000, -1);
  r.Frames(20);
  const char* deaths[] = {"Death", "Death1", "Death2", "Death3"};
  EXPECT_TRUE(
      std::any_of(std::begin(deaths), std::end(deaths), [&](const char* d) { return InState(s, d); }));
  s.OnMoveStateChanged(MoveState::MOVE);
  r.Frames(20);
  EXPECT_FALSE(InState(s, "Run")) << "the dead stay down";
}

// Switching weapons replaces the model under the weapon mount and the pose points, and swaps
// the animator controller for the weapon's; a hostage's weapon model is hidden.
TEST(Soldier, SwitchingWeaponsSwapsTheModelThePointsAndTheAnimations) {
  SoldierWorld r;
  auto& s = r.Player({0, 0, 0});
  Engine::SceneObject& mount = *s.WeaponMount();
  ASSERT_EQ(mount.ChildCount(), 1u);
  EXPECT_EQ(mount.Child(0)->Name(), "Rifle");
  EXPECT_EQ(s.GetAnimator()->Controller()->Name(), "Rifle");

  auto shotgun =
      r.w.engine.Rt().Assets().Load<Corvans::Data::Items::ItemWeapon>("configs/items/weapons/Shotgun.json");
  s.SetWeapon(shotgun);
  EXPECT_EQ(mount.ChildCount(), 1u) << "the old model left the mount at once";
  EXPECT_EQ(mount.Child(0)->Name(), "Shotgun");
  EXPECT_EQ(s.CurrentWeapon.Get(), shotgun.get());
  EXPECT_EQ(s.GetAnimator()->Controller()->Name(), "Shotgun");
  r.Frames(2);
  EXPECT_EQ(s.Owner().Find("WeaponPositions")->ChildCount(), 1u);
  EXPECT_TRUE(InState(s, "Idle"));

  s.Hostage = true;
  s.SetWeapon(shotgun);
  EXPECT_FALSE(mount.Child(0)->ActiveSelf());
}

// Delayed actions need the soldier's object active: a soldier switched off before its delayed
// shot leaves fires nothing, and one switched off during its start immunity stays immune.
TEST(Soldier, TimersOfAnInactiveSoldierDoNotFire) {
  SoldierWorld r;
  auto& shooter = r.Player({0, 0, 0});
  auto& target = r.Enemy({0, 0, 30}, SoldierWorld::Type::ENEMY_1, 1e9f);
  r.Target(shooter, target);
  while (shooter.ReloadTime() == 0)
    r.Frames(1);  // the decision is taken, the shot is on its way
  shooter.Owner().SetActive(false);
  ShotCounter shots;
  shots.Run(r, 60);
  shooter.Owner().SetActive(true);
  shots.Look(r);
  EXPECT_TRUE(shots.seen.empty());

  auto& fresh = r.Enemy({5, 0, 30}, SoldierWorld::Type::ENEMY_1, 100, 6, true);
  EXPECT_TRUE(fresh.IsImmune());
  fresh.Owner().SetActive(false);
  r.Seconds(3);
  fresh.Owner().SetActive(true);
  r.Seconds(3);
  EXPECT_TRUE(fresh.IsImmune()) << "its immunity timer never ran";
}
