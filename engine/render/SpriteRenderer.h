#pragma once
// A sprite in the world: health and rank bars over heads, markers. It draws a rectangle of
// Size world units (times the object's scale), tinted by Color, with the interface toolkit's
// generated sprites (none: a plain rectangle). Pivot is the point of the rectangle that sits
// at the object's position, (0, 0) its bottom left: a bar filled by its x scale pivots at
// its left edge. A billboard faces the camera whatever the object's rotation; otherwise the
// sprite lies in the object's x-y plane, seen from both sides. Sprites draw after the scene's
// meshes, by SortingOrder and then back to front, depth-tested but not writing depth. The
// renderer's material is not used.
#include <cstdint>

#include "engine/data/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

namespace Engine {

class SpriteRenderer final : public Renderer {
 public:
  AssetRef<UI::Sprite> Sprite;
  Engine::Color Color = Engine::Color::White();
  Vector2 Size{1, 1};
  Vector2 Pivot{0.5f, 0.5f};
  bool Billboard = true;
  int32_t SortingOrder = 0;  // higher draws over lower

  static void Describe(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace Engine
