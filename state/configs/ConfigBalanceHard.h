/*
 * Holds plain hard-currency numbers without any formulas; a ConfigBalance points to one through
 * its asset reference.
 */
#pragma once
// Hard-currency values of a balance.
#include <cstdint>

#include "engine/data/Asset.h"

namespace Engine {
// A forward declaration is enough because Describe takes the builder by reference.
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {

class ConfigBalanceHard : public Engine::Asset {
 public:
  int32_t LevelReward = 0;
  int32_t BonusLevelReward = 0;
  int32_t DailyMissionsReward = 0;
  int32_t InstagramSubscibeReward = 0;
  int32_t StarsToDiamonds = 0;
  int32_t SpecialRevivePrice = 0;
  int32_t UpSquadPrice = 0;
  int32_t HardForRewardValue = 0;
  int64_t HardForRewardTimerInterval = 0;

  static void Describe(Engine::TypeBuilder<ConfigBalanceHard>& t);
};

}  // namespace Corvans::Configs
