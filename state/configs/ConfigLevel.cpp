/*
 * Gives the level kinds their text names, registers the level fields, and reads the campaign
 * order. MainLevelIndex walks the order through At, which turns a bad index or an unset entry into
 * null, so both are left out of the count.
 */
#include "state/configs/ConfigLevel.h"

#include "engine/data/TypeBuilder.h"

namespace Corvans::Configs {

namespace {
const Engine::EnumEntry<LevelType> kLevelTypes[] = {
    {"LEVEL", LevelType::LEVEL}, {"HELICOPTER", LevelType::HELICOPTER}, {"NIGHT", LevelType::NIGHT}};
const Engine::EnumEntry<BonusLevelType> kBonusLevelTypes[] = {{"NIGHT", BonusLevelType::NIGHT},
                                                              {"HELICOPTER", BonusLevelType::HELICOPTER}};
}  // namespace

// The pointer argument is not read; its type alone selects the overload. The span views a static
// array and so stays valid.
std::span<const Engine::EnumEntry<LevelType>> EnumEntries(LevelType*) { return kLevelTypes; }
std::span<const Engine::EnumEntry<BonusLevelType>> EnumEntries(BonusLevelType*) { return kBonusLevelTypes; }

void ConfigLevel::Describe(Engine::TypeBuilder<ConfigLevel>& t) {
  t.Field("SceneName", &ConfigLevel::SceneName)
      .Field("LevelIndexOnScene", &ConfigLevel::LevelIndexOnScene)
      .Field("MissionName", &ConfigLevel::MissionName)
      .Field("LevelType", &ConfigLevel::LevelType)
      .Field("EnemyRewards", &ConfigLevel::EnemyRewards);
}

void ConfigBonusLevel::Describe(Engine::TypeBuilder<ConfigBonusLevel>& t) {
  // The base fields are registered through ConfigLevel, so a field added there reaches bonus
  // levels too.
  t.Base<ConfigLevel>().Field("AfterLevelIndex", &ConfigBonusLevel::AfterLevelIndex).Field("Type", &ConfigBonusLevel::Type);
}

void ConfigCommonLevels::Describe(Engine::TypeBuilder<ConfigCommonLevels>& t) {
  t.Field("LevelsOrder", &ConfigCommonLevels::LevelsOrder);
}

const ConfigLevel* ConfigCommonLevels::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return LevelsOrder[static_cast<size_t>(index)].Get();
}

int ConfigCommonLevels::MainLevelIndex(int index) const {
  if (index == 0) return 1;
  if (index < 0) return -1;
  int n = 0;
  // Counts the normal levels before `index`, not the one at it. For the order normal, normal,
  // bonus, normal the results are 1, 1, 1, 2.
  for (int i = 0; i < index; ++i)
    if (const ConfigLevel* l = At(i); l != nullptr && l->IsNormal()) ++n;
  // The bonus level at index 2 of that order counts two normal levels before it and steps back to
  // 1, the number of its predecessor.
  if (const ConfigLevel* l = At(index); l != nullptr && !l->IsNormal()) --n;
  return n;
}

}  // namespace Corvans::Configs
