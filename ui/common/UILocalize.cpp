/*
 * Replaces the text on its own object with the localized form of Term on waking; a later change of
 * Term is not followed, and an object without a text is left alone.
 */
#include "ui/common/UILocalize.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/localization/Localization.h"

namespace Corvans::UI {

void UILocalize::Describe(Engine::TypeBuilder<UILocalize>& t) {
  t.Field("Term", &UILocalize::Term);
}

void UILocalize::Awake() {
  if (Engine::UI::Text* text = Owner().GetComponent<Engine::UI::Text>())
    text->SetText(Platform::Localization::Localize(Term));
}

}  // namespace Corvans::UI
