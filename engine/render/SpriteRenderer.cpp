/*
 * Ties each of the sprite's public settings to a field name, after those of Renderer, so the type
 * builder can reach them.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/data/TypeBuilder.h"

namespace Engine {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Base<Renderer>()
      .Field("Sprite", &SpriteRenderer::Sprite)
      .Field("Color", &SpriteRenderer::Color)
      .Field("Size", &SpriteRenderer::Size)
      .Field("Pivot", &SpriteRenderer::Pivot)
      .Field("Billboard", &SpriteRenderer::Billboard)
      .Field("SortingOrder", &SpriteRenderer::SortingOrder);
}

}  // namespace Engine
