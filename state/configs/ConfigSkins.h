#pragma once
// The authored skins: those won by progress, in winning order, and those sold or given.
#include <vector>

#include "engine/data/Asset.h"
#include "state/items/ItemSkin.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {

class ConfigSkins : public Engine::Asset {
 public:
  int StartSkinOpenningBaseNumber = 2;
  float SkipProgressValue = 0;
  std::vector<Engine::AssetRef<Data::Items::ItemSkin>> SkinsOrder;
  std::vector<Engine::AssetRef<Data::Items::ItemSkin>> PaidSkins;
  bool IsDebug = false;
  Engine::AssetRef<Data::Items::ItemSkin> DebugSkin;

  static void Describe(Engine::TypeBuilder<ConfigSkins>& t);

  // The first skin with that id in SkinsOrder, then PaidSkins; null when there is none.
  const Data::Items::ItemSkin* GetSkinById(int id) const;
};

}  // namespace Corvans::Configs
