#pragma once
// The series of bosses: three bosses, then the final one whose face stays hidden until the three
// are beaten. A boss belongs to one campaign level (its index in the level order); the last
// base of that level brings it in.
#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace Engine {
class Template;
template <class T>
class TypeBuilder;
namespace UI {
class Sprite;
}
}  // namespace Engine

namespace Corvans::Configs {

class BossCharacterConfig : public Engine::Asset {
 public:
  std::string Name;
  Engine::AssetRef<Engine::UI::Sprite> Avatar;
  int Level = 0;
  Engine::AssetRef<Engine::Template> Template;  // the boss's object, carrying its soldier

  static void Describe(Engine::TypeBuilder<BossCharacterConfig>& t);
};

class ConfigBosses : public Engine::Asset {
 public:
  std::vector<Engine::AssetRef<BossCharacterConfig>> Bosses;  // in series order

  static void Describe(Engine::TypeBuilder<ConfigBosses>& t);

  // The first boss of that level, or null.
  const BossCharacterConfig* FindBossByLevel(int level) const;
};

}  // namespace Corvans::Configs
