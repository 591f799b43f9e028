#pragma once
// Overrides what layout groups and size fitters read from an object: its minimum, preferred
// and flexible sizes (negative: not set, the object's graphics and groups decide), or leaves
// it out of its parent's layout altogether.
#include "engine/ui/UIBehaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class LayoutElement final : public UIBehaviour {
 public:
  bool IgnoreLayout = false;
  float MinWidth = -1;
  float MinHeight = -1;
  float PreferredWidth = -1;
  float PreferredHeight = -1;
  float FlexibleWidth = -1;
  float FlexibleHeight = -1;

  static void Describe(TypeBuilder<LayoutElement>& t);
};

}  // namespace Engine::UI
