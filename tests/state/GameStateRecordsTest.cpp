/*
 * Checks the current save record without any scene or disk. The first test fixes the exact JSON
 * text of a record, so a field that is added, renamed or moved must be changed there as well. The
 * second works through the operations on the level and skin states in sequence, where later checks
 * build on earlier changes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/DataContext.h"
#include "engine/data/TypeOf.h"
#include "state/data/DataGameState3.h"

using namespace Corvans::Data;
using Corvans::Configs::AbilityType;

TEST(GameStateRecords, WriteEveryFieldInDeclarationOrderWithNoNulls) {
  DataGameState3 s;
  // This is 2^53 + 1, which a double can't hold: on a detour through floating point it would come
  // out ending in 992.
  s.Money = 9007199254740993LL;
  // One entry shows how a record inside a list is written, with its enum as a number. The other
  // lists stay empty and must appear as [], not null.
  s.LevelState.AbilityIndexes.push_back(Items::AbilityLevel(AbilityType::GRENADE));
  Engine::Json out;
  Engine::WriteContext ctx;
  Engine::TypeOf<DataGameState3>().WriteFields(&s, out, ctx);
  // Compared as text, because comparing parsed objects would hide a change in the order of fields.
  EXPECT_EQ(out.dump(),
            R"({"Money":9007199254740993,"HardCurrency":0,"AppClosedDateTime":0,"LastTimeHardForReward":0,)"
            R"("CurrentLevel":0,"Levels":[],"LastTimeMoneyCollect":0,"BaseImprovementsIndexes":[],)"
            R"("LevelState":{"LevelIndex":0,"LevelNumber":0,"LevelAttack":0,"LevelHealth":0,"EnemyBases":[],)"
            R"("AbilityIndexes":[{"Type":3,"Level":0}],"WeaponIndexes":[],"CorvanStates":[]},)"
            R"("MissionsState":{"States":[],"StarterPool":false,"NextMissionIndex":0,"GenerationTime":0,"Rewarded":false,)"
            R"("DaysCounter":0,"StartTimeRewardUsing":0,"EndTimeRewardUsing":0},)"
            R"("SkinsState":{"CurrentSkinId":0,"SkinStates":[],"CurrentProgressSkinIndex":0,"CurrentProgressSkinSteps":0},)"
            R"("TutorialState":{"CompletedUpgradeBaseTutorial":false,"TutorialUpgrades":0,"TutorialGrenade":0,)"
            R"("TutorialAidKit":0,"TutorialUpgradeBase":0,"CompletedStartBonusLevelTutorial":false,)"
            R"("CompletedGetDailyMissionsRewardTutorial":false},"BossesState":{"CurrentBoss":0},"LastEnemyReward":0})");
}

TEST(GameStateRecords, LevelStateOperations) {
  DataLevelState s(2, 3, 4, {{0, true}, {1, false}}, {1}, {DataCorvanState(7)});
  // Set separately, as the constructor takes no level index. A value other than 0 is needed to
  // show below that CopyOf leaves it out.
  s.LevelIndex = 5;
  s.AbilityIndexes = {Items::AbilityLevel(AbilityType::WEAPON_SPEED), Items::AbilityLevel(AbilityType::HEALTH),
                      Items::AbilityLevel(AbilityType::ATACK)};
  EXPECT_FALSE(s.EnemyBasesAreCompleted());
  EXPECT_EQ(s.NumberCompletedBasesOnLevel(), 1);
  // The matches keep the order of the ability list, with the health ability between them left out.
  EXPECT_EQ(s.FindAttackAbilities(), (std::vector<AbilityType>{AbilityType::WEAPON_SPEED, AbilityType::ATACK}));
  EXPECT_EQ(s.FindHealthAbilities(), (std::vector<AbilityType>{AbilityType::HEALTH}));
  EXPECT_FALSE(s.HasAbility(AbilityType::GRENADE));
  DataLevelState copy = DataLevelState::CopyOf(s);
  EXPECT_EQ(copy.LevelIndex, 0) << "the level index is not copied";
  EXPECT_EQ(copy.CorvanStates.size(), 1u);
  // The base at index 1 was the only one still open, so the answer turns to true.
  s.EnemyBases[1].Completed = true;
  EXPECT_TRUE(s.EnemyBasesAreCompleted());
  s.ResetLevelState();
  // Needs its own rule, since a plain check that all bases are completed would be true for an
  // empty list.
  EXPECT_FALSE(s.EnemyBasesAreCompleted()) << "an empty base list is not completed";
  EXPECT_EQ(s.LevelNumber + s.LevelIndex, 0);

  DataSkinsState skins;
  skins.AddSkin(3, false);
  skins.AddSkin(5, true);
  // Skin 3 is already in the list, so this call adds no second entry and, despite its true, leaves
  // skin 5 as the current one.
  skins.AddSkin(3, true);
  EXPECT_EQ(skins.SkinStates.size(), 2u);
  EXPECT_EQ(skins.CurrentSkinId, 5);
}
