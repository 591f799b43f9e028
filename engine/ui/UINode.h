#pragma once
// The interface components one scene object carries, looked up once and reused while the set
// of enabled interface components stays the same (see UIBehaviour).
#include <cstdint>

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class RectTransform;

struct UINode {
  uint64_t version = 0;
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  ContentSizeFitter* fitter = nullptr;
  CanvasGroup* group = nullptr;
  RectMask2D* mask = nullptr;
  LayoutElement* layoutElement = nullptr;
  Canvas* canvas = nullptr;
};

// Fills `node` from the enabled components of `object` (the first of each kind).
void ScanNode(const SceneObject& object, UINode& node);
// The node of a rect transform's object, cached on it.
const UINode& NodeOf(RectTransform& rt);

}  // namespace Engine::UI
