/*
 * Binds the references of three holder components to field names for the type builder. The holders
 * carry no logic: other code works with the public members directly.
 */
#include "ui/common/UIItems.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Corvans::UI {

void UIButtonSimple::Describe(Engine::TypeBuilder<UIButtonSimple>& t) {
  t.Field("Text", &UIButtonSimple::Text);
}

void UICommonItem::Describe(Engine::TypeBuilder<UICommonItem>& t) {
  t.Field("Icon", &UICommonItem::Icon).Field("Text", &UICommonItem::Text);
}

void UIItemSimple::Describe(Engine::TypeBuilder<UIItemSimple>& t) {
  t.Field("Background", &UIItemSimple::Background)
      .Field("Icon", &UIItemSimple::Icon)
      .Field("TextTitle", &UIItemSimple::TextTitle);
}

}  // namespace Corvans::UI
