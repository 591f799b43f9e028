#include "engine/ui/SpriteGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteDistance.h"
#include "engine/ui/SpriteIcons.h"
#include "engine/ui/Texture.h"

namespace Engine::UI {

namespace {

// Distances are in pixels, negative inside. `shade` darkens details of multi-tone icons.
struct Sample {
  float distance;
  float shade = 1.0f;
};

using SpriteDistance::Box;
using SpriteDistance::Dot;
using SpriteDistance::Length;
using SpriteDistance::Polygon;
using SpriteDistance::Segment;

// Shapes are laid out in a unit square (-1..1 on the shorter side) and scaled to pixels.
class ShapeSampler {
 public:
  ShapeSampler(const Sprite& s, int width, int height) : sprite_(s) {
    half_ = {static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    unit_ = std::min(half_.x, half_.y) - 1.0f;  // one pixel of margin keeps edges soft
    thickness_ = s.Thickness > 0 ? s.Thickness : std::max(1.5f, unit_ * 0.25f);
    float a = -s.Angle * Mathf::Deg2Rad;
    cos_ = std::cos(a);
    sin_ = std::sin(a);
    if (s.Shape == SpriteShape::Heart) BuildHeart();
  }

  Sample At(Vector2 pixel) const {
    Vector2 p = pixel - half_;
    Vector2 u{(p.x * cos_ - p.y * sin_) / unit_, (p.x * sin_ + p.y * cos_) / unit_};  // turned, unit space
    switch (sprite_.Shape) {
      case SpriteShape::Rectangle:
        return {Box(p, half_, 0)};
      case SpriteShape::RoundedRectangle: {
        float r = Mathf::Clamp(sprite_.CornerRadius, 0.0f, std::min(half_.x, half_.y));
        return {Box(p, half_, r)};
      }
      case SpriteShape::Circle:
        return {Length(p) - unit_};
      case SpriteShape::Ring:
        return {std::fabs(Length(p) - (unit_ - thickness_ * 0.5f)) - thickness_ * 0.5f};
      case SpriteShape::Triangle:
        return Poly(u, kTriangle);
      case SpriteShape::Arrow:
        return Arrow(u);
      case SpriteShape::Check:
        return {
            std::min(Segment(u, {-0.7f, 0.0f}, {-0.2f, -0.5f}), Segment(u, {-0.2f, -0.5f}, {0.75f, 0.55f})) *
                unit_ -
            thickness_ * 0.5f};
      case SpriteShape::Cross:
        return {std::min(Segment(u, {-0.65f, -0.65f}, {0.65f, 0.65f}),
                         Segment(u, {-0.65f, 0.65f}, {0.65f, -0.65f})) *
                    unit_ -
                thickness_ * 0.5f};
      case SpriteShape::Plus:
        return {std::min(Segment(u, {-0.8f, 0}, {0.8f, 0}), Segment(u, {0, -0.8f}, {0, 0.8f})) * unit_ -
                thickness_ * 0.5f};
      case SpriteShape::Coin:
        return Coin(p);
      case SpriteShape::Diamond:
        return Diamond(u);
      case SpriteShape::Star:
        return Poly(u, kStar);
      case SpriteShape::Lock:
        return Lock(u);
      case SpriteShape::Heart:
        return {Polygon(u, heart_.data(), heart_.size()) * unit_};
      case SpriteShape::Flag:
        return Flag(u);
      case SpriteShape::Hand:
        return Hand(u);
      case SpriteShape::Radio:
        return Radio(u);
      case SpriteShape::Skull:
        return Skull(u);
      case SpriteShape::Pause:
        return {std::min(Box(u - Vector2{-0.38f, 0}, {0.2f, 0.75f}, 0.08f),
                         Box(u - Vector2{0.38f, 0}, {0.2f, 0.75f}, 0.08f)) *
                unit_};
      case SpriteShape::Moon:
        // A crescent: a disc with an offset disc taken out of it.
        return {std::max(Length(u) - 0.9f, 0.72f - Length(u - Vector2{0.42f, 0.3f})) * unit_};
      case SpriteShape::Helicopter:
        return Helicopter(u);
      case SpriteShape::Crosshair:
        return Crosshair(u);
      default: {
        IconSample icon = SampleIcon(sprite_.Shape, u, thickness_ / unit_);
        return {icon.distance * unit_, icon.shade};
      }
    }
    return {1.0f};
  }

 private:
  template <size_t N>
  Sample Poly(Vector2 u, const std::array<Vector2, N>& v) const {
    return {Polygon(u, v.data(), N) * unit_};
  }

  Sample Arrow(Vector2 u) const {
    float shaft = Box(u - Vector2{-0.35f, 0}, {0.5f, 0.18f}, 0);
    float head = Polygon(u, kArrowHead.data(), kArrowHead.size());
    return {std::min(shaft, head) * unit_};
  }

  Sample Coin(Vector2 p) const {
    float r = Length(p);
    Sample s{r - unit_};
    // A darker rim band inside the edge, as a minted coin has.
    float band = std::fabs(r - unit_ * 0.72f) - unit_ * 0.06f;
    if (band < 0.5f) s.shade = Mathf::Lerp(1.0f, 0.72f, Mathf::Clamp01(0.5f - band));
    return s;
  }

  Sample Diamond(Vector2 u) const {
    Sample s{Polygon(u, kDiamond.data(), kDiamond.size()) * unit_};
    // The crown (above the girdle line) reads lighter than the pavilion.
    if (u.y < 0.3f) s.shade = 0.82f;
    return s;
  }

  Sample Lock(Vector2 u) const {
    float body = Box(u - Vector2{0, -0.35f}, {0.65f, 0.5f}, 0.12f);
    // The shackle: the upper half of a ring with two legs down into the body.
    Vector2 c{0, 0.2f};
    float arc = u.y >= c.y ? std::fabs(Length(u - c) - 0.42f) : 1e9f;
    float legs =
        std::min(Segment(u, {-0.42f, 0.2f}, {-0.42f, -0.1f}), Segment(u, {0.42f, 0.2f}, {0.42f, -0.1f}));
    float shackle = std::min(arc, legs) - thickness_ / unit_ * 0.5f;
    Sample s{std::min(body, shackle) * unit_};
    if (body < 0 && Length(u - Vector2{0, -0.3f}) < 0.12f) s.shade = 0.55f;  // keyhole
    return s;
  }

  // A pennant on a pole; the pole reads darker than the cloth.
  Sample Flag(Vector2 u) const {
    float pole = Box(u - Vector2{-0.72f, 0}, {0.08f, 0.92f}, 0.04f);
    float cloth = Polygon(u, kFlagCloth.data(), kFlagCloth.size());
    Sample s{std::min(pole, cloth) * unit_};
    if (pole < cloth) s.shade = 0.7f;
    return s;
  }

  // A hand pointing up with its index finger; the folded fingers are marked by darker lines.
  Sample Hand(Vector2 u) const {
    float finger = Segment(u, {-0.22f, -0.1f}, {-0.22f, 0.76f}) - 0.2f;
    float palm = Box(u - Vector2{0.06f, -0.46f}, {0.48f, 0.44f}, 0.28f);
    float thumb = Segment(u, {-0.38f, -0.32f}, {-0.74f, 0.02f}) - 0.15f;
    Sample s{std::min(std::min(finger, palm), thumb) * unit_};
    for (float x : {0.1f, 0.33f})
      if (palm < 0 && finger > 0 && std::fabs(u.x - x) < 0.025f && u.y > -0.3f) s.shade = 0.72f;
    return s;
  }

  // A hand-held radio: body, antenna, a speaker grille of darker bars and a light button.
  Sample Radio(Vector2 u) const {
    float body = Box(u - Vector2{0, -0.18f}, {0.48f, 0.78f}, 0.14f);
    float antenna = Segment(u, {0.28f, 0.55f}, {0.28f, 0.95f}) - 0.07f;
    Sample s{std::min(body, antenna) * unit_};
    if (body < 0) {
      bool grille =
          u.y > -0.15f && u.y < 0.4f && std::fabs(u.x) < 0.32f && std::fmod(u.y + 1.0f, 0.16f) < 0.07f;
      if (grille) s.shade = 0.6f;
      if (Length(u - Vector2{0, -0.55f}) < 0.13f) s.shade = 0.75f;
    }
    return s;
  }

  // A skull: a round cranium over a square jaw, eye sockets and nose left dark.
  Sample Skull(Vector2 u) const {
    float cranium = Length(u - Vector2{0, 0.15f}) - 0.75f;
    float jaw = Box(u - Vector2{0, -0.6f}, {0.42f, 0.3f}, 0.1f);
    Sample s{std::min(cranium, jaw) * unit_};
    float eyes = std::min(Length(u - Vector2{-0.3f, 0.05f}), Length(u - Vector2{0.3f, 0.05f})) - 0.19f;
    float nose = Polygon(u, kSkullNose.data(), kSkullNose.size());
    float teeth = std::fabs(std::fmod(u.x + 1.0f, 0.2f) - 0.1f) < 0.02f && u.y < -0.55f ? -1.0f : 1.0f;
    if (eyes < 0 || nose < 0 || (teeth < 0 && jaw < 0)) s.shade = 0.22f;
    return s;
  }

  // Side view: a round cabin, a tail boom with its fin, the rotor above on a mast, skids below.
  Sample Helicopter(Vector2 u) const {
    float cabin = Box(u - Vector2{-0.22f, -0.05f}, {0.42f, 0.3f}, 0.28f);
    float boom = Segment(u, {0.1f, 0.02f}, {0.86f, 0.12f}) - 0.07f;
    float fin = Segment(u, {0.84f, 0.1f}, {0.9f, 0.36f}) - 0.06f;
    float mast = Segment(u, {-0.2f, 0.2f}, {-0.2f, 0.42f}) - 0.05f;
    float rotor = Segment(u, {-0.95f, 0.46f}, {0.55f, 0.46f}) - 0.05f;
    float skids = std::min(Segment(u, {-0.62f, -0.52f}, {0.22f, -0.52f}),
                           std::min(Segment(u, {-0.44f, -0.3f}, {-0.44f, -0.52f}),
                                    Segment(u, {0.04f, -0.3f}, {0.04f, -0.52f}))) -
                  0.045f;
    float d = std::min(std::min(std::min(cabin, boom), std::min(fin, mast)), std::min(rotor, skids));
    Sample s{d * unit_};
    // The cabin's window reads lighter than the hull.
    if (cabin < 0 && Box(u - Vector2{-0.4f, 0.02f}, {0.14f, 0.12f}, 0.06f) < 0) s.shade = 0.6f;
    return s;
  }

  // A ring with four ticks into it and a dot in the middle: the aim of a mission.
  Sample Crosshair(Vector2 u) const {
    const float t = thickness_ / unit_ * 0.5f;
    float ring = std::fabs(Length(u) - 0.62f) - t;
    float ticks = std::min(std::min(Segment(u, {0, 0.3f}, {0, 0.95f}), Segment(u, {0, -0.3f}, {0, -0.95f})),
                           std::min(Segment(u, {0.3f, 0}, {0.95f, 0}), Segment(u, {-0.3f, 0}, {-0.95f, 0}))) -
                  t;
    float dot = Length(u) - 0.12f;
    return {std::min(std::min(ring, ticks), dot) * unit_};
  }

  void BuildHeart() {
    heart_.resize(48);
    for (size_t i = 0; i < heart_.size(); ++i) {
      float t = Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(heart_.size());
      float sn = std::sin(t);
      float x = 16 * sn * sn * sn;
      float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
      heart_[i] = {x / 17.0f, (y + 2.5f) / 17.0f};
    }
  }

  static constexpr std::array<Vector2, 3> kTriangle{Vector2{-0.9f, -0.8f}, Vector2{0.9f, -0.8f},
                                                    Vector2{0, 0.9f}};
  static constexpr std::array<Vector2, 3> kArrowHead{Vector2{0.1f, -0.65f}, Vector2{0.95f, 0},
                                                     Vector2{0.1f, 0.65f}};
  static constexpr std::array<Vector2, 5> kFlagCloth{Vector2{-0.66f, 0.88f}, Vector2{0.1f, 0.72f},
                                                     Vector2{0.9f, 0.86f}, Vector2{0.9f, 0.02f},
                                                     Vector2{-0.66f, 0.06f}};
  static constexpr std::array<Vector2, 3> kSkullNose{Vector2{-0.1f, -0.28f}, Vector2{0.1f, -0.28f},
                                                     Vector2{0, -0.1f}};
  static constexpr std::array<Vector2, 5> kDiamond{Vector2{-0.95f, 0.3f}, Vector2{-0.5f, 0.8f},
                                                   Vector2{0.5f, 0.8f}, Vector2{0.95f, 0.3f},
                                                   Vector2{0, -0.9f}};
  static constexpr std::array<Vector2, 10> kStar = [] {
    std::array<Vector2, 10> v{};
    // Unit-circle points of a five-pointed star, point up (cos/sin of multiples of 36 degrees).
    constexpr float c[10] = {0.0f, 0.5878f,  0.9511f,  0.9511f,  0.5878f,
                             0.0f, -0.5878f, -0.9511f, -0.9511f, -0.5878f};
    constexpr float s[10] = {1.0f, 0.809f, 0.309f, -0.309f, -0.809f, -1.0f, -0.809f, -0.309f, 0.309f, 0.809f};
    for (int i = 0; i < 10; ++i) {
      float r = i % 2 == 0 ? 0.98f : 0.4f;
      v[i] = {c[i] * r, s[i] * r - 0.05f};
    }
    return v;
  }();

  const Sprite& sprite_;
  Vector2 half_;
  float unit_ = 1;
  float thickness_ = 1;
  float cos_ = 1, sin_ = 0;
  std::vector<Vector2> heart_;
};

uint8_t ToByte(float v) {
  return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

}  // namespace

void RasterizeSprite(const Sprite& sprite, Texture& out) {
  const int w = out.Width(), h = out.Height();
  ShapeSampler sampler(sprite, w, h);
  std::vector<uint8_t>& px = out.MutablePixels();
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      // Row 0 is the top of the picture; shapes are laid out with y up.
      Vector2 centre{static_cast<float>(col) + 0.5f, static_cast<float>(h - 1 - row) + 0.5f};
      Sample s = sampler.At(centre);
      float coverage = Mathf::Clamp01(0.5f - s.distance);
      uint8_t* p = &px[(static_cast<size_t>(row) * w + col) * 4];
      p[0] = ToByte(sprite.Color.r * s.shade);
      p[1] = ToByte(sprite.Color.g * s.shade);
      p[2] = ToByte(sprite.Color.b * s.shade);
      p[3] = ToByte(sprite.Color.a * coverage);
    }
  }
  out.Touch();
}

}  // namespace Engine::UI
