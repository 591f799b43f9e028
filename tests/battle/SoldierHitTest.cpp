// Soldiers taking hits: immunity, headshots and critical hits, shelter spots, the enemy's kill
// reward paid once, kill credit and ranks, the player soldier's death report, and healing.
#include <gtest/gtest.h>

#include <string>

#include "battle/components/HealthBar.h"
#include "battle/components/RankBar.h"
#include "battle/movement/CustomJoystick.h"
#include "battle/movement/FollowController.h"
#include "battle/pool/MoneyFX.h"
#include "engine/scene/Template.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "tests/battle/SoldierWorld.h"

using namespace BattleTests;
using Engine::Vector3;
using Type = SoldierWorld::Type;

namespace {
// Level 1 in progress with the given abilities held (a JSON list of {"Type", "Level"}).
std::string SaveWith(const std::string& abilities) {
  return R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}],
    "LevelState": {"LevelIndex": 1, "AbilityIndexes": )" +
         abilities + "}}";
}
// An ability whose first level gives `impact` (a chance of impact - 1 for the chance abilities).
SoldierWorld::Files Ability(const std::string& file, const std::string& type, float impactMinusOne) {
  return {{"configs/items/abilities/" + file + ".json",
           R"({"type": "Corvans.Data.Items.ItemAbility", "AbilityType": ")" + type +
               R"(", "ImpactValue": [)" + std::to_string(impactMinusOne) + "]}"}};
}
int64_t Money(SoldierWorld& r) {
  return r.Data().GameState().Money;
}
}  // namespace

// Immune and dead soldiers ignore hits; the start immunity lasts 2 s except for the
// commander, who keeps it until the squad takes it away; SetImmunity lasts 2 s, the latest
// call deciding; the squad's signals make one side immune.
TEST(SoldierHit, ImmunityAndDeathIgnoreHits) {
  SoldierWorld r;
  auto& soldier = r.Player({0, 0, 0}, 1, 100, 10, true);
  auto& commander = r.Player({2, 0, 0}, 0, 100, 10, true);
  commander.Commander = true;
  auto& enemy = r.Enemy({0, 0, 10}, Type::ENEMY_1, 40, 6, true);
  soldier.BulletAttack(30, -1);
  EXPECT_EQ(soldier.CurrentHealth, 100) << "immune after Init";
  r.Seconds(2.1f);
  EXPECT_FALSE(soldier.IsImmune());
  EXPECT_FALSE(enemy.IsImmune());
  EXPECT_TRUE(commander.IsImmune());
  Plovex::Common::ToolBox::Signals().Send(Corvans::SignalRemoveCommanderImmunity{});
  EXPECT_FALSE(commander.IsImmune());

  Plovex::Common::ToolBox::Signals().Send(Corvans::SignalSetImmunityEnemy{});
  EXPECT_TRUE(enemy.IsImmune());
  EXPECT_FALSE(soldier.IsImmune());
  r.Seconds(1);
  enemy.SetImmunity();  // again: it now lasts until 2 s from here
  r.Seconds(1.5f);
  EXPECT_TRUE(enemy.IsImmune());
  r.Seconds(0.6f);
  EXPECT_FALSE(enemy.IsImmune());

  Plovex::Common::ToolBox::Signals().Send(Corvans::SignalSetImmunityCorvan{});
  EXPECT_TRUE(soldier.IsImmune());
  EXPECT_TRUE(commander.IsImmune());
  r.Seconds(2.1f);
  EXPECT_FALSE(soldier.IsImmune());
  EXPECT_TRUE(commander.IsImmune()) << "the commander stays immune after SetImmunity";

  enemy.BulletAttack(100, 1000);
  ASSERT_TRUE(enemy.Death);
  r.signals->heard.clear();
  enemy.BulletAttack(100, 1000);
  EXPECT_TRUE(r.signals->heard.empty()) << "the dead take nothing";
}

// Headshots (enemies that are not bosses: any hit kills) and critical hits (enemies and bosses:
// x CritFactor) by the level's abilities; player soldiers always take the plain damage. The hit
// shows its pop-up.
TEST(SoldierHit, HeadshotsAndCriticalHitsByTheLevelsAbilities) {
  struct Case {
    const char* name;
    const char* ability;  // which chance ability the level holds, at chance 1
    int victim;           // 0 enemy, 1 boss, 2 player soldier
    float health;         // after a hit of 10 on 100
    Type effect;
  };
  const Case cases[] = {{"enemy, headshot", "HEADSHOT_CHANCE", 0, 0, Type::HEADSHOT_FX},
                        {"boss, headshot", "HEADSHOT_CHANCE", 1, 90, Type::NONE},
                        {"boss, critical", "CRIT_HIT_CHANCE", 1, 87.5f, Type::CRIT_FX},
                        {"enemy, critical", "CRIT_HIT_CHANCE", 0, 87.5f, Type::CRIT_FX},
                        {"player, headshot", "HEADSHOT_CHANCE", 2, 90, Type::NONE},
                        {"player, critical", "CRIT_HIT_CHANCE", 2, 90, Type::NONE}};
  for (const Case& c : cases) {
    const bool headshot = std::string(c.ability) == "HEADSHOT_CHANCE";
    SoldierWorld r(
        SaveWith(std::string(R"([{"Type": ")") + c.ability + R"(", "Level": 0}])"), 1,
        headshot ? Ability("HeadshotChance", c.ability, 1) : Ability("CritHitChance", c.ability, 1));
    SoldierWorld::Soldier& victim = c.victim == 0   ? r.Enemy({0, 0, 0}, Type::ENEMY_1, 100)
                                    : c.victim == 1 ? r.Boss({0, 0, 0}, 100)
                                                    : r.Player({0, 0, 0}, 0, 100);
    victim.BulletAttack(10, 1000);
    EXPECT_FLOAT_EQ(victim.CurrentHealth, c.health) << c.name;
    EXPECT_EQ(victim.Death, c.health == 0) << c.name;
    for (Type fx : {Type::HEADSHOT_FX, Type::CRIT_FX})
      EXPECT_EQ(r.Showing(fx), fx == c.effect ? 1 : 0) << c.name;
  }
}

// An enemy's death pays its reward once (EnemyReward x a factor in [0.5, 1.5] x the
// money-for-kill ability), shows it, then sends the death of the bullet, the enemy's base's
// death and the kill mission event, in this order. After a headshot the pop-up waits 0.6 s.
TEST(SoldierHit, AnEnemysDeathPaysItsRewardOnceAndTellsWhoKilledIt) {
  {
    SoldierWorld r;
    auto& enemy = r.Enemy({3, 0, 5});
    enemy.EnemyReward = 100;
    enemy.BaseIndex = 2;
    const int64_t before = Money(r);
    enemy.BulletAttack(25, 1003);
    EXPECT_TRUE(r.signals->heard.empty());
    enemy.BulletAttack(25, 1003);
    ASSERT_TRUE(enemy.Death);
    const int64_t paid = Money(r) - before;
    EXPECT_GE(paid, 50);
    EXPECT_LE(paid, 150);
    EXPECT_EQ(r.signals->heard, (std::vector<std::string>{"Money " + std::to_string(paid), "DeathBullet 1003",
                                                          "DeathEnemy 2", "Mission KILL_ENEMIES"}));
    EXPECT_TRUE(enemy.NearEnemies().empty());
    enemy.BulletAttack(25, 1003);
    EXPECT_EQ(Money(r) - before, paid) << "paid once";
    EXPECT_EQ(r.signals->heard.size(), 4u);
    ASSERT_EQ(r.Showing(Type::MONEY_FX), 1);
    r.Seconds(1.1f);
    EXPECT_EQ(r.Showing(Type::MONEY_FX), 0) << "the pop-up went back";
  }

  // With the money-for-kill ability at x2 the reward doubles; after a headshot the pop-up waits.
  SoldierWorld h(
      SaveWith(
          R"([{"Type": "HEADSHOT_CHANCE", "Level": 0}, {"Type": "INCREASE_MONEY_FOR_KILL", "Level": 0}])"),
      3,
      {Ability("HeadshotChance", "HEADSHOT_CHANCE", 1)[0],
       Ability("IncreaseMoneyForKill", "INCREASE_MONEY_FOR_KILL", 1)[0]});
  auto& e = h.Enemy({0, 0, 5});
  e.EnemyReward = 100;
  const int64_t start = Money(h);
  e.BulletAttack(1, 1000);
  EXPECT_GE(Money(h) - start, 100);
  EXPECT_LE(Money(h) - start, 300);
  EXPECT_EQ(h.Showing(Type::MONEY_FX), 0);
  h.Seconds(0.7f);
  EXPECT_EQ(h.Showing(Type::MONEY_FX), 1);
}

// On a bonus level the reward is HelicopterLevelRewardFactor x GetEnemyDeathReward (the base's
// index, the level, the random multiplier); with the diamonds ability a kill also pays one hard
// currency, shown 0.6 s after the money; DisableWorldUI shows nothing and rolls no diamond.
TEST(SoldierHit, BonusLevelRewardsDiamondsAndNoWorldInterface) {
  const auto diamonds = Ability("DiamondsForKillChance", "DIAMONDS_FOR_KILL_CHANCE", 1);
  const std::string save = SaveWith(R"([{"Type": "DIAMONDS_FOR_KILL_CHANCE", "Level": 0}])");
  {
    SoldierWorld r(save, 1, diamonds);
    r.session->BonusLevel = true;
    auto& enemy = r.Enemy({0, 0, 5});
    const int64_t before = Money(r);
    enemy.BulletAttack(100, 1000);
    // trunc(1.5 x trunc(1.1 x k x 10)) for k = 1, 2, 3.
    const int64_t paid = Money(r) - before;
    EXPECT_TRUE(paid == 16 || paid == 33 || paid == 49) << paid;
    EXPECT_EQ(r.signals->Count("Hard 1"), 1u);
    EXPECT_EQ(r.Showing(Type::DIAMOND_FX), 0);
    r.Seconds(0.65f);
    EXPECT_EQ(r.Showing(Type::DIAMOND_FX), 1);
  }

  SoldierWorld quiet(save, 1, diamonds);
  quiet.Settings().DisableWorldUI = true;
  auto& e = quiet.Enemy({0, 0, 5});
  e.EnemyReward = 10;
  e.BulletAttack(100, 1000);
  quiet.Seconds(0.7f);
  EXPECT_EQ(quiet.signals->Count("Hard 1"), 0u);
  EXPECT_EQ(quiet.Showing(Type::MONEY_FX) + quiet.Showing(Type::DIAMOND_FX), 0);
  EXPECT_GT(Money(quiet), 0) << "the money itself is paid";
}

// The kill goes to the soldier whose id the killing shot carried: his count grows (and his
// saved record with it), a rank-up sends GET_RANKS (and GET_GENERALS at MaxRank), takes the
// rank's look and stripes and shows its pop-up. Other sources earn nothing.
TEST(SoldierHit, KillCreditAndRankUps) {
  SoldierWorld r;
  auto& recruit = r.Player({0, 0, 0}, 0);
  auto& veteran = r.Player({2, 0, 0}, 1);
  recruit.CorvanState.KillCount = 5;  // KillsToGrowUp 6, MaxRank 5
  veteran.CorvanState.KillCount = 29;
  auto kill = [&](int by) { r.Enemy({0, 0, 10}).BulletAttack(1000, by); };

  for (int source : {-1, -2, -3, 999, 1500})
    kill(source);
  EXPECT_EQ(recruit.CorvanState.KillCount, 5);
  EXPECT_EQ(veteran.CorvanState.KillCount, 29);
  EXPECT_EQ(r.signals->Count("Mission GET_RANKS"), 0u);

  kill(1000);
  EXPECT_EQ(recruit.CorvanState.KillCount, 6);
  EXPECT_EQ(r.Data().FindCorvanStateBy(1000)->KillCount, 6) << "the saved record counts too";
  EXPECT_EQ(recruit.GetRank(), 1);
  EXPECT_EQ(r.signals->Count("Mission GET_RANKS"), 1u);
  EXPECT_EQ(r.signals->Count("Mission GET_GENERALS"), 0u);
  EXPECT_EQ(r.Showing(Type::LEVEL_UP_FX), 1);
  const auto* rank1 = r.Settings().GetRankSkin(1).Get();
  EXPECT_EQ(recruit.Material()->BaseColor, rank1->BaseColor) << "the rank's look";
  EXPECT_TRUE(recruit.Material()->IsKeywordEnabled("_EMISSION"));
  auto* bar = recruit.Owner().GetComponentInChildren<Corvans::Components::RankBar>();
  EXPECT_TRUE(bar->Straps[0]->ActiveSelf());
  EXPECT_FALSE(bar->Straps[1]->ActiveSelf());

  kill(1000);
  EXPECT_EQ(r.signals->Count("Mission GET_RANKS"), 1u) << "7 kills: still rank 1";
  kill(1001);
  EXPECT_EQ(veteran.GetRank(), 5);
  EXPECT_EQ(r.signals->Count("Mission GET_RANKS"), 2u);
  EXPECT_EQ(r.signals->Count("Mission GET_GENERALS"), 1u);
}

// A player soldier's death resets his look and stripes, tells the squad his id and whether he
// commanded, and plays a death sound.
TEST(SoldierHit, APlayerSoldiersDeathIsReportedToTheSquad) {
  SoldierWorld r;
  auto& commander = r.Player({0, 0, 0}, 0);
  commander.Commander = true;
  commander.CorvanState.KillCount = 12;
  commander.UpdateRank(false);
  commander.BulletAttack(60, -1);
  EXPECT_TRUE(r.signals->heard.empty());
  commander.BulletAttack(60, -1);
  ASSERT_TRUE(commander.Death);
  EXPECT_EQ(r.signals->heard, std::vector<std::string>{"DeathCorvan 1000 commander"});
  auto* bar = commander.Owner().GetComponentInChildren<Corvans::Components::RankBar>();
  for (const auto& strap : bar->Straps)
    EXPECT_FALSE(strap->ActiveSelf());
  EXPECT_FALSE(Engine::Tweens::IsTweening(commander.Material())) << "no damage flash on the fallen";
  r.Frames(1);
  const auto played = r.Played();
  EXPECT_NE(std::find(played.begin(), played.end(), "death_1"), played.end());
}

// Holding a shelter spot, a soldier's hits go to the spot (health x ShelterHealthPercent x the
// strong-shelters ability when first taken); the hit that breaks the spot does not reach him,
// he leaves it and the squad is asked for another; the spot keeps what is left for the next.
TEST(SoldierHit, AShelterSpotTakesTheHitsUntilItBreaks) {
  SoldierWorld r(SaveWith(R"([{"Type": "STRONG_SHELTERS", "Level": 0}])"));  // x1.25
  auto& s = r.Player({0, 0, 0}, 1, 100);
  auto& spot = r.Spot({0, 0, 2});
  s.SetShelter(&spot);
  EXPECT_TRUE(spot.captured);
  EXPECT_FLOAT_EQ(spot.maxHealth, 62.5f);
  EXPECT_EQ(s.RecommendedFireType(), Corvans::Entities::FireType::SITTING);
  EXPECT_EQ(s.FollowController->FollowObject.Get(), &spot.Owner()) << "he walks to it";
  EXPECT_EQ(spot.slides, 0);

  s.BulletAttack(30, -1);
  EXPECT_FLOAT_EQ(spot.health, 32.5f);
  EXPECT_EQ(s.CurrentHealth, 100);
  EXPECT_TRUE(s.GetShelterHealthBar()->Shown());
  s.BulletAttack(40, -1);
  EXPECT_EQ(spot.health, 0);
  EXPECT_EQ(s.CurrentHealth, 100) << "the breaking hit stops at the spot";
  EXPECT_FALSE(s.HasShelter());
  EXPECT_EQ(r.signals->Count("FindNewShelter"), 1u);
  s.BulletAttack(40, -1);
  EXPECT_EQ(s.CurrentHealth, 60);

  auto& used = r.Spot({3, 0, 2});
  used.SetSpotHealth(10, 62.5f);
  auto& commander = r.Player({3, 0, 0}, 0);
  commander.Commander = true;
  commander.SetShelter(&used);
  EXPECT_FLOAT_EQ(used.health, 10) << "what an earlier holder left";
  EXPECT_EQ(used.slides, 1) << "the commander's shield is up at once";
  EXPECT_TRUE(commander.ShieldEffect->ActiveSelf());
  Plovex::Common::ToolBox::Signals().Send(Corvans::SignalSetImmunityCorvan{});
  EXPECT_FALSE(commander.HasShelter()) << "every sheltered soldier leaves";
  EXPECT_FALSE(commander.ShieldEffect->ActiveSelf());
  EXPECT_EQ(used.frees, 1);
}

// A general (MaxRank) heals by the generals' ability every second, a recruit does not; a kill
// heals by the kills ability; the heal shows on the bar, and the healing effect for 2 s.
// Low health starts the damage flash. A soldier walking into a healing point tells the squad.
TEST(SoldierHit, HealingOverTimeByKillsAndAtAHealingPoint) {
  SoldierWorld r(SaveWith(
      R"([{"Type": "GENERALS_RESTORE_HEALTH", "Level": 0}, {"Type": "KILLS_RESTORES_HEALTH", "Level": 0}])"));
  auto& general = r.Player({0, 0, 0}, 0, 100);
  auto& recruit = r.Player({3, 0, 0}, 1, 100);
  general.CorvanState.KillCount = 30;
  general.BulletAttack(85, -1);
  recruit.BulletAttack(85, -1);
  EXPECT_TRUE(Engine::Tweens::IsTweening(general.Material()))
      << "below DamageEffectCondition: the damage flash";
  r.Seconds(1.05f);
  EXPECT_FLOAT_EQ(general.CurrentHealth, 40) << "+25% of Health after a second";
  r.Seconds(3.2f);
  EXPECT_FLOAT_EQ(general.CurrentHealth, 100) << "never above Health";
  EXPECT_FLOAT_EQ(recruit.CurrentHealth, 15);

  r.Enemy({0, 0, 10}).BulletAttack(1000, 1001);
  EXPECT_FLOAT_EQ(recruit.CurrentHealth, 20) << "+5% for the kill";
  EXPECT_TRUE(recruit.GetHealthBar()->Shown());

  recruit.ApplyHealEffect(20, true);
  EXPECT_TRUE(recruit.HealingEffect()->ActiveSelf());
  r.Seconds(2.1f);
  EXPECT_FALSE(recruit.HealingEffect()->ActiveSelf());

  auto point = r.w.engine.Rt().Assets().LoadTemplate("templates/HealingPoint.json");
  Engine::Instantiate(*point, {0, 0, -8}, Engine::Quaternion::Identity(), &r.w.Find("Field"));
  recruit.Owner().GetComponent<Corvans::Movement::CustomJoystick>()->SetHorizontal(-1);
  recruit.Owner().GetComponent<Corvans::Movement::CustomJoystick>()->SetVertical(-2.6f);
  r.Seconds(3);
  EXPECT_GE(r.signals->Count("EnterHealingZone"), 1u);
}
