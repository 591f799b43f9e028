#pragma once
// One level of the campaign: where it is (scene and layout), its title key, its kind, and the
// total enemy reward of each of its bases.
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "state/configs/LevelType.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {

class ConfigLevel : public Engine::Asset {
 public:
  std::string SceneName;
  int LevelIndexOnScene = 0;
  std::string MissionName;
  Configs::LevelType LevelType = Configs::LevelType::LEVEL;
  std::vector<int> EnemyRewards;

  static void Describe(Engine::TypeBuilder<ConfigLevel>& t);
  bool IsNormal() const { return LevelType == Configs::LevelType::LEVEL; }
};

class ConfigBonusLevel : public ConfigLevel {
 public:
  int AfterLevelIndex = 0;
  BonusLevelType Type = BonusLevelType::NIGHT;

  static void Describe(Engine::TypeBuilder<ConfigBonusLevel>& t);
};

// The campaign in play order; the game state's CurrentLevel and Levels index it.
class ConfigCommonLevels : public Engine::Asset {
 public:
  std::vector<Engine::AssetRef<ConfigLevel>> LevelsOrder;

  static void Describe(Engine::TypeBuilder<ConfigCommonLevels>& t);
  int Count() const { return static_cast<int>(LevelsOrder.size()); }
  // The level at `index`, or null outside the order.
  const ConfigLevel* At(int index) const;
  // The number shown for the level at `index` among the normal ones, which also sets enemy
  // strength: 1 for index 0, -1 below it; a bonus level carries the number of the normal
  // level before it.
  int MainLevelIndex(int index) const;
};

}  // namespace Corvans::Configs
