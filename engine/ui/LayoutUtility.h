#pragma once
// The sizes layout groups and size fitters work with, per axis:
//   minimum   — a LayoutElement's, else the object's layout group's, else 0;
//   preferred — a LayoutElement's, else the largest of its layout group's and graphic's (a
//               text's measured size, an image's sprite size), never below the minimum;
//   flexible  — a LayoutElement's share of spare space, else 0.
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace LayoutUtility {
float MinSize(RectTransform& rt, Axis axis);
// `width` is the width the object will get, for the height of wrapped text (< 0: its own).
float PreferredSize(RectTransform& rt, Axis axis, float width = -1);
float FlexibleSize(RectTransform& rt, Axis axis);
// Left out of its parent's layout (inactive, or a LayoutElement says so).
bool Ignored(RectTransform& rt);
}  // namespace LayoutUtility

}  // namespace Engine::UI
