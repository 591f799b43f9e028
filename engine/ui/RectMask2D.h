#pragma once
// Clips everything below its object to its rectangle, for drawing and for the pointer alike.
// Nested masks clip to the intersection.
#include "engine/ui/UIBehaviour.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Engine::UI {

class RectMask2D final : public UIBehaviour {
 public:
  static void Describe(TypeBuilder<RectMask2D>& t);
};

}  // namespace Engine::UI
