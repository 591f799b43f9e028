#pragma once
// Triangles of an image in the frame's draw list: nine-slicing and the fills. `local` is the
// image rectangle relative to its pivot (canvas units); the context maps it to the screen.
// The sprite covers texture coordinates 0..1 (v down).
#include <cstdint>

#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectOffset.h"

namespace Engine::UI {

struct GraphicContext;

void AddSimple(GraphicContext& ctx, const Rect& local, uint32_t color);
// `border` in canvas units, `spriteSize` the sprite's size in canvas units (for texture
// coordinates of the borders). Borders wider than the rectangle shrink proportionally.
void AddSliced(GraphicContext& ctx, const Rect& local, const RectOffset& border, const Vector2& spriteSize,
               uint32_t color);
void AddFilled(GraphicContext& ctx, const Rect& local, ImageFill method, int origin, bool clockwise,
               float amount, uint32_t color);

}  // namespace Engine::UI
