#pragma once
// A text in an interface rectangle, drawn with DejaVu Sans (see FontLibrary), with alignment,
// word wrapping, line breaks ("\n" and <br>) and rich-text tags (see RichText.h). The content
// is set through SetText (authored as "Text"); the style fields are plain fields. Layout runs
// only when the content, the style or the rectangle changed.
//
// Colour tags replace the text's colour but keep its alpha factor, so fading the text fades
// coloured words too.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextTypes.h"

namespace Engine::UI {

class Texture;

class Text final : public Graphic {
 public:
  float FontSize = 32;  // canvas units
  Engine::UI::FontStyle FontStyle = Engine::UI::FontStyle::Normal;
  TextAnchor Alignment = TextAnchor::UpperLeft;
  bool RichText = true;
  bool WordWrap = true;
  float LineSpacing = 1;

  static void Describe(TypeBuilder<Text>& t);

  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);

  void Emit(GraphicContext& ctx) override;
  float PreferredSize(Axis axis, float width) override;
  float PreferredWidth() { return PreferredSize(Axis::Horizontal, -1); }
  float PreferredHeight() { return PreferredSize(Axis::Vertical, -1); }

  // The link under a screen point (pixels from the bottom left), -1 when none; uses the
  // rectangle of the last layout.
  int FindLink(const Vector2& screenPoint);
  const std::string& LinkId(int index);
  // The layout for the current rectangle (lines, glyphs, links), for tools and tests.
  const TextLayout& Layout();

 private:
  struct LayoutKey {
    uint64_t version = 0;
    TextSettings settings;
    float width = -1, height = -1;
    bool operator==(const LayoutKey&) const = default;
  };
  struct GlyphQuad {
    Rect local;  // relative to the text's pivot, canvas units
    Rect uv;
    const Texture* page;
    uint32_t glyph;
  };

  TextSettings Settings() const;
  TextLayout& LayoutFor(float width, float height);
  void BuildQuads(GraphicContext& ctx);

  std::string text_;
  uint64_t version_ = 1;
  TextLayout layout_;
  LayoutKey layoutKey_;
  uint64_t layoutSerial_ = 0;  // grows with every layout
  Rect layoutRect_;
  // Glyph quads for the layout at one glyph resolution and atlas generation.
  std::vector<GlyphQuad> quads_;
  std::vector<uint32_t> quadColors_;  // packed, for quadColorsFor_
  Engine::Color quadColorsFor_[2] = {Engine::Color::Clear(), Engine::Color::Clear()};  // base, tint
  uint64_t quadColorsSerial_ = 0;  // quadsBuilds_ they were packed for
  uint64_t quadsBuilds_ = 0;
  uint64_t quadsSerial_ = 0;
  float quadsScale_ = 0;
  uint32_t quadsAtlas_ = 0;
  // Measurements for layout groups and size fitters.
  TextLayout scratch_;
  LayoutKey widthKey_, heightKey_;
  float measuredWidth_ = 0, measuredHeight_ = 0;
};

}  // namespace Engine::UI
