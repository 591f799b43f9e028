/*
 * Calls TypeOf for the toolkit's components and its sprite asset and drops the results, since the
 * calls are made for the registration they cause. It has to run before authored data that names
 * these types is read, and a new type meant for such data belongs in this list.
 */
#include "engine/ui/UITypes.h"

#include "engine/data/TypeOf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine::UI {

void RegisterUITypes() {
  TypeOf<RectTransform>();
  TypeOf<Canvas>();
  TypeOf<CanvasScaler>();
  TypeOf<CanvasGroup>();
  TypeOf<RectMask2D>();
  TypeOf<Image>();
  TypeOf<Text>();
  TypeOf<Button>();
  TypeOf<Toggle>();
  TypeOf<LayoutElement>();
  TypeOf<HorizontalLayoutGroup>();
  TypeOf<VerticalLayoutGroup>();
  TypeOf<GridLayoutGroup>();
  TypeOf<ContentSizeFitter>();
  TypeOf<Sprite>();
}

}  // namespace Engine::UI
