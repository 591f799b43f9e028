/*
 * Turns a string into glyph quads in two cached stages: a layout, then the quads made from it.
 * Width and Height need only the layout, while Glyphs runs both. SetText marks a new text by
 * raising a version number; the public settings have no setter, so they are compared by value on
 * every call.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
  t.Base<Renderer>()
      .Field("Text", &TextMesh::text_)
      .Field("FontSize", &TextMesh::FontSize)
      .Field("FontStyle", &TextMesh::FontStyle)
      .Field("Anchor", &TextMesh::Anchor)
      .Field("RichText", &TextMesh::RichText)
      .Field("LineSpacing", &TextMesh::LineSpacing)
      .Field("Color", &TextMesh::Color)
      .Field("Billboard", &TextMesh::Billboard)
      .Field("SortingOrder", &TextMesh::SortingOrder);
}

void TextMesh::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  ++version_;
}

UI::TextSettings TextMesh::Settings() const {
  return {FontSize, FontStyle, RichText, false, LineSpacing, Anchor};
}

bool TextMesh::Layout() {
  UI::UISystem* ui = UI::UISystem::Current();
  if (ui == nullptr || FontSize <= 0) return false;
  const UI::TextSettings s = Settings();
  // version_ starts at 1 and laidOut_ at 0, so the first call builds even if SetText never ran.
  if (laidOut_ != version_ || laidSettings_ != s) {
    // A box of no size puts the anchor at the origin: alignment shifts lines by their width.
    layout_.Build(text_, s, 0, 0, ui->Fonts());
    laidOut_ = version_;
    laidSettings_ = s;
  }
  return true;
}

float TextMesh::Width() {
  return Layout() ? layout_.Width() : 0.0f;
}
float TextMesh::Height() {
  return Layout() ? layout_.Height() : 0.0f;
}

std::span<const TextMeshGlyph> TextMesh::Glyphs(int pixelsPerEm) {
  if (!Layout() || text_.empty()) return {};
  UI::Atlas& atlas = UI::UISystem::Current()->Atlas();
  // Colour belongs in the key because it is packed into each quad.
  Key key{version_, laidSettings_, Color, pixelsPerEm, atlas.Generation()};
  if (key != built_) {
    BuildGlyphs(pixelsPerEm);
    if (atlas.Generation() != key.atlas) BuildGlyphs(pixelsPerEm);  // the atlas was reset half way
    key.atlas = atlas.Generation();
    built_ = key;
  }
  return glyphs_;
}

void TextMesh::BuildGlyphs(int pixelsPerEm) {
  UI::UISystem& ui = *UI::UISystem::Current();
  glyphs_.clear();
  const uint32_t plain = UI::PackColor(Color);
  for (const UI::LaidGlyph& g : layout_.Glyphs()) {
    if (g.codepoint == ' ' || g.codepoint == '\t' || g.size <= 0) continue;
    // Glyphs scale by their own size: with FontSize 2 and 64 pixels per em, a glyph of size 1 gets
    // 32 pixels.
    const int pixels = static_cast<int>(std::lround(g.size / FontSize * static_cast<float>(pixelsPerEm)));
    if (pixels <= 0) continue;
    UI::AtlasGlyph a = ui.Atlas().Get(ui.Fonts().Get(g.style), g.codepoint, pixels);
    if (a.page == nullptr) continue;
    // Glyph bitmaps are in pixels of the clamped size; back to world units.
    const float k =
        static_cast<float>(std::clamp(pixels, UI::Atlas::kMinPixelSize, UI::Atlas::kMaxPixelSize)) / g.size;
    // k is pixels per world unit. The layout's baseline grows downwards, so it is negated to make
    // y point up.
    const float x0 = g.x + a.left / k;
    const float top = -g.baseline + a.top / k;
    // A glyph with its own colour still takes the text's alpha, so fading the text fades it too:
    // 0.5 times 0.5 packs 0.25.
    const uint32_t color =
        g.hasColor ? UI::PackColor(Engine::Color(g.color.r, g.color.g, g.color.b, g.color.a * Color.a))
                   : plain;
    glyphs_.push_back({{x0, top - a.height / k, a.width / k, a.height / k}, a.uv, a.page, color});
  }
}

}  // namespace Engine
