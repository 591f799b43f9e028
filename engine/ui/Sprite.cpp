/*
 * Turns a few authored fields into a bitmap the first time one is asked for, and keeps it in
 * texture_. Later edits to the fields do not show until Regenerate redraws or drops that bitmap.
 * The native size and slice border are worked out from the fields alone, so they need no texture.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/data/TypeBuilder.h"
#include "engine/ui/SpriteGenerator.h"
#include "engine/ui/Texture.h"

namespace Engine::UI {

namespace {
constexpr EnumEntry<SpriteShape> kShapes[] = {
    {"Rectangle", SpriteShape::Rectangle}, {"RoundedRectangle", SpriteShape::RoundedRectangle},
    {"Circle", SpriteShape::Circle},       {"Ring", SpriteShape::Ring},
    {"Triangle", SpriteShape::Triangle},   {"Arrow", SpriteShape::Arrow},
    {"Check", SpriteShape::Check},         {"Cross", SpriteShape::Cross},
    {"Plus", SpriteShape::Plus},           {"Coin", SpriteShape::Coin},
    {"Diamond", SpriteShape::Diamond},     {"Star", SpriteShape::Star},
    {"Lock", SpriteShape::Lock},           {"Heart", SpriteShape::Heart},
    {"Flag", SpriteShape::Flag},           {"Hand", SpriteShape::Hand},
    {"Radio", SpriteShape::Radio},         {"Skull", SpriteShape::Skull},
    {"Pause", SpriteShape::Pause},         {"Moon", SpriteShape::Moon},
    {"Helicopter", SpriteShape::Helicopter}, {"Crosshair", SpriteShape::Crosshair},
    {"Grenade", SpriteShape::Grenade},     {"Plane", SpriteShape::Plane},
    {"MedKit", SpriteShape::MedKit},       {"Sword", SpriteShape::Sword},
    {"Bullets", SpriteShape::Bullets},     {"Chevrons", SpriteShape::Chevrons},
    {"Book", SpriteShape::Book},           {"Rank", SpriteShape::Rank},
    {"Wall", SpriteShape::Wall},           {"Helmet", SpriteShape::Helmet},
    {"Shield", SpriteShape::Shield},       {"Snowflake", SpriteShape::Snowflake},
    {"Burst", SpriteShape::Burst},         {"Bolt", SpriteShape::Bolt},
    {"Rifle", SpriteShape::Rifle},         {"Shotgun", SpriteShape::Shotgun},
    {"MachineGun", SpriteShape::MachineGun}, {"SniperRifle", SpriteShape::SniperRifle},
    {"Infinity", SpriteShape::Infinity},
};
// At this limit a bitmap takes 2048 x 2048 x 4 bytes, which is 16 MiB.
constexpr int kMaxSide = 2048;
}  // namespace

// The pointer is never read: its type alone picks this overload.
std::span<const EnumEntry<SpriteShape>> EnumEntries(SpriteShape*) {
  return kShapes;
}

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

void Sprite::Describe(TypeBuilder<Sprite>& t) {
  t.Field("Shape", &Sprite::Shape)
      .Field("Width", &Sprite::Width)
      .Field("Height", &Sprite::Height)
      .Field("CornerRadius", &Sprite::CornerRadius)
      .Field("Thickness", &Sprite::Thickness)
      .Field("Angle", &Sprite::Angle)
      .Field("Color", &Sprite::Color)
      .Field("Border", &Sprite::Border)
      .Field("PixelsPerUnit", &Sprite::PixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(SpriteShape shape, int width, int height) {
  auto s = CreateAsset<Sprite>();
  s->Shape = shape;
  s->Width = width;
  s->Height = height;
  return s;
}

const Texture& Sprite::GetTexture() const {
  if (!texture_) {
    // Authored sizes are clamped so a typo cannot ask for a gigantic bitmap.
    int w = std::clamp<int>(Width, 1, kMaxSide), h = std::clamp<int>(Height, 1, kMaxSide);
    texture_ = std::make_unique<Texture>(w, h, PixelFormat::Rgba8);
    RasterizeSprite(*this, *texture_);
  }
  return *texture_;
}

void Sprite::Regenerate() {
  // A side outside 1..2048 was clamped when the bitmap was made, so it cannot match here: Width
  // 4096 against a 2048 texture goes on to the reset.
  if (texture_ && texture_->Width() == Width && texture_->Height() == Height) {
    RasterizeSprite(*this, *texture_);  // same id, new version: the renderer re-uploads it
    return;
  }
  // A reference taken from GetTexture earlier must not be used past this point; the next call
  // builds a new texture.
  texture_.reset();
}

Vector2 Sprite::NativeSize() const {
  // Zero or negative counts as 1, which avoids dividing by zero. 200 pixels at 100 per unit give 2
  // units.
  float ppu = PixelsPerUnit > 0 ? PixelsPerUnit : 1.0f;
  return {static_cast<float>(Width) / ppu, static_cast<float>(Height) / ppu};
}

RectOffset Sprite::SliceBorder() const {
  RectOffset b = Border;
  // An explicit Border wins. Without one, the corner radius keeps rounded corners out of the
  // stretched part: radius 12 at 2 pixels per unit gives 6 on each side.
  if (b.IsZero() && Shape == SpriteShape::RoundedRectangle)
    b = {CornerRadius, CornerRadius, CornerRadius, CornerRadius};
  float ppu = PixelsPerUnit > 0 ? PixelsPerUnit : 1.0f;
  return {b.Left / ppu, b.Right / ppu, b.Top / ppu, b.Bottom / ppu};
}

// Drops any bitmap held, so the next GetTexture draws one from this object's own fields.
void Sprite::OnCloned(const Asset&) {
  texture_.reset();
}

}  // namespace Engine::UI
