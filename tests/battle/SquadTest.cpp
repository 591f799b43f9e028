#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/controllers/GameController.h"
#include "battle/entities/EntityShelterSign.h"
#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/FollowController.h"
#include "battle/weapons/BulletSystem.h"
#include "battle/weapons/EntityAirStrike.h"
#include "battle/weapons/EntityGrenade.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Scene.h"
#include "state/configs/ConfigBonusItems.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "tests/battle/SquadWorld.h"

using namespace BattleTests;
using Corvans::Configs::AbilityType;
using Corvans::Controllers::ControlGroup;
using Corvans::Entities::EntitySoldier;
using Engine::Vector3;
using Plovex::Common::ToolBox;

namespace {
Corvans::Controllers::DataHelper& Data() {
  return *ToolBox::Get<Corvans::Controllers::DataHelper>();
}

float Impact(AbilityType type, int level) {
  Corvans::Data::Items::AbilityLevel a(type);
  a.Level = level;
  return ToolBox::Get<Corvans::Configs::ConfigMain>()->BonusItems->GetAbilityImpact(a);
}

template <class T>
std::vector<T*> InScene() {
  std::vector<T*> found;
  Engine::FindObjectsOfType(found);
  return found;
}

// Kills a soldier outright once his start immunity is over.
void Kill(EntitySoldier& s) {
  s.RemoveImmunity();
  s.BulletAttack(1e6f, -1);
}
}  // namespace

// The squad is the level state's: its size, the attack and health upgrades with the passive
// abilities, the weapons taken for soldiers 1, 2, ..., the ranks kept in the soldiers'
// records, and the commander walked by the player. An upgrade adds soldiers and keeps those
// there; the next scene builds the squad of the size saved then.
TEST(Squad, IsBuiltFromTheLevelStateAndGrowsWithItsSize) {
  SquadWorld s(3, R"(, "LevelAttack": 2, "LevelHealth": 1, "WeaponIndexes": [2, 1],
    "AbilityIndexes": [{"Type": "ATACK", "Level": 0}, {"Type": "HEALTH", "Level": 0}, {"Type": "HEALTH", "Level": 1},
                       {"Type": "TENACIOUS_RECRUITS", "Level": 0}, {"Type": "WEAPON_SPEED", "Level": 0}],
    "CorvanStates": [{"SoldierId": 1001, "KillCount": 7}])");
  ControlGroup& squad = s.Squad();
  ASSERT_EQ(squad.SoldiersCount(), 3);
  const float attack = Impact(AbilityType::ATACK, 0) * (10 + 2.5f * 2);
  const float health = Impact(AbilityType::HEALTH, 1) * (100 + 20 * 1);  // the later HEALTH entry counts
  const float recruits = Impact(AbilityType::TENACIOUS_RECRUITS, 0);
  const auto& weapons = ToolBox::Get<Corvans::Configs::ConfigMain>()->BonusItems->Weapons;
  for (int i = 0; i < 3; ++i) {
    EntitySoldier& soldier = s.Soldier(static_cast<size_t>(i));
    EXPECT_EQ(soldier.CorvanState.SoldierId, 1000 + i);
    EXPECT_FLOAT_EQ(soldier.Attack, attack);
    EXPECT_FLOAT_EQ(soldier.Health, i == 1 ? health : health * recruits) << "recruits of rank 0 are tougher";
    EXPECT_EQ(soldier.CurrentHealth, soldier.Health);
    EXPECT_FLOAT_EQ(soldier.ReloadSpeedFactor, Impact(AbilityType::WEAPON_SPEED, 0));
    EXPECT_EQ(soldier.Commander, i == 0);
    EXPECT_EQ(soldier.CommanderSign->ActiveSelf(), i == 0);
    EXPECT_EQ(soldier.FollowController->Enabled(), i != 0);
  }
  EXPECT_EQ(s.Soldier(1).CorvanState.KillCount, 7) << "his rank comes back with his record";
  EXPECT_EQ(s.Soldier(1).CurrentWeapon.Get(), weapons[2].Get());
  EXPECT_EQ(s.Soldier(2).CurrentWeapon.Get(), weapons[1].Get());
  EXPECT_EQ(s.Soldier(0).CurrentWeapon->Name, "Weapons.Rifle") << "the skin's weapon";
  auto* commanderMove = s.Soldier(0).Owner().GetComponent<Corvans::Movement::AbsoluteMovementController>();
  EXPECT_EQ(commanderMove->Joystick.Get(), squad.Joystick.Get());
  EXPECT_EQ(squad.Owner().GetComponent<Corvans::Movement::FollowController>()->FollowObject.Get(),
            &s.Soldier(0).Owner());
  EXPECT_EQ(s.Soldier(2).FollowController->FollowObject.Get(), squad.RunSlots()[2].Get());
  EXPECT_EQ(Data().LevelState().CorvanStates.size(), 3u);
  EXPECT_FLOAT_EQ(squad.StartTotalHealth(), health * (1 + 2 * recruits));
  EXPECT_EQ(ToolBox::Get<Corvans::Controllers::ISquad>(), static_cast<Corvans::Controllers::ISquad*>(&squad));

  std::vector<EntitySoldier*> before{&s.Soldier(0), &s.Soldier(1), &s.Soldier(2)};
  Data().LevelState().LevelNumber = 5;
  ToolBox::Signals().Send(Corvans::SignalUpgradeCharacter{});
  ASSERT_EQ(squad.SoldiersCount(), 6);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(&s.Soldier(i), before[i]);
  EXPECT_EQ(s.Soldier(5).CorvanState.SoldierId, 1005);
  s.w.Frames(120);
  for (size_t i = 1; i < 6; ++i)
    EXPECT_LT(Vector3::Distance(s.Soldier(i).GetTransform().Position(),
                                squad.RunSlots()[i]->GetTransform().Position()),
              1.0f)
        << "soldier " << i << " stands in his run slot";

  Data().LevelState().LevelNumber = 1;  // the level's end would reset it; the scene's end saves it
  s.w.engine.Rt().RequestUnload();
  s.w.Frames(1);
  s.w.Open("Campaign_01");
  s.w.Frames(3);
  EXPECT_EQ(s.Squad().SoldiersCount(), 2);
}

// A revive replaces the fallen and keeps their ranks; a recovery replaces them with recruits;
// a new commander's skin rebuilds the commander from its own template though he lives.
TEST(Squad, ReviveKeepsRanksRecoveryDropsThemAndANewSkinRebuildsTheCommander) {
  SquadWorld s(3, R"(, "CorvanStates": [{"SoldierId": 1002, "KillCount": 13}])");
  s.w.Frames(150);  // the start immunity is over
  EntitySoldier* fallen = &s.Soldier(2);
  Kill(*fallen);
  ASSERT_TRUE(fallen->Death);
  EXPECT_EQ(s.Squad().DeathSoldiersCount(), 1);
  ToolBox::Signals().Send(Corvans::SignalUIRevive{});
  EXPECT_NE(&s.Soldier(2), fallen) << "a fresh soldier in his place";
  EXPECT_FALSE(s.Soldier(2).Death);
  EXPECT_EQ(s.Soldier(2).CorvanState.KillCount, 13);
  EXPECT_EQ(s.Squad().DeathSoldiersCount(), 0);

  s.w.Frames(150);
  Kill(s.Soldier(2));
  ToolBox::Signals().Send(Corvans::UI::SignalOnClickButtonRecovery{});
  EXPECT_EQ(s.Soldier(2).CorvanState.KillCount, 0);
  ASSERT_NE(Data().FindCorvanStateBy(1002), nullptr);
  EXPECT_EQ(Data().FindCorvanStateBy(1002)->KillCount, 0);

  // A skin of its own: the shipped commander template stands in for its model.
  auto skin = std::make_shared<Corvans::Data::Items::ItemSkin>();
  skin->Id = 7;
  skin->SkinName = "Test Skin";
  skin->TemplateGO = Engine::AssetRef<Engine::Template>(
      s.w.engine.Rt().Assets().LoadTemplate("templates/soldiers/Corvan.json"));
  skin->Weapon = ToolBox::Get<Corvans::Configs::ConfigMain>()->BonusItems->Weapons[1];
  auto* skins = const_cast<Corvans::Configs::ConfigSkins*>(
      ToolBox::Get<Corvans::Configs::ConfigMain>()->ConfigSkins.Get());
  skins->PaidSkins.emplace_back(skin);
  Data().GameState().SkinsState.CurrentSkinId = 7;
  EntitySoldier* oldCommander = &s.Soldier(0);
  ToolBox::Signals().Send(Corvans::SignalUIShowDialogUpgrades{});
  EXPECT_NE(&s.Soldier(0), oldCommander);
  EXPECT_TRUE(s.Soldier(0).SpecialSkin);
  EXPECT_TRUE(s.Soldier(0).Commander);
  EXPECT_EQ(s.Soldier(0).CurrentWeapon.Get(), skin->Weapon.Get());
  EXPECT_FALSE(oldCommander->Owner().ActiveSelf()) << "back in the pool";
  EXPECT_EQ(s.Squad().CurrentCommanderSkin(), skin.get());
}

// The squad shoots only inside a base and only while it stands still: enemies in reach but
// outside the base's area are left alone; walking in, nobody shoots; stopping, soldiers take
// the shelters and the attack slots and fire; moving again clears every target, and leaving
// the base ends the fight.
TEST(Squad, FightsOnlyInsideABaseAndOnlyStandingStill) {
  SquadWorld s(7);
  FixtureBaseArea& base = s.AddBase();
  ControlGroup& squad = s.Squad();
  ASSERT_TRUE(s.WalkTo(SquadWorld::Base + Vector3{0, 0, -16.5f}));
  s.SettleStop();
  EXPECT_FALSE(squad.InsideEnemyBase());
  EXPECT_FALSE(squad.HasNearEnemies()) << "an enemy within reach, but outside the base";
  EXPECT_EQ(squad.Shelters().size(), 4u) << "the base handed its shelters over";
  EXPECT_EQ(s.PlayerBullets(), 0);

  // In, and on at attack speed: nobody fires while walking.
  for (int f = 0; f < 80; ++f) {
    Engine::Input::InjectAxes({0, 1});
    s.w.Frames(1);
    EXPECT_EQ(s.PlayerBullets(), 0) << "frame " << f;
  }
  EXPECT_TRUE(squad.InsideEnemyBase());
  EXPECT_TRUE(base.Inside());
  EXPECT_FLOAT_EQ(squad.SquadMovement()->MaxSpeed, 3.5f) << "MovingAttackSpeed";

  s.SettleStop(30);
  EXPECT_TRUE(squad.HasNearEnemies());
  int sheltered = 0;
  for (size_t i = 1; i < squad.Soldiers.size(); ++i) {
    EntitySoldier& soldier = s.Soldier(i);
    EXPECT_FALSE(soldier.NearEnemies().empty()) << "soldier " << i;
    if (soldier.HasShelter())
      ++sheltered;
    else
      EXPECT_EQ(soldier.FollowController->FollowObject.Get(), squad.AttackSlots()[i].Get())
          << "soldier " << i;
  }
  EXPECT_EQ(sheltered, 4) << "every free spot in reach is taken";
  s.w.Frames(240);
  EXPECT_LT(base.AliveEnemies(), 6) << "the squad fired";

  // Moving again: nobody has targets.
  Engine::Input::InjectAxes({1, 0});
  s.w.Frames(20);
  for (const auto& r : squad.Soldiers)
    EXPECT_TRUE(r->NearEnemies().empty());
  ASSERT_TRUE(s.WalkTo(SquadWorld::Base + Vector3{0, 0, -20.5f}));
  s.SettleStop();
  EXPECT_FALSE(squad.InsideEnemyBase());
  EXPECT_FALSE(squad.HasNearEnemies());
  EXPECT_FLOAT_EQ(squad.SquadMovement()->MaxSpeed, 6.0f) << "MovingNormalSpeed";
  for (size_t i = 1; i < squad.Soldiers.size(); ++i) {
    EXPECT_FALSE(s.Soldier(i).HasShelter());
    EXPECT_EQ(s.Soldier(i).FollowController->FollowObject.Get(), squad.RunSlots()[i].Get());
  }
}

// The shelter walk: the commander takes only a spot at hand, every other soldier the nearest
// free one; once no spot is free the walk ends. A spot taken for the first time gets half its
// holder's health.
TEST(Squad, TakesTheNearestFreeShelterSpotsUntilNoneIsLeft) {
  SquadWorld s(9);
  s.AddBase();
  ControlGroup& squad = s.Squad();
  ASSERT_TRUE(s.WalkTo(SquadWorld::Base + Vector3{0, 0, -9.5f}));
  s.SettleStop(30);
  ASSERT_TRUE(squad.HasNearEnemies());
  std::vector<const Corvans::Entities::EntityShelterSign*> held;
  for (size_t i = 0; i < squad.Soldiers.size(); ++i)
    if (auto* spot = dynamic_cast<const Corvans::Entities::EntityShelterSign*>(s.Soldier(i).Shelter())) {
      EXPECT_NE(i, 0u) << "the nearest spot is farther than 1.5 from the commander";
      EXPECT_TRUE(spot->IsCaptured);
      EXPECT_FLOAT_EQ(spot->MaxHealth, s.Soldier(i).Health * 0.5f);
      for (const auto* other : held)
        EXPECT_NE(other, spot);
      held.push_back(spot);
    }
  EXPECT_EQ(held.size(), 4u) << "four spots for eight soldiers";
  EXPECT_EQ(ControlGroup::FindNearestShelter({}, Vector3()), -1);
}

// Falling under the aid-kit share suggests the aid kit once, under the retreat share calls one
// retreat; a healing point ends it and heals everyone.
TEST(Squad, CallsARetreatAtItsThresholdAndHealsAtAHealingPoint) {
  SquadWorld s(5);
  ControlGroup& squad = s.Squad();
  // The commander's share is left out: (total - 100) / 400.
  auto setOthers = [&](float health) {
    for (size_t i = 1; i < 5; ++i)
      s.Soldier(i).CurrentHealth = health;
    s.w.Frames(30);  // one bookkeeping
  };
  setOthers(60);  // 0.6
  setOthers(45);  // 0.45
  setOthers(25);  // 0.25
  EXPECT_EQ(s.signals.heard, std::vector<std::string>{"PunchAidKit"});
  setOthers(15);  // 0.15
  setOthers(15);
  EXPECT_EQ(s.signals.heard, (std::vector<std::string>{"PunchAidKit", "Retreat true"}));
  EXPECT_NEAR(squad.CalculateHealthState(), 0.15f, 1e-6f);
  auto& controller = s.w.Get<Corvans::Controllers::GameController>("GameController");
  ASSERT_NE(controller.RetreatArrow(), nullptr);
  EXPECT_TRUE(controller.RetreatArrow()->ActiveSelf());

  // Away from the healing point at the start, and back in.
  squad.MoveGroupTo({0, 0, 14}, Engine::Quaternion::Identity());
  s.w.Frames(60);
  s.signals.Clear();
  EXPECT_EQ(s.Soldier(1).CurrentHealth, 15);
  ASSERT_TRUE(s.WalkTo({0, 0, -4}));
  s.w.Frames(30);
  EXPECT_GE(s.signals.Count("Retreat false"), 1) << "told by each soldier walking in";
  EXPECT_FALSE(controller.RetreatArrow()->ActiveSelf());
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(s.Soldier(i).CurrentHealth, s.Soldier(i).Health);
  EXPECT_TRUE(s.Soldier(1).HealingEffect()->ActiveSelf()) << "for 2 s";
}

// The grenade flies from the commander to an enemy in reach or 5 ahead; the air strike called
// outside a base strikes 15 ahead of him without damage; the aid kit heals. Without a living
// commander the grenade and the air strike do nothing.
TEST(Squad, AbilitiesComeFromALivingCommander) {
  SquadWorld s(3);
  const Vector3 at = s.CommanderAt();
  ToolBox::Signals().Send(Corvans::SignalAbilityGrenade{});
  ASSERT_EQ(InScene<Corvans::Entities::EntityGrenade>().size(), 1u);
  s.w.Frames(70);  // a throw lasts 1 s
  EXPECT_NEAR(Vector3::Distance(InScene<Corvans::Entities::EntityGrenade>()[0]->GetTransform().Position(),
                                at + Vector3{0, 0, 5}),
              0, 0.05f);
  ToolBox::Signals().Send(Corvans::SignalAbilityAirStrike{});
  auto strikes = InScene<Corvans::Entities::EntityAirStrike>();
  ASSERT_EQ(strikes.size(), 1u);
  EXPECT_EQ(strikes[0]->Attack, 0) << "outside a base it hurts nobody";
  EXPECT_NEAR(Vector3::Distance(strikes[0]->GetTransform().Position(), at + Vector3{0, 0, 15}), 0, 0.1f);
  s.Soldier(1).CurrentHealth = 10;
  ToolBox::Signals().Send(Corvans::SignalAbilityAidKit{});
  EXPECT_EQ(s.Soldier(1).CurrentHealth, s.Soldier(1).Health);
  EXPECT_EQ(s.signals.heard, (std::vector<std::string>{"Mission KILL_ENEMIES_GRENADE",
                                                       "Mission USE_AIR_STRIKE", "Mission USE_AID_KIT"}));

  s.w.Frames(300);  // the grenade and the strike are gone
  s.signals.Clear();
  s.Soldier(0).Death = true;
  ToolBox::Signals().Send(Corvans::SignalAbilityGrenade{});
  ToolBox::Signals().Send(Corvans::SignalAbilityAirStrike{});
  EXPECT_TRUE(InScene<Corvans::Entities::EntityGrenade>().empty());
  EXPECT_TRUE(InScene<Corvans::Entities::EntityAirStrike>().empty());
  EXPECT_TRUE(s.signals.heard.empty());
}

// The commander falling takes the others with him (1000 damage each): the game is over once,
// after the last death. Revived, the squad loses soldiers one by one; the last one left is the
// commander, who can be hurt from then on.
TEST(Squad, TheLastDeathEndsTheGameOnce) {
  SquadWorld s(4);
  s.w.Find("LevelInterface").SetActive(false);  // its death dialog answers with more signals
  s.w.Frames(150);
  ToolBox::Signals().Send(Corvans::SignalRemoveCommanderImmunity{});
  s.signals.Clear();
  s.Soldier(0).BulletAttack(1e6f, -1);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_TRUE(s.Soldier(i).Death) << "soldier " << i;
  EXPECT_EQ(s.signals.heard, (std::vector<std::string>{"RemoveCommanderImmunity", "SetImmunityEnemy",
                                                       "GameOver", "Retreat false"}));

  ToolBox::Signals().Send(Corvans::SignalUIRevive{});
  EXPECT_EQ(s.Squad().DeathSoldiersCount(), 0);
  EXPECT_TRUE(s.Soldier(0).IsImmune()) << "a new commander is immune again";
  s.w.Frames(150);
  s.signals.Clear();
  for (size_t i = 1; i < 4; ++i)
    Kill(s.Soldier(i));
  EXPECT_EQ(s.signals.heard, std::vector<std::string>{"RemoveCommanderImmunity"});
  EXPECT_FALSE(s.Soldier(0).IsImmune());
  s.Soldier(0).BulletAttack(1e6f, -1);
  EXPECT_EQ(s.signals.Count("GameOver"), 1);
}

// Sent to a respawn point twice in a row, the squad ends up at the second: both moves run to
// their end and the later one places last. The soldiers walk again afterwards, the commander
// by the player's joystick only.
TEST(Squad, MovedTwiceTheLaterPlacementWins) {
  SquadWorld s(4);
  ControlGroup& squad = s.Squad();
  squad.MoveGroupTo({0, 0, 40}, Engine::Quaternion::Identity());
  s.w.Frames(1);
  squad.MoveGroupTo({2, 0, 60}, Engine::Quaternion::Identity());
  s.w.Frames(5);
  EXPECT_LT(Vector3::Distance(squad.GetTransform().Position(), {2, 0, 60}), 0.3f)
      << "it follows the commander";
  EXPECT_LT(Vector3::Distance(s.CommanderAt(), {2, 0, 60}), 0.01f);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(s.Soldier(i).Owner().GetComponent<Engine::NavMeshAgent>()->Enabled());
    EXPECT_EQ(s.Soldier(i).FollowController->Enabled(), i != 0);
  }
  s.w.Frames(120);
  EXPECT_LT(Vector3::Distance(s.Soldier(3).GetTransform().Position(),
                              squad.RunSlots()[3]->GetTransform().Position()),
            1.0f);
}

// While the grenade tutorial stops fights, the squad starts none and soldiers drop their targets.
TEST(Squad, StoppedAttacksStartNoFight) {
  SquadWorld s(3);
  s.AddBase();
  ASSERT_TRUE(s.WalkTo(SquadWorld::Base + Vector3{0, 0, -9.5f}));
  s.SettleStop(30);
  ASSERT_TRUE(s.Squad().HasNearEnemies());
  s.Squad().SetStopAttack(true);
  for (const auto& r : s.Squad().Soldiers)
    EXPECT_TRUE(r->NearEnemies().empty());
  s.w.Frames(60);
  EXPECT_FALSE(s.Squad().HasNearEnemies());
  for (const auto& r : s.Squad().Soldiers)
    EXPECT_TRUE(r->NearEnemies().empty());
}
