#pragma once
// Draws a sprite's shape into an RGBA bitmap of the sprite's size: signed distances per pixel,
// so edges are smooth at any size.

namespace Engine::UI {

class Sprite;
class Texture;

// `out` is an Rgba8 texture; the shape fills its size (normally the sprite's Width x Height).
void RasterizeSprite(const Sprite& sprite, Texture& out);

}  // namespace Engine::UI
