// A scripted run through a level, from the interface's side: a captured base leads to the
// improvements, the grenade taken there gets its button, an upgrade is bought, the grenade is
// fired; the squad shows the new numbers and the save written at the scene's end keeps it all.
#include <gtest/gtest.h>

#include "core/signals/SignalsEnemyBases.h"
#include "engine/core/Random.h"
#include "state/items/ItemBase.h"
#include "tests/ui/UIWorld.h"
#include "ui/improvements/UIDialogImprovements.h"

using namespace UITests;
using Corvans::Configs::AbilityType;

TEST(SquadProgressRun, UpgradeImprovementGrenadeAndTheSave) {
  UIWorld w;
  // The aid kit is owned, so the one active ability the offer can hold is the grenade.
  w.PlayLevel(4, [](Corvans::Data::DataGameState3& s) {
    s.Money = 300;
    s.LevelState.AbilityIndexes.emplace_back(AbilityType::AID_KIT);
  });
  ASSERT_EQ(w.Squad().SoldiersCount(), 1);

  Engine::Random::InitState(5);
  w.Data().LevelState().EnemyBases[0].Completed = true;
  w.Send(Corvans::SignalEnemyBaseCompleted{0, 200, false});
  w.Seconds(0.3f);
  ASSERT_TRUE(w.Tap("BaseRewardScreen/Panel/ButtonContinue"));
  w.Frames(1);
  ASSERT_TRUE(w.Shown("ImprovementsScreen"));
  const auto& offer =
      w.Get<Corvans::UI::UIDialogImprovements>("ImprovementsScreen/DialogImprovements").AvailableItems();
  int grenade = -1;
  for (size_t i = 0; i < offer.size(); ++i)
    if (const auto* a = dynamic_cast<const Corvans::Data::Items::ItemAbility*>(offer[i].Item);
        a != nullptr && a->AbilityType == AbilityType::GRENADE)
      grenade = static_cast<int>(i);
  ASSERT_GE(grenade, 0) << "the offer holds the grenade";
  ASSERT_TRUE(w.Tap("ImprovementsScreen/DialogImprovements/Panel/Cards/Card" + std::to_string(grenade) +
                    "/ButtonGetFree"));
  w.Seconds(1.1f);
  ASSERT_TRUE(w.Tap("ImprovementsScreen/DialogImprovements/Panel/ButtonContinue"));

  ASSERT_TRUE(w.Shown("UpgradesScreen"));
  ASSERT_TRUE(w.Tap("UpgradesScreen/DialogUpgrades/Panel/UpgradeNumber/Buy/ButtonBuyMoney"));
  ASSERT_TRUE(w.Tap("UpgradesScreen/DialogUpgrades/Panel/ButtonContinue"));
  EXPECT_EQ(w.Squad().SoldiersCount(), 2);
  EXPECT_EQ(w.Data().GameState().Money, 300 + 200 - 157);  // level 4's first squad-size price

  w.Frames(1);
  ASSERT_EQ(w.UI("GameScreen/Abilities/Active").ChildCount(), 2u);
  Engine::SceneObject* button = w.UI("GameScreen/Abilities/Active").Child(1)->Find("Button");
  ASSERT_TRUE(w.ui().Events().TapObject(*button));
  EXPECT_EQ(w.Squad().grenades, 1);

  w.Load("Menu");  // the level scene ends and saves; the menu reads the save again
  const Corvans::Data::DataLevelState& saved = w.Data().LevelState();
  EXPECT_EQ(saved.LevelNumber, 1);
  ASSERT_NE(saved.FindAbility(AbilityType::GRENADE), nullptr);
  EXPECT_NE(saved.FindAbility(AbilityType::AID_KIT), nullptr);
  EXPECT_TRUE(saved.EnemyBases[0].Completed);
  EXPECT_EQ(w.Data().GameState().Money, 343);
}
