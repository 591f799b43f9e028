/*
 * Collects a frame's triangles in shared vertex and index buffers, cut into commands that each own
 * a run of indices. Clear comes first, then for each element a Begin, its vertices and triangles,
 * and End. The clip and the texture region are state held between calls: Begin copies the clip
 * into the command, while the region is applied to each vertex as it is added. Triangles count
 * towards the last command, so one must be open before they are added.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Texture.h"

namespace Engine::UI {

namespace {
// Clamping first keeps a value outside 0..1 from spilling into the neighbouring channel. Adding
// 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
uint32_t Byte(float v) {
  return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

uint32_t PackColor(const Color& c) {
  return Byte(c.r) | Byte(c.g) << 8 | Byte(c.b) << 16 | Byte(c.a) << 24;
}

Color UnpackColor(uint32_t p) {
  return Color::FromBytes(p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff, (p >> 24) & 0xff);
}

int DrawList::CountFor(const Object& source) const {
  int n = 0;
  for (const DrawCommand& c : commands_)
    n += c.source == source.Handle() ? 1 : 0;
  return n;
}

const DrawCommand* DrawList::FirstFor(const Object& source) const {
  for (const DrawCommand& c : commands_)
    if (c.source == source.Handle()) return &c;
  return nullptr;
}

// Half the absolute cross product of two edges is a triangle's area, so the winding does not
// matter. Overlapping triangles count twice. A 10 by 4 quad gives 20 + 20 = 40.
float DrawList::CoveredArea(const DrawCommand& c) const {
  double area = 0;
  uint32_t end = c.firstIndex + c.indexCount;
  for (uint32_t i = c.firstIndex; i + 3 <= end; i += 3) {
    const Vector2& a = vertices_[indices_[i]].position;
    const Vector2& b = vertices_[indices_[i + 1]].position;
    const Vector2& d = vertices_[indices_[i + 2]].position;
    area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5;
  }
  return static_cast<float>(area);
}

void DrawList::Clear(int screenWidth, int screenHeight, long long frame) {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  textures_.clear();
  screenWidth_ = screenWidth;
  screenHeight_ = screenHeight;
  frame_ = frame;
  hasClip_ = false;
}

DrawCommand& DrawList::Begin(DrawKind kind, const AtlasRegion& region, const Rect& rect, const Color& color,
                             ObjectHandle source) {
  DrawCommand& c = Begin(kind, region.texture, rect, color, source);
  // Must come after the inner Begin, which resets the map to the whole texture.
  uvMap_ = region.uv;
  return c;
}

DrawCommand& DrawList::Begin(DrawKind kind, const Texture* texture, const Rect& rect, const Color& color,
                             ObjectHandle source) {
  uvMap_ = {0, 0, 1, 1};
  // The returned reference points into this vector, so it must not be used after another Begin,
  // which may move the commands.
  DrawCommand& c = commands_.emplace_back();
  c.kind = kind;
  c.textureId = texture ? texture->Id() : 0;
  c.rect = rect;
  c.color = color;
  c.clipped = hasClip_;
  c.clip = hasClip_ ? clip_ : Rect(0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  c.source = source;
  if (texture && std::find(textures_.begin(), textures_.end(), texture) == textures_.end())
    textures_.push_back(texture);
  return c;
}

// In a region starting at 0.25 and 0.5 wide, a u of 0.5 becomes 0.25 + 0.5 * 0.5 = 0.5.
uint32_t DrawList::AddVertex(const Vector2& position, const Vector2& uv, uint32_t color) {
  vertices_.push_back({position, {uvMap_.x + uv.x * uvMap_.width, uvMap_.y + uv.y * uvMap_.height}, color});
  return static_cast<uint32_t>(vertices_.size() - 1);
}

void DrawList::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  commands_.back().indexCount += 3;
}

void DrawList::AddQuad(const Rect& p, const Rect& local, uint32_t color) {
  // uv.y is the top row (v grows downwards), position y grows upwards.
  const Rect uv{uvMap_.x + local.x * uvMap_.width, uvMap_.y + local.y * uvMap_.height,
                local.width * uvMap_.width, local.height * uvMap_.height};
  // Glyph runs make this the hottest call of a frame: grow once, then write in place.
  const size_t v = vertices_.size(), i = indices_.size();
  // Both resizes come before the pointers are taken, since growing may move the buffers.
  vertices_.resize(v + 4);
  indices_.resize(i + 6);
  DrawVertex* out = vertices_.data() + v;
  out[0] = {{p.x, p.y}, {uv.x, uv.YMax()}, color};
  out[1] = {{p.XMax(), p.y}, {uv.XMax(), uv.YMax()}, color};
  out[2] = {{p.XMax(), p.YMax()}, {uv.XMax(), uv.y}, color};
  out[3] = {{p.x, p.YMax()}, {uv.x, uv.y}, color};
  const uint32_t a = static_cast<uint32_t>(v);
  uint32_t* idx = indices_.data() + i;
  // Two triangles share the diagonal from bottom left to top right: with a = 8 they are 8, 9, 10
  // and 8, 10, 11.
  idx[0] = a, idx[1] = a + 1, idx[2] = a + 2, idx[3] = a, idx[4] = a + 2, idx[5] = a + 3;
  commands_.back().indexCount += 6;
}

void DrawList::End() {
  if (commands_.empty() || commands_.back().indexCount > 0) return;
  // Nothing was drawn (a fill of 0, an empty text): no draw call for it.
  commands_.pop_back();
}

}  // namespace Engine::UI
