#pragma once
// The interface's texture atlas: the glyphs of every font and pixel size in use and the small
// pictures drawn (sprites of images and of the world's bars, the particle dot), packed row by
// row into RGBA pages, so that the interface and the world's bars, texts and particles all
// sample one texture and draw in few calls. Glyphs are white with their coverage as alpha (a
// text's colour tints them); pictures keep their colours, their edge pixels repeated around
// them so that filtering never takes in a neighbour. Pictures larger than kMaxPictureSide on
// a side keep their own texture.
//
// Everything is placed once, on first use; a page records the rows each placement wrote, so
// the GPU renderer uploads only those. When the pages fill up (many sizes after resolution
// changes), everything is dropped and placed again on demand: the generation moves on, which
// tells texts that their cached glyph places are stale. Returned places are values to copy: a
// reset invalidates references into the atlas.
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

// Where a picture is drawn from: an atlas page and its rectangle there (v down), or the
// picture's own texture and the whole of it.
struct AtlasRegion {
  const Texture* texture = nullptr;
  Rect uv{0, 0, 1, 1};
};

class Atlas {
 public:
  explicit Atlas(int pageSize = 1024, int maxPages = 4);
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 256;
  static constexpr int kMaxPictureSide = 256;

  const AtlasGlyph& Get(Font& font, uint32_t codepoint, int pixelSize);
  // The picture's place, packed on first use (and again when its version moved).
  AtlasRegion Place(const Texture& picture);
  // A plain white place, for what is drawn without a picture (plain images, bars), so that it
  // needs no texture of its own either.
  AtlasRegion White();

  uint32_t Generation() const { return generation_; }
  size_t PageCount() const { return used_; }
  const Texture& Page(size_t i) const { return *pages_[i]; }
  size_t GlyphCount() const { return glyphs_.size(); }
  size_t PictureCount() const { return pictures_.size(); }

 private:
  struct Picture {
    uint32_t version = 0;
    AtlasRegion region;
  };
  // Room for a w x h bitmap with `gutter` pixels around it: its top-left corner in `page`.
  bool Allocate(int w, int h, int gutter, Texture*& page, int& x, int& y);
  bool Place(int w, int h, int gutter, int& x, int& y);
  void NextPage();
  void Reset();
  void CopyPicture(const Texture& picture, Texture& page, int x, int y);

  int pageSize_, maxPages_;
  std::unique_ptr<Texture> white_;
  std::vector<std::unique_ptr<Texture>> pages_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  std::unordered_map<uint32_t, Picture> pictures_;  // by texture id
  size_t used_ = 0;                                 // pages in use; later ones are kept, empty, after a reset
  int penX_ = 0, penY_ = 0, rowHeight_ = 0;
  uint32_t generation_ = 1;
};

}  // namespace Engine::UI
