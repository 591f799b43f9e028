/*
 * Reads one face through FreeType: metrics in design units divided by the em size, and glyph
 * bitmaps at a pixel size. Open always returns a Font but gives it a face only when the file
 * loaded; Advance, Kerning and Rasterize test for the face and otherwise use fixed advances, no
 * kerning and a drawn box. Advances are cached by codepoint, and the face's current pixel size is
 * remembered between Rasterize calls.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>

namespace Engine::UI {

struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int pixelSize = 0;
  // The face belongs to the library, so it is released first. Either may be null when Open stopped
  // partway.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

Font::Font(std::string path, uint8_t id) : path_(std::move(path)), id_(id), asciiAdvance_(128, -1.0f) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Open(const std::string& path, uint8_t id) {
  std::unique_ptr<Font> font(new Font(path, id));
  auto face = std::make_unique<Face>();
  // On an early return the local Face frees what was opened, and the font keeps its default
  // metrics.
  if (FT_Init_FreeType(&face->library) != 0) return font;
  if (FT_New_Face(face->library, path.c_str(), 0, &face->face) != 0 || !FT_IS_SCALABLE(face->face))
    return font;
  FT_Face f = face->face;
  font->unitsPerEm_ = static_cast<float>(f->units_per_EM);
  font->ascender_ = static_cast<float>(f->ascender) / font->unitsPerEm_;
  font->descender_ = static_cast<float>(f->descender) / font->unitsPerEm_;
  font->lineHeight_ = static_cast<float>(f->height) / font->unitsPerEm_;
  font->face_ = std::move(face);
  return font;
}

// Needs a loaded face, so callers check face_ first. FreeType returns 0, the missing glyph, for a
// character the font lacks.
uint32_t Font::GlyphIndex(uint32_t codepoint) {
  return FT_Get_Char_Index(face_->face, codepoint);
}

// Codepoints below 128 use a flat array where -1 means not measured yet; the others use a map. An
// advance of 1024 units in a 2048-unit em gives 0.5.
float Font::Advance(uint32_t codepoint) {
  if (codepoint < asciiAdvance_.size() && asciiAdvance_[codepoint] >= 0) return asciiAdvance_[codepoint];
  if (codepoint >= asciiAdvance_.size()) {
    if (auto it = otherAdvance_.find(codepoint); it != otherAdvance_.end()) return it->second;
  }
  float advance = codepoint == ' ' ? 0.32f : 0.6f;
  if (face_) {
    FT_Fixed units = 0;
    if (FT_Get_Advance(face_->face, GlyphIndex(codepoint), FT_LOAD_NO_SCALE, &units) == 0)
      advance = static_cast<float>(units) / unitsPerEm_;
  }
  if (codepoint < asciiAdvance_.size())
    asciiAdvance_[codepoint] = advance;
  else
    otherAdvance_[codepoint] = advance;
  return advance;
}

float Font::Kerning(uint32_t left, uint32_t right) {
  if (!face_ || !FT_HAS_KERNING(face_->face)) return 0;
  FT_Vector k{0, 0};
  if (FT_Get_Kerning(face_->face, GlyphIndex(left), GlyphIndex(right), FT_KERNING_UNSCALED, &k) != 0)
    return 0;
  return static_cast<float>(k.x) / unitsPerEm_;
}

bool Font::Rasterize(uint32_t codepoint, int pixelSize, Bitmap& out) {
  if (!face_) return RasterizeBox(pixelSize, out);
  FT_Face f = face_->face;
  if (face_->pixelSize != pixelSize) {
    if (FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    // Recorded only after success, so a failed size change is tried again next time.
    face_->pixelSize = pixelSize;
  }
  if (FT_Load_Glyph(f, GlyphIndex(codepoint), FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
  const FT_Bitmap& b = f->glyph->bitmap;
  out.width = static_cast<int>(b.width);
  out.height = static_cast<int>(b.rows);
  out.pitch = b.pitch;
  out.left = f->glyph->bitmap_left;
  out.top = f->glyph->bitmap_top;
  // Borrowed from FreeType's glyph slot, which the next glyph load overwrites.
  out.pixels = b.buffer;
  return true;
}

// At size 32 the box is 16 by 22 with a stroke of 2. The minimums keep a hollow centre at tiny
// sizes: 3 by 3 with a stroke of 1.
bool Font::RasterizeBox(int pixelSize, Bitmap& out) {
  // The outline of a box, as fonts draw characters they lack.
  int w = std::max(3, pixelSize / 2), h = std::max(3, pixelSize * 7 / 10);
  int stroke = std::max(1, pixelSize / 16);
  boxPixels_.assign(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < stroke || y < stroke || x >= w - stroke || y >= h - stroke)
        boxPixels_[static_cast<size_t>(y) * w + x] = 255;
  out.width = w;
  out.height = h;
  out.pitch = w;
  out.left = std::max(1, pixelSize / 20);
  out.top = h;
  out.pixels = boxPixels_.data();
  return true;
}

}  // namespace Engine::UI
