/*
 * Registers a skin's fields with the type builder under their string names. A skin derives from
 * Asset directly, so no ItemBase fields are taken in; ItemBase.h supplies the full ItemWeapon,
 * which the skin's header only forward-declares.
 */
#include "state/items/ItemSkin.h"

#include "engine/scene/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Sprite.h"
#include "state/items/ItemBase.h"

namespace Corvans::Data::Items {

void ItemSkin::Describe(Engine::TypeBuilder<ItemSkin>& t) {
  t.Field("Id", &ItemSkin::Id)
      .Field("SkinName", &ItemSkin::SkinName)
      .Field("TemplateGO", &ItemSkin::TemplateGO)
      .Field("Weapon", &ItemSkin::Weapon)
      .Field("OpenSteps", &ItemSkin::OpenSteps)
      .Field("iconFront", &ItemSkin::iconFront)
      .Field("iconBack", &ItemSkin::iconBack)
      .Field("Abilities", &ItemSkin::Abilities)
      .Field("PriceType", &ItemSkin::PriceType)
      .Field("Price", &ItemSkin::Price);
}

}  // namespace Corvans::Data::Items
