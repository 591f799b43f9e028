#pragma once
// One TrueType face, read with FreeType. Metrics are in em units (multiply by the font size):
// layout is measured from the font's own design units, so it is the same at any screen
// resolution and headless. Glyph bitmaps are rendered at a pixel size for the atlas.
// A font whose file cannot be read still works: every glyph is a box.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::UI {

class Font {
 public:
  // Never null; `Font::IsFallback()` tells when the file could not be read.
  static std::unique_ptr<Font> Open(const std::string& path, uint8_t id);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Path() const { return path_; }
  uint8_t Id() const { return id_; }
  bool IsFallback() const { return face_ == nullptr; }

  float Ascender() const { return ascender_; }    // above the baseline
  float Descender() const { return descender_; }  // below the baseline, negative
  float LineHeight() const { return lineHeight_; }
  float Advance(uint32_t codepoint);
  float Kerning(uint32_t left, uint32_t right);

  // An alpha bitmap of the glyph at `pixelSize`; valid until the next call. `left` and `top`
  // place its top-left corner relative to the pen position on the baseline (y up).
  struct Bitmap {
    int width = 0, height = 0, pitch = 0;
    int left = 0, top = 0;
    const uint8_t* pixels = nullptr;
  };
  bool Rasterize(uint32_t codepoint, int pixelSize, Bitmap& out);

 private:
  struct Face;
  Font(std::string path, uint8_t id);
  uint32_t GlyphIndex(uint32_t codepoint);
  bool RasterizeBox(int pixelSize, Bitmap& out);

  std::string path_;
  uint8_t id_;
  std::unique_ptr<Face> face_;
  float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f;
  float unitsPerEm_ = 1;
  std::vector<float> asciiAdvance_;  // < 0: not looked up yet
  std::unordered_map<uint32_t, float> otherAdvance_;
  std::vector<uint8_t> boxPixels_;
};

}  // namespace Engine::UI
