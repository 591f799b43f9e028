/*
 * Packs glyphs and small pictures into shared pages and remembers where each one went. A request
 * first looks in its map; on a miss it asks Allocate for room, copies the pixels in, marks the
 * written rows and stores the place. Room is handed out by a pen that moves along rows, down the
 * page and on to the next page, without going back. When the last permitted page is full, Reset
 * empties everything and packing starts again, so a request can invalidate places given out
 * earlier.
 */
#include "engine/ui/Atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/Font.h"
#include "engine/ui/Texture.h"

namespace Engine::UI {

namespace {
constexpr int kGlyphGutter = 1;    // empty pixels around a glyph
constexpr int kPictureGutter = 1;  // a picture's edge, repeated
constexpr int kWhiteSide = 4;

// Font id from bit 40, pixel size in bits 24 to 39, codepoint in the low 24. Font 1, size 32,
// codepoint 0x41 gives 0x10020000041. Sizes are clamped before they get here, so they cannot run
// into the font id.
uint64_t Key(const Font& font, uint32_t codepoint, int pixelSize) {
  return static_cast<uint64_t>(font.Id()) << 40 | static_cast<uint64_t>(pixelSize) << 24 |
         (codepoint & 0xffffff);
}
}  // namespace

Atlas::Atlas(int pageSize, int maxPages)
    : pageSize_(pageSize),
      maxPages_(std::max(1, maxPages)),
      white_(std::make_unique<Texture>(kWhiteSide, kWhiteSide, PixelFormat::Rgba8)) {
  std::fill(white_->MutablePixels().begin(), white_->MutablePixels().end(), uint8_t{255});
  white_->Touch();
}
Atlas::~Atlas() = default;

const AtlasGlyph& Atlas::Get(Font& font, uint32_t codepoint, int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  uint64_t key = Key(font, codepoint, pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  // Stays blank, with a null page, if the font gives no bitmap or there is no room. The blank is
  // stored too, so the glyph is not rasterized again before the next reset.
  AtlasGlyph g;
  Font::Bitmap b;
  Texture* page = nullptr;
  int x = 0, y = 0;
  if (font.Rasterize(codepoint, pixelSize, b) && b.width > 0 && b.height > 0 &&
      Allocate(b.width, b.height, kGlyphGutter, page, x, y)) {
    std::vector<uint8_t>& px = page->MutablePixels();
    for (int row = 0; row < b.height; ++row) {
      // Source rows are `pitch` bytes apart, which may differ from the width.
      const uint8_t* in = b.pixels + static_cast<ptrdiff_t>(row) * b.pitch;
      // Four bytes per page pixel: on a 1024 page, x = 1, y = 1, row 0 starts at byte (1024 + 1) *
      // 4 = 4100. The gutter around the glyph is not written and relies on the page being clear.
      uint8_t* out = px.data() + (static_cast<size_t>(y + row) * pageSize_ + x) * 4;
      for (int col = 0; col < b.width; ++col, out += 4) {
        out[0] = out[1] = out[2] = 255;
        out[3] = in[col];
      }
    }
    page->TouchRows(y, b.height);
    const float inv = 1.0f / static_cast<float>(pageSize_);
    g.page = page;
    g.uv = {x * inv, y * inv, b.width * inv, b.height * inv};
    g.left = static_cast<float>(b.left);
    g.top = static_cast<float>(b.top);
    g.width = static_cast<float>(b.width);
    g.height = static_cast<float>(b.height);
  }
  return glyphs_.emplace(key, g).first->second;
}

// A changed version is packed into a new spot; the old one stays occupied until a reset. A picture
// that is too large or finds no room is remembered with its own texture.
AtlasRegion Atlas::Place(const Texture& picture) {
  auto it = pictures_.find(picture.Id());
  if (it != pictures_.end() && it->second.version == picture.Version()) return it->second.region;
  const int w = picture.Width(), h = picture.Height();
  Picture placed{picture.Version(), {&picture, {0, 0, 1, 1}}};
  Texture* page = nullptr;
  int x = 0, y = 0;
  const uint32_t generation = generation_;
  if (w <= kMaxPictureSide && h <= kMaxPictureSide && Allocate(w, h, kPictureGutter, page, x, y)) {
    CopyPicture(picture, *page, x, y);
    const float inv = 1.0f / static_cast<float>(pageSize_);
    placed.region = {page, {x * inv, y * inv, w * inv, h * inv}};
  }
  // A reset while placing dropped every other entry, this one's old place included.
  if (generation != generation_) it = pictures_.end();
  if (it != pictures_.end())
    it->second = placed;
  else
    pictures_.emplace(picture.Id(), placed);
  return placed.region;
}

AtlasRegion Atlas::White() {
  AtlasRegion r = Place(*white_);
  // The middle of the block: filtering there sees only white, however the quad is scaled.
  const float inset = r.uv.width / kWhiteSide;
  // Cuts one texel from each side of the 4 x 4 block, leaving the middle 2 x 2.
  r.uv = {r.uv.x + inset, r.uv.y + inset, r.uv.width - 2 * inset, r.uv.height - 2 * inset};
  return r;
}

// The picture's pixels at (x, y) of the page, its outermost rows and columns repeated once more
// around it; alpha-only pictures become white.
void Atlas::CopyPicture(const Texture& picture, Texture& page, int x, int y) {
  const int w = picture.Width(), h = picture.Height();
  const bool alpha = picture.BytesPerPixel() == 1;
  const std::vector<uint8_t>& in = picture.Pixels();
  std::vector<uint8_t>& out = page.MutablePixels();
  for (int row = -kPictureGutter; row < h + kPictureGutter; ++row) {
    // Clamping repeats the edge: with h = 16, row -1 reads source row 0 and row 16 reads row 15.
    const int sy = std::clamp(row, 0, h - 1);
    for (int col = -kPictureGutter; col < w + kPictureGutter; ++col) {
      const int sx = std::clamp(col, 0, w - 1);
      // x and y must be at least the gutter, or the first row or column would fall outside the
      // page.
      uint8_t* o = out.data() + (static_cast<size_t>(y + row) * pageSize_ + static_cast<size_t>(x + col)) * 4;
      const size_t i = static_cast<size_t>(sy) * w + sx;
      if (alpha) {
        o[0] = o[1] = o[2] = 255;
        o[3] = in[i];
      } else {
        std::memcpy(o, &in[i * 4], 4);
      }
    }
  }
  page.TouchRows(y - kPictureGutter, h + 2 * kPictureGutter);
}

// Tries once more after emptying the atlas; a second failure means the block cannot fit even an
// empty page.
bool Atlas::Allocate(int w, int h, int gutter, Texture*& page, int& x, int& y) {
  if (!Place(w, h, gutter, x, y)) {
    Reset();
    if (!Place(w, h, gutter, x, y)) return false;
  }
  // Place packs only into the newest page in use, so that is where the block went.
  page = pages_[used_ - 1].get();
  return true;
}

bool Atlas::Place(int w, int h, int gutter, int& x, int& y) {
  const int bw = w + 2 * gutter, bh = h + 2 * gutter;
  if (bw > pageSize_ || bh > pageSize_) return false;
  if (used_ == 0) NextPage();
  // The row test comes first because a new row moves penY_, which the page test then uses. A
  // 20-wide glyph takes 22 with its gutters, so at penX_ 1010 of 1024 it wraps.
  if (penX_ + bw > pageSize_) {  // next row
    penX_ = 0;
    penY_ += rowHeight_;
    rowHeight_ = 0;
  }
  if (penY_ + bh > pageSize_) {  // next page
    if (static_cast<int>(used_) >= maxPages_) return false;
    NextPage();
  }
  x = penX_ + gutter;
  y = penY_ + gutter;
  penX_ += bw;
  // The tallest block sets how far down the next row starts.
  rowHeight_ = std::max(rowHeight_, bh);
  return true;
}

void Atlas::NextPage() {
  // After a reset, kept pages are used again before new ones are made.
  if (used_ == pages_.size())
    pages_.push_back(std::make_unique<Texture>(pageSize_, pageSize_, PixelFormat::Rgba8));
  ++used_;
  penX_ = penY_ = rowHeight_ = 0;
}

void Atlas::Reset() {
  // Pages are kept (their ids and addresses stay valid for draw lists already built); they
  // are cleared and filled again from the first.
  glyphs_.clear();
  pictures_.clear();
  // Pages past used_ have not been written since they were made or last cleared.
  for (size_t i = 0; i < used_; ++i) {
    std::fill(pages_[i]->MutablePixels().begin(), pages_[i]->MutablePixels().end(), 0);
    pages_[i]->Touch();
  }
  used_ = 0;
  penX_ = penY_ = rowHeight_ = 0;
  ++generation_;
}

}  // namespace Engine::UI
