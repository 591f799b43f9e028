/*
 * Gathers the enabled interface components of a scene object into one record, so the tree walks
 * need a single lookup per object. ScanNode builds the record afresh, keeping the first component
 * of each kind. NodeOf stores it on the rect transform and rescans when the interface system's
 * structure version has moved.
 */
#include "engine/ui/UINode.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {

namespace {
template <class T>
void Take(UIBehaviour* b, T*& slot) {
  if (slot == nullptr)
    if (auto* t = dynamic_cast<T*>(b)) slot = t;
}
}  // namespace

void ScanNode(const SceneObject& object, UINode& node) {
  node = UINode{};
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    if (!c->IsActiveAndEnabled()) continue;
    auto* b = dynamic_cast<UIBehaviour*>(c);
    if (b == nullptr) continue;
    Take(b, node.rect);
    Take(b, node.graphic);
    Take(b, node.layoutGroup);
    Take(b, node.fitter);
    Take(b, node.group);
    Take(b, node.mask);
    Take(b, node.layoutElement);
    Take(b, node.canvas);
  }
}

const UINode& NodeOf(RectTransform& rt) {
  UINode& n = rt.Node();
  UISystem* ui = UISystem::Current();
  uint64_t v = ui ? ui->StructureVersion() : 0;
  // Without a running system there is no version to compare, so each call rescans.
  if (v == 0 || n.version != v) {
    ScanNode(rt.Owner(), n);
    // Set after the scan, which resets the whole node, version included.
    n.version = v;
  }
  return n;
}

}  // namespace Engine::UI
