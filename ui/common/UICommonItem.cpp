/*
 * Binds the icon and caption references to their field names; the component has no behaviour of
 * its own.
 */
#include "ui/common/UICommonItem.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Corvans::UI {

void UICommonItem::Describe(Engine::TypeBuilder<UICommonItem>& t) {
  t.Field("Icon", &UICommonItem::Icon).Field("Text", &UICommonItem::Text);
}

}  // namespace Corvans::UI
