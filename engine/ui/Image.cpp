/*
 * Turns an image's fields into one entry of the frame's draw list. Emit settles the colour, the
 * atlas region and the rectangle, then opens the entry, lets the geometry function for the mode
 * add triangles, and closes it. The region is fetched first because opening the entry needs it.
 * Without a sprite the atlas's white region is used, so the image becomes a plain coloured shape.
 */
#include "engine/ui/Image.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/Texture.h"

namespace Engine::UI {

namespace {
constexpr EnumEntry<ImageMode> kImageModes[] = {
    {"Simple", ImageMode::Simple}, {"Sliced", ImageMode::Sliced}, {"Filled", ImageMode::Filled}};
constexpr EnumEntry<ImageFill> kFills[] = {{"Horizontal", ImageFill::Horizontal},
                                           {"Vertical", ImageFill::Vertical},
                                           {"Radial90", ImageFill::Radial90},
                                           {"Radial180", ImageFill::Radial180},
                                           {"Radial360", ImageFill::Radial360}};

// The largest rectangle of the sprite's aspect inside `r`, centred on the pivot's side.
Rect FitAspect(const Rect& r, const Vector2& sprite) {
  // Guards the divisions below: a sprite or rectangle without area leaves the rectangle as it is.
  if (sprite.x <= 0 || sprite.y <= 0 || r.Empty()) return r;
  float aspect = sprite.x / sprite.y;
  Rect out = r;
  // A rectangle wider than the sprite's aspect loses width, otherwise height. A 200 x 100 sprite
  // in a 100 x 100 rectangle becomes 100 x 50, with 25 free above and below.
  if (r.width / r.height > aspect) {
    out.width = r.height * aspect;
    out.x = r.x + (r.width - out.width) * 0.5f;
  } else {
    out.height = r.width / aspect;
    out.y = r.y + (r.height - out.height) * 0.5f;
  }
  return out;
}
}  // namespace

std::span<const EnumEntry<ImageMode>> EnumEntries(ImageMode*) {
  return kImageModes;
}
std::span<const EnumEntry<ImageFill>> EnumEntries(ImageFill*) {
  return kFills;
}

void Image::Describe(TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("Sprite", &Image::Sprite)
      .Field("Mode", &Image::Mode)
      .Field("FillMethod", &Image::FillMethod)
      .Field("FillOrigin", &Image::FillOrigin)
      .Field("FillAmount", &Image::FillAmount)
      .Field("FillClockwise", &Image::FillClockwise)
      .Field("PreserveAspect", &Image::PreserveAspect);
}

void Image::Emit(GraphicContext& ctx) {
  Engine::Color c = FinalColor(ctx.multiply);
  // Leaving here keeps a fully transparent image from asking the atlas for a place.
  if (c.a <= 0) return;
  const AtlasRegion region = Sprite ? ctx.atlas.Place(Sprite->GetTexture()) : ctx.atlas.White();
  uint32_t packed = PackColor(c);
  Rect r = ctx.localRect;
  // Sliced images ignore PreserveAspect, since their middle is meant to stretch.
  if (PreserveAspect && Sprite && Mode != ImageMode::Sliced) r = FitAspect(r, Sprite->NativeSize());
  ctx.list.Begin(DrawKind::Image, region, ctx.screenRect, c, Handle());
  switch (Mode) {
    case ImageMode::Simple:
      AddSimple(ctx, r, packed);
      break;
    case ImageMode::Sliced:
      // Slicing needs the sprite's borders and size, so an image without one falls back to a plain
      // quad.
      if (Sprite)
        AddSliced(ctx, r, Sprite->SliceBorder(), Sprite->NativeSize(), packed);
      else
        AddSimple(ctx, r, packed);
      break;
    case ImageMode::Filled:
      AddFilled(ctx, r, FillMethod, FillOrigin, FillClockwise, FillAmount, packed);
      break;
  }
  ctx.list.End();
}

// The offered width is ignored: the height doesn't adapt to it, even with PreserveAspect.
float Image::PreferredSize(Axis axis, float) {
  if (!Sprite) return 0;
  Vector2 s = Sprite->NativeSize();
  return axis == Axis::Horizontal ? s.x : s.y;
}

// Does nothing without a sprite or when the owner has no RectTransform.
void Image::SetNativeSize() {
  if (!Sprite) return;
  RectTransform* rt = RectTransform::Of(Owner());
  if (rt == nullptr) return;
  Vector2 s = Sprite->NativeSize();
  rt->SetSizeWithCurrentAnchors(Axis::Horizontal, s.x);
  rt->SetSizeWithCurrentAnchors(Axis::Vertical, s.y);
}

}  // namespace Engine::UI
