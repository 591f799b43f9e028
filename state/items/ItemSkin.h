#pragma once
// A skin: a commander's own model and weapon and the abilities he brings to every level.
#include <string>
#include <vector>

#include "core/types/AbilityType.h"
#include "engine/data/Asset.h"
#include "state/configs/PriceType.h"

namespace Engine {
class Template;
template <class T>
class TypeBuilder;
namespace UI {
class Sprite;
}
}  // namespace Engine

namespace Corvans::Data::Items {

class ItemWeapon;

class ItemSkin : public Engine::Asset {
 public:
  int Id = 0;
  std::string SkinName;
  Engine::AssetRef<Engine::Template> TemplateGO;
  Engine::AssetRef<ItemWeapon> Weapon;
  int OpenSteps = 0;
  Engine::AssetRef<Engine::UI::Sprite> iconFront;
  Engine::AssetRef<Engine::UI::Sprite> iconBack;
  std::vector<Configs::AbilityType> Abilities;
  Data::PriceType PriceType = Data::PriceType::HARD;
  int Price = 0;

  static void Describe(Engine::TypeBuilder<ItemSkin>& t);
  bool IsDefault() const { return Id == 0; }
};

}  // namespace Corvans::Data::Items
