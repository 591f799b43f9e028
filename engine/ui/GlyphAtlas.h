#pragma once
// Glyph bitmaps of every font and pixel size in use, packed into alpha textures ("pages")
// row by row. Glyphs are rendered once, on first use. When the pages fill up (many sizes
// after resolution changes), everything is dropped and re-rendered on demand: the atlas's
// generation moves on, which tells texts that their cached glyph places are stale.
// Returned glyphs are values to copy: a reset invalidates references into the atlas.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/ui/Rect.h"

namespace Engine::UI {

class Font;
class Texture;

struct AtlasGlyph {
  const Texture* page = nullptr;  // null: nothing to draw (a space)
  Rect uv;                        // in the page, v down
  // Placement in pixels relative to the pen on the baseline, y up: left edge, top edge.
  float left = 0, top = 0;
  float width = 0, height = 0;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int pageSize = 1024, int maxPages = 4);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 256;

  const AtlasGlyph& Get(Font& font, uint32_t codepoint, int pixelSize);
  uint32_t Generation() const { return generation_; }
  size_t PageCount() const { return used_; }
  const Texture& Page(size_t i) const { return *pages_[i]; }
  size_t GlyphCount() const { return glyphs_.size(); }

 private:
  bool Place(int w, int h, int& x, int& y);
  void NextPage();
  void Reset();

  int pageSize_, maxPages_;
  std::vector<std::unique_ptr<Texture>> pages_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  size_t used_ = 0;  // pages in use; later ones are kept, empty, after a reset
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  uint32_t generation_ = 1;
};

}  // namespace Engine::UI
