/*
 * Fills one boss slot and keeps the beaten mark in the scene: SetBeaten() switches the Background
 * object and Beaten() reads that switch back, so there is no separate flag to keep in step.
 */
#include "ui/dialogs/UIBossItem.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

void UIBossItem::Describe(Engine::TypeBuilder<UIBossItem>& t) {
  t.Field("Icon", &UIBossItem::Icon).Field("Title", &UIBossItem::Title).Field("Background", &UIBossItem::Background);
}

void UIBossItem::Set(const Engine::AssetRef<Engine::UI::Sprite>& avatar, std::string_view name) {
  if (Engine::UI::Image* icon = Icon.Get()) icon->Sprite = avatar;
  SetText(Title, name);
}

void UIBossItem::SetBeaten(bool beaten) { SetShown(Background, beaten); }
// Without a Background this is false even after SetBeaten(true).
bool UIBossItem::Beaten() const { return IsShown(Background); }

}  // namespace Corvans::UI
