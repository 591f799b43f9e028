/*
 * Caches rendered glyphs in square alpha pages. Get looks a glyph up by font, codepoint and size;
 * on a miss it rasterizes it, asks Place for a spot and copies the pixels in. Place fills rows
 * from left to right, then further rows, then further pages. When the pages run out, Reset empties
 * them all, and glyphs handed out earlier no longer match the pixels.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/Texture.h"

namespace Engine::UI {

namespace {
constexpr int kPadding = 1;  // empty pixels around each glyph, so filtering never bleeds

// The codepoint takes the low 24 bits, the size starts at bit 24 and the font id at bit 40, so the
// parts do not overlap for clamped sizes.
uint64_t Key(const Font& font, uint32_t codepoint, int pixelSize) {
  return static_cast<uint64_t>(font.Id()) << 40 | static_cast<uint64_t>(pixelSize) << 24 |
         (codepoint & 0xffffff);
}
}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages) : pageSize_(pageSize), maxPages_(std::max(1, maxPages)) {}
GlyphAtlas::~GlyphAtlas() = default;

const AtlasGlyph& GlyphAtlas::Get(Font& font, uint32_t codepoint, int pixelSize) {
  // Clamped before the key is made, so sizes beyond a limit share the entry of that limit.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  uint64_t key = Key(font, codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  AtlasGlyph g;
  Font::Bitmap b;
  // A glyph without pixels, such as a space, skips this block but is still stored, so it is not
  // rasterized again.
  if (font.Rasterize(codepoint, pixelSize, b) && b.width > 0 && b.height > 0) {
    int x = 0, y = 0;
    if (!Place(b.width, b.height, x, y)) {
      Reset();
      Place(b.width, b.height, x, y);
    }
    Texture& page = *pages_[used_ - 1];
    std::vector<uint8_t>& px = page.MutablePixels();
    // Copied row by row because the bitmap's pitch differs from the page's width.
    for (int row = 0; row < b.height; ++row)
      std::copy_n(b.pixels + static_cast<ptrdiff_t>(row) * b.pitch, b.width,
                  px.begin() + static_cast<ptrdiff_t>(y + row) * pageSize_ + x);
    page.Touch();
    float inv = 1.0f / static_cast<float>(pageSize_);
    g.page = &page;
    g.uv = {x * inv, y * inv, b.width * inv, b.height * inv};
    g.left = static_cast<float>(b.left);
    g.top = static_cast<float>(b.top);
    g.width = static_cast<float>(b.width);
    g.height = static_cast<float>(b.height);
  }
  return glyphs_.emplace(key, g).first->second;
}

// Each glyph takes a cell with padding on both sides. On a 64-pixel page, glyphs 20 wide take 22:
// cells start at 0 and 22, and the third would end at 66, so it opens a new row.
bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w + 2 * kPadding > pageSize_ || h + 2 * kPadding > pageSize_) return false;
  if (used_ == 0) NextPage();
  if (penX_ + w + 2 * kPadding > pageSize_) {  // next row
    penX_ = 0;
    penY_ += rowHeight_;
    rowHeight_ = 0;
  }
  if (penY_ + h + 2 * kPadding > pageSize_) {  // next page
    if (static_cast<int>(used_) >= maxPages_) return false;
    NextPage();
  }
  x = penX_ + kPadding;
  y = penY_ + kPadding;
  penX_ += w + 2 * kPadding;
  rowHeight_ = std::max(rowHeight_, h + 2 * kPadding);
  return true;
}

void GlyphAtlas::NextPage() {
  // After a Reset the existing pages are used again before a new one is allocated.
  if (used_ == pages_.size())
    pages_.push_back(std::make_unique<Texture>(pageSize_, pageSize_, PixelFormat::Alpha8));
  ++used_;
  penX_ = penY_ = rowHeight_ = 0;
}

void GlyphAtlas::Reset() {
  // Pages are kept (their ids and addresses stay valid for draw lists already built); they
  // are cleared and filled again from the first.
  glyphs_.clear();
  for (size_t i = 0; i < used_; ++i) {
    std::fill(pages_[i]->MutablePixels().begin(), pages_[i]->MutablePixels().end(), 0);
    pages_[i]->Touch();
  }
  used_ = 0;
  penX_ = penY_ = rowHeight_ = 0;
  // Changes each time the cached glyphs are dropped.
  ++generation_;
}

}  // namespace Engine::UI
