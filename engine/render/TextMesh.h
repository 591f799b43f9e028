#pragma once
// A text in the world (3D text): money pop-ups, level numbers on the map. Laid out and
// rendered with the interface toolkit's fonts, rich-text tags and glyph atlas, on one line
// per line break (no wrapping). FontSize is the em height in world units (times the object's
// scale); Anchor is the point of the text block that sits at the object's position, and
// aligns the lines. Like a sprite, it faces the camera when Billboard is set, else it lies in
// the object's x-y plane; it draws with the sprites, by SortingOrder then back to front.
// Without an interface system (no fonts) nothing is drawn.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextTypes.h"

namespace Engine {

namespace UI {
class Texture;
}

// One glyph quad: `local` in world units from the anchor, x right and y up; `uv` in its
// atlas page (v down); `color` packed as the draw lists pack it.
struct TextMeshGlyph {
  UI::Rect local;
  UI::Rect uv;
  const UI::Texture* page = nullptr;
  uint32_t color = 0;
};

class TextMesh final : public Renderer {
 public:
  float FontSize = 1;
  UI::FontStyle FontStyle = UI::FontStyle::Normal;
  UI::TextAnchor Anchor = UI::TextAnchor::MiddleCenter;
  bool RichText = true;
  float LineSpacing = 1;
  Engine::Color Color = Engine::Color::White();
  bool Billboard = true;
  int32_t SortingOrder = 0;

  static void Describe(TypeBuilder<TextMesh>& t);

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);

  // The glyph quads with glyph bitmaps of `pixelsPerEm` pixels for FontSize (the renderer
  // picks it from the camera, so letters stay sharp). Rebuilt only when the text, its style,
  // its colour, the pixel size or the atlas changed.
  std::span<const TextMeshGlyph> Glyphs(int pixelsPerEm);
  // The laid-out block in world units (before the object's scale): width and height.
  float Width();
  float Height();

 private:
  struct Key {
    uint64_t version = 0;
    UI::TextSettings settings;
    Engine::Color color;
    int pixels = 0;
    uint32_t atlas = 0;
    bool operator==(const Key&) const = default;
  };
  UI::TextSettings Settings() const;
  bool Layout();
  void BuildGlyphs(int pixelsPerEm);

  std::string text_;
  uint64_t version_ = 1;
  UI::TextLayout layout_;
  uint64_t laidOut_ = 0;  // version_ of the layout
  UI::TextSettings laidSettings_;
  std::vector<TextMeshGlyph> glyphs_;
  Key built_;
};

}  // namespace Engine
