/*
 * Registers the data fields of abilities, weapons and bullet packs under string names by handing
 * each class's member pointers to the engine's type builder. The ability and weapon classes first
 * take in the ItemBase fields and then add their own, while a bullet pack is a plain asset with
 * one list.
 */
#include "state/items/ItemBase.h"

#include "engine/animation/AnimatorController.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"

namespace Corvans::Data::Items {

void ItemBase::Describe(Engine::TypeBuilder<ItemBase>& t) {
  // Each string is paired with its member by hand, so renaming a member leaves the registered name
  // as it was until the string is changed too.
  t.Field("Name", &ItemBase::Name)
      .Field("Icon", &ItemBase::Icon)
      .Field("AvailableFromLevel", &ItemBase::AvailableFromLevel)
      .Field("Priority", &ItemBase::Priority);
}

void ItemAbility::Describe(Engine::TypeBuilder<ItemAbility>& t) {
  t.Base<ItemBase>()
      .Field("IsActive", &ItemAbility::IsActive)
      .Field("ForRewardedVideo", &ItemAbility::ForRewardedVideo)
      .Field("ChanceWeight", &ItemAbility::ChanceWeight)
      .Field("AbilityType", &ItemAbility::AbilityType)
      .Field("ImpactValue", &ItemAbility::ImpactValue)
      .Field("InfinitySprite", &ItemAbility::InfinitySprite);
}

void ConfigBulletPack::Describe(Engine::TypeBuilder<ConfigBulletPack>& t) {
  t.Field("LeveledBullets", &ConfigBulletPack::LeveledBullets);
}

void ItemWeapon::Describe(Engine::TypeBuilder<ItemWeapon>& t) {
  t.Base<ItemBase>()
      .Field("TemplateGO", &ItemWeapon::TemplateGO)
      .Field("WeaponPositions", &ItemWeapon::WeaponPositions)
      .Field("AnimatorController", &ItemWeapon::AnimatorController)
      .Field("ImpactSprite", &ItemWeapon::ImpactSprite)
      .Field("BulletPack", &ItemWeapon::BulletPack)
      .Field("BulletSpeed", &ItemWeapon::BulletSpeed)
      .Field("Attack", &ItemWeapon::Attack)
      .Field("Speed", &ItemWeapon::Speed)
      .Field("Range", &ItemWeapon::Range);
}

}  // namespace Corvans::Data::Items
