/*
 * Declares the data records behind an item: a shared base with name, icon, priority and opening
 * level, an ability and a weapon built on it, and the bullet pack a weapon points to. A record is
 * plain public data with defaults, and the static Describe of its class lists the fields for the
 * type builder.
 */
#pragma once
// What improvements can grant: abilities (active buttons or passive bonuses) and weapons.
#include <string>
#include <vector>

#include "core/types/AbilityType.h"
#include "engine/data/Asset.h"

namespace Engine {
class AnimatorController;
class Template;
template <class T>
class TypeBuilder;
namespace UI {
class Sprite;
}
}  // namespace Engine

namespace Corvans::Data::Items {

class ItemBase : public Engine::Asset {
 public:
  std::string Name;
  Engine::AssetRef<Engine::UI::Sprite> Icon;
  int AvailableFromLevel = 0;
  int Priority = 0;

  static void Describe(Engine::TypeBuilder<ItemBase>& t);
  // The bound is inclusive: with AvailableFromLevel 3, a lastOpenedLevel of 2 gives false and 3
  // gives true. The default 0 holds nothing back from level 0 on.
  bool IsAvailable(int lastOpenedLevel) const { return lastOpenedLevel >= AvailableFromLevel; }
};

class ItemAbility : public ItemBase {
 public:
  bool IsActive = false;
  bool ForRewardedVideo = false;
  float ChanceWeight = 0;
  Configs::AbilityType AbilityType = Configs::AbilityType::ATACK;
  std::vector<float> ImpactValue;
  Engine::AssetRef<Engine::UI::Sprite> InfinitySprite;

  static void Describe(Engine::TypeBuilder<ItemAbility>& t);
};

// The bullet templates of a weapon, one per shooter rank.
class ConfigBulletPack : public Engine::Asset {
 public:
  std::vector<Engine::AssetRef<Engine::Template>> LeveledBullets;

  static void Describe(Engine::TypeBuilder<ConfigBulletPack>& t);
};

class ItemWeapon : public ItemBase {
 public:
  Engine::AssetRef<Engine::Template> TemplateGO;
  Engine::AssetRef<Engine::Template> WeaponPositions;
  Engine::AssetRef<Engine::AnimatorController> AnimatorController;
  Engine::AssetRef<Engine::UI::Sprite> ImpactSprite;
  Engine::AssetRef<ConfigBulletPack> BulletPack;
  float BulletSpeed = 40;
  float Attack = 0;
  float Speed = 0;
  float Range = 0;

  static void Describe(Engine::TypeBuilder<ItemWeapon>& t);
};

}  // namespace Corvans::Data::Items
