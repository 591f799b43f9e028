#pragma once
// What the interface draws in one frame, in drawing order (first = bottom), for the GPU
// renderer and for tests. Positions are screen pixels from the bottom left; every command is
// a range of triangles over the shared vertex and index buffers, with one texture and one
// clip rectangle, so a renderer needs one draw call per command (consecutive commands with
// the same texture and clip can be merged into one: with the interface atlas, nearly all of
// them share its page). Containers are cleared, not freed, between frames.
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Object.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Rect.h"

namespace Engine::UI {

class Texture;

// RGBA, 8 bits each, red in the lowest byte (the byte order of an RGBA8 vertex attribute).
uint32_t PackColor(const Color& c);
Color UnpackColor(uint32_t packed);

struct DrawVertex {
  Vector2 position;
  Vector2 uv;  // see Texture.h for the convention
  uint32_t color;
};

enum class DrawKind { Image, Text };

struct DrawCommand {
  DrawKind kind = DrawKind::Image;
  uint32_t textureId = 0;  // 0: plain white, nothing to sample
  Rect rect;               // the element's rectangle on screen
  Rect clip;               // scissor rectangle in screen pixels; the whole screen when nothing clips
  bool clipped = false;
  Color color;  // the element's final colour (tint and group alpha applied)
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  ObjectHandle source;  // the graphic component that produced it
};

class DrawList {
 public:
  const std::vector<DrawVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<DrawCommand>& Commands() const { return commands_; }
  // Every texture the commands sample, once each, with its current version.
  const std::vector<const Texture*>& Textures() const { return textures_; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  long long Frame() const { return frame_; }

  // The commands produced by one graphic (a text spread over two atlas pages has two).
  int CountFor(const Object& source) const;
  const DrawCommand* FirstFor(const Object& source) const;
  // The area the command's triangles cover, in square pixels (fills cover part of the rect).
  float CoveredArea(const DrawCommand& c) const;

  // Building, used by the interface system.
  void Clear(int screenWidth, int screenHeight, long long frame);
  DrawCommand& Begin(DrawKind kind, const Texture* texture, const Rect& rect, const Color& color,
                     ObjectHandle source);
  // A command drawing a picture from its place: the texture coordinates given to the
  // vertices (0..1 over the picture) are mapped into the region.
  DrawCommand& Begin(DrawKind kind, const AtlasRegion& region, const Rect& rect, const Color& color,
                     ObjectHandle source);
  // Vertices of the open command; returns the index of the first one added.
  uint32_t AddVertex(const Vector2& position, const Vector2& uv, uint32_t color);
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
  void AddQuad(const Rect& position, const Rect& uv, uint32_t color);
  // Drops the open command if it ended up with no triangles.
  void End();

  void SetClip(const Rect* clip) {
    hasClip_ = clip != nullptr;
    if (clip) clip_ = *clip;
  }

 private:
  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<DrawCommand> commands_;
  std::vector<const Texture*> textures_;
  int screenWidth_ = 0, screenHeight_ = 0;
  long long frame_ = -1;
  bool hasClip_ = false;
  Rect clip_;
  Rect uvMap_{0, 0, 1, 1};  // the open command's region
};

}  // namespace Engine::UI
