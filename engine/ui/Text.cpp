/*
 * Turns a string into glyph quads for the draw list in three cached stages: the layout, the quads
 * placed from it, and their packed colours. Each stage compares a key or serial with what it was
 * last made from, so Emit redoes a stage only when its inputs or an earlier stage changed. SetText
 * feeds the first stage by raising version_. PreferredSize measures in a separate scratch layout,
 * while FindLink goes through the drawing layout and its rectangle.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {

void Text::Describe(TypeBuilder<Text>& t) {
  t.Base<Graphic>()
      .Field("Text", &Text::text_)
      .Field("FontSize", &Text::FontSize)
      .Field("FontStyle", &Text::FontStyle)
      .Field("Alignment", &Text::Alignment)
      .Field("RichText", &Text::RichText)
      .Field("WordWrap", &Text::WordWrap)
      .Field("LineSpacing", &Text::LineSpacing);
}

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  ++version_;
}

TextSettings Text::Settings() const {
  return {FontSize, FontStyle, RichText, WordWrap, LineSpacing, Alignment};
}

TextLayout& Text::LayoutFor(float width, float height) {
  LayoutKey key{version_, Settings(), width, height};
  // The default key has version 0 and version_ starts at 1, so the first call never matches. The
  // serial moves along with the key, which is how Emit learns that its quads are out of date.
  if (key != layoutKey_) {
    if (UISystem* ui = UISystem::Current()) layout_.Build(text_, key.settings, width, height, ui->Fonts());
    layoutKey_ = key;
    ++layoutSerial_;
  }
  return layout_;
}

const TextLayout& Text::Layout() {
  RectTransform* rt = RectTransform::Of(Owner());
  Rect r = rt ? rt->GetRect() : Rect{};
  layoutRect_ = r;
  return LayoutFor(r.width, r.height);
}

float Text::PreferredSize(Axis axis, float width) {
  UISystem* ui = UISystem::Current();
  if (ui == nullptr) return 0;
  TextSettings s = Settings();
  // The natural width: with wrapping off, only explicit breaks split the text. The key has zero
  // sizes because the box does not affect this result.
  if (axis == Axis::Horizontal) {
    LayoutKey key{version_, s, 0, 0};
    if (key != widthKey_) {
      s.wordWrap = false;
      scratch_.Build(text_, s, 0, 0, ui->Fonts());
      measuredWidth_ = scratch_.Width();
      widthKey_ = key;
    }
    return measuredWidth_;
  }
  // A negative width stands for the rectangle's current one, as PreferredHeight passes it.
  if (width < 0) {
    RectTransform* rt = RectTransform::Of(Owner());
    width = rt ? rt->GetRect().width : 0;
  }
  LayoutKey key{version_, s, width, 0};
  if (key != heightKey_) {
    scratch_.Build(text_, s, width, 0, ui->Fonts());
    measuredHeight_ = scratch_.Height();
    heightKey_ = key;
  }
  return measuredHeight_;
}

void Text::BuildQuads(GraphicContext& ctx) {
  // Quads built again belong to a text that changes: room as its layout keeps (TextLayout.h).
  if (quadsBuilds_ > 0 && quads_.capacity() < TextLayout::kRoomForChanges) {
    quads_.reserve(TextLayout::kRoomForChanges);
    quadColors_.reserve(TextLayout::kRoomForChanges);
  }
  quads_.clear();
  ++quadsBuilds_;
  const Rect& r = layoutRect_;
  for (uint32_t i = 0; i < layout_.Glyphs().size(); ++i) {
    const LaidGlyph& g = layout_.Glyphs()[i];
    if (g.codepoint == ' ' || g.codepoint == '\t') continue;
    int pixels = static_cast<int>(std::lround(g.size * ctx.canvasScale));
    if (pixels <= 0) continue;
    AtlasGlyph a = ctx.atlas.Get(ctx.fonts.Get(g.style), g.codepoint, pixels);
    if (a.page == nullptr) continue;
    // Bitmap pixels per canvas unit. Size 32 at scale 1.5 asks for 48 pixels; if the limits allow
    // that, k is 1.5 and a bitmap 24 pixels wide covers 16 units.
    float k = static_cast<float>(std::clamp(pixels, Atlas::kMinPixelSize, Atlas::kMaxPixelSize)) / g.size;
    float x0 = r.x + g.x + a.left / k;
    // The layout measures y down from the top of the box, the rectangle measures it up, so the
    // baseline is subtracted from YMax.
    float top = r.YMax() - g.baseline + a.top / k;
    // The layout index is kept because skipped spaces and glyphs without a page make quad
    // positions differ from glyph positions.
    quads_.push_back({{x0, top - a.height / k, a.width / k, a.height / k}, a.uv, a.page, i});
  }
}

void Text::Emit(GraphicContext& ctx) {
  Engine::Color base = FinalColor(ctx.multiply);
  if (base.a <= 0 || text_.empty()) return;
  layoutRect_ = ctx.localRect;
  LayoutFor(ctx.localRect.width, ctx.localRect.height);
  if (quadsSerial_ != layoutSerial_ || quadsScale_ != ctx.canvasScale ||
      quadsAtlas_ != ctx.atlas.Generation()) {
    uint32_t before = ctx.atlas.Generation();
    BuildQuads(ctx);
    if (ctx.atlas.Generation() != before) BuildQuads(ctx);  // the atlas was reset half way
    quadsSerial_ = layoutSerial_;
    quadsScale_ = ctx.canvasScale;
    quadsAtlas_ = ctx.atlas.Generation();
  }
  const Engine::Color tint = StateTint() * ctx.multiply;
  // Compares the build count, not the layout serial: colours match quads by index, and a rebuild
  // for a new scale or atlas replaces the quads without a new layout.
  if (quadColorsSerial_ != quadsBuilds_ || quadColorsFor_[0] != base || quadColorsFor_[1] != tint) {
    // Colours change far less often than frames are drawn: pack them once.
    const uint32_t packedBase = PackColor(base);
    quadColors_.resize(quads_.size());
    for (size_t i = 0; i < quads_.size(); ++i) {
      const LaidGlyph& g = layout_.Glyphs()[quads_[i].glyph];
      quadColors_[i] =
          g.hasColor ? PackColor(Engine::Color(g.color.r, g.color.g, g.color.b, g.color.a * Color.a) * tint)
                     : packedBase;
    }
    quadColorsSerial_ = quadsBuilds_;
    quadColorsFor_[0] = base;
    quadColorsFor_[1] = tint;
  }
  const Texture* page = nullptr;
  for (size_t i = 0; i < quads_.size(); ++i) {
    const GlyphQuad& q = quads_[i];
    // A batch has one page, so each change of page along the text closes the open batch and begins
    // another.
    if (q.page != page) {
      if (page) ctx.list.End();
      page = q.page;
      ctx.list.Begin(DrawKind::Text, page, ctx.screenRect, base, Handle());
    }
    const uint32_t color = quadColors_[i];
    Vector2 a = ctx.ToScreen(q.local.Min()), b = ctx.ToScreen(q.local.Max());
    ctx.list.AddQuad(
        Rect::MinMax(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y)),
        q.uv, color);
  }
  if (page) ctx.list.End();
}

int Text::FindLink(const Vector2& screenPoint) {
  RectTransform* rt = RectTransform::Of(Owner());
  if (rt == nullptr) return -1;
  // Must come before the conversion below: it also refreshes layoutRect_.
  const TextLayout& layout = Layout();
  if (layout.Links().empty()) return -1;
  Vector3 p = GetTransform().Position();
  Vector3 s = GetTransform().LossyScale();
  if (s.x == 0 || s.y == 0) return -1;
  Vector2 local{(screenPoint.x - p.x) / s.x, (screenPoint.y - p.y) / s.y};
  // From pivot-relative, y up, to the layout's top-left origin, y down. With a rectangle from
  // (-100, -20) to (100, 20), local (-90, 15) becomes (10, 5).
  return layout.LinkAt({local.x - layoutRect_.x, layoutRect_.YMax() - local.y});
}

// Reads the layout as last built, without running a new one. The empty string is static so that
// the returned reference outlives the call.
const std::string& Text::LinkId(int index) {
  static const std::string kNone;
  const TextLayout& layout = layout_;
  if (index < 0 || static_cast<size_t>(index) >= layout.Links().size()) return kNone;
  return layout.Links()[static_cast<size_t>(index)];
}

}  // namespace Engine::UI
