/*
 * Binds the hard-currency fields to their keys in authored data, the same way ConfigBalance does
 * for its own. The bindings are listed by hand, so a new member needs its own Field call here.
 */
#include "state/configs/ConfigBalanceHard.h"

#include "engine/data/TypeBuilder.h"

namespace Corvans::Configs {

void ConfigBalanceHard::Describe(Engine::TypeBuilder<ConfigBalanceHard>& t) {
  // The keys repeat the member spellings letter for letter, so a rename has to be made in the
  // authored data too.
  t.Field("LevelReward", &ConfigBalanceHard::LevelReward)
      .Field("BonusLevelReward", &ConfigBalanceHard::BonusLevelReward)
      .Field("DailyMissionsReward", &ConfigBalanceHard::DailyMissionsReward)
      .Field("InstagramSubscibeReward", &ConfigBalanceHard::InstagramSubscibeReward)
      .Field("StarsToDiamonds", &ConfigBalanceHard::StarsToDiamonds)
      .Field("SpecialRevivePrice", &ConfigBalanceHard::SpecialRevivePrice)
      .Field("UpSquadPrice", &ConfigBalanceHard::UpSquadPrice)
      .Field("HardForRewardValue", &ConfigBalanceHard::HardForRewardValue)
      .Field("HardForRewardTimerInterval", &ConfigBalanceHard::HardForRewardTimerInterval);
}

}  // namespace Corvans::Configs
