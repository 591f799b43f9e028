/*
 * Computes, for one point of an icon, the signed distance to its outline and a shade for its
 * darker details. SampleIcon picks the icon's function; the sprite generator calls it with a point
 * already turned and scaled to unit space (y up), then scales the distance back to pixels. Each
 * function joins primitives with min, cuts them with max, and makes outlines by taking fabs of a
 * distance less half a line width. Details change only the shade, never the outline. No state is
 * kept between points apart from constant corner tables.
 */
#include "engine/ui/SpriteIcons.h"

#include <array>
#include <cmath>

#include "engine/ui/SpriteDistance.h"

namespace Engine::UI {

namespace {

using SpriteDistance::Box;
using SpriteDistance::Length;
using SpriteDistance::Polygon;
using SpriteDistance::Segment;

template <size_t N>
float Poly(Vector2 u, const std::array<Vector2, N>& v) {
  return Polygon(u, v.data(), N);
}
// Every `period` along `value`, a band `width` wide (stripes, grooves, mortar lines).
bool Band(float value, float period, float width) {
  // fmod keeps the sign of its first argument, so a negative value would always fall below width.
  // The shift by ten periods prevents that for values down to -10 periods. With period 0.3 and
  // width 0.06, value -0.05 becomes 2.95, leaves 0.25 and is outside the band.
  return std::fmod(value + 10.0f * period, period) < width;
}
// `dark` may be true outside the outline too: the pixel's coverage comes from the distance alone.
IconSample Shaded(float distance, bool dark, float shade) {
  return {distance, dark ? shade : 1.0f};
}

// A pineapple grenade: a grooved body, the fuse cap, the lever down its side and the pin's ring.
IconSample Grenade(Vector2 u, float) {
  // Scaling y by 0.92 stretches the circle into an oval about 0.67 high from its centre and 0.62
  // wide. The distance is then slightly approximate, which only touches edge softness.
  float body = Length({u.x, (u.y + 0.22f) * 0.92f}) - 0.62f;
  float cap = Box(u - Vector2{-0.05f, 0.5f}, {0.22f, 0.13f}, 0.04f);
  float lever = Segment(u, {0.1f, 0.6f}, {0.5f, 0.28f}) - 0.08f;
  float ring = std::fabs(Length(u - Vector2{-0.42f, 0.66f}) - 0.16f) - 0.05f;
  float d = std::min(std::min(body, cap), std::min(lever, ring));
  // Testing body < 0 keeps the grooves off the parts of the cap, lever and ring that stick out of
  // the body.
  bool groove = body < 0 && (Band(u.y + 0.22f, 0.3f, 0.06f) || std::fabs(u.x) < 0.03f);
  return Shaded(d, groove, 0.62f);
}

// A jet seen from above, nose up: fuselage, swept wings, tail planes.
IconSample Plane(Vector2 u, float) {
  float fuselage = Segment(u, {0, -0.82f}, {0, 0.78f}) - 0.13f;
  static constexpr std::array<Vector2, 6> wings{Vector2{-0.95f, -0.12f}, Vector2{-0.1f, 0.34f},
                                                Vector2{0.1f, 0.34f},    Vector2{0.95f, -0.12f},
                                                Vector2{0.95f, -0.3f},   Vector2{-0.95f, -0.3f}};
  // The last corner, at y -0.78, lies above the outer ones at -0.88 and makes the outline concave;
  // Polygon copes with that as long as the corners stay in order.
  static constexpr std::array<Vector2, 4> tail{Vector2{-0.42f, -0.88f}, Vector2{0, -0.6f},
                                               Vector2{0.42f, -0.88f}, Vector2{0, -0.78f}};
  float d = std::min(fuselage, std::min(Poly(u, wings), Poly(u, tail)));
  // No radius is subtracted here, so comparing with 0.06 gives a capsule of that radius.
  bool cockpit = Segment(u, {0, 0.42f}, {0, 0.62f}) < 0.06f;
  return Shaded(d, cockpit, 0.55f);
}

// A first-aid case: the box with its handle, and the cross on it left dark.
IconSample MedKit(Vector2 u, float t) {
  float box = Box(u - Vector2{0, -0.12f}, {0.9f, 0.62f}, 0.16f);
  // The handle is the outline of a rounded box, reaching 0.9 t to each side of its edge. This is
  // the one icon that uses t, the sprite's line thickness in unit space.
  float handle = std::fabs(Box(u - Vector2{0, 0.56f}, {0.32f, 0.2f}, 0.08f)) - t * 0.9f;
  // The handle counts only above y 0.44. The case's top is at 0.5, so the cut end is hidden inside
  // it; 1e9 takes the handle out of the min elsewhere.
  float d = std::min(box, u.y > 0.44f ? handle : 1e9f);
  Vector2 c = u - Vector2{0, -0.12f};
  bool cross = std::min(Box(c, {0.12f, 0.4f}, 0.02f), Box(c, {0.4f, 0.12f}, 0.02f)) < 0;
  return Shaded(d, box < 0 && cross, 0.3f);
}

// A sword pointing up and to the right: blade, guard, grip, pommel.
IconSample Sword(Vector2 u, float) {
  constexpr float k = 0.70710678f;
  // A 45 degree turn, so the parts can be laid out upright. It keeps lengths, so the distances
  // need no correction. The blade's tip at v (0, 1.02) lands near u (0.72, 0.72), which is why it
  // may exceed 1 here.
  Vector2 v{(u.x - u.y) * k, (u.x + u.y) * k};  // along the blade: y
  static constexpr std::array<Vector2, 5> blade{Vector2{-0.13f, -0.35f}, Vector2{0.13f, -0.35f},
                                                Vector2{0.13f, 0.8f}, Vector2{0, 1.02f},
                                                Vector2{-0.13f, 0.8f}};
  float b = Poly(v, blade);
  float guard = Box(v - Vector2{0, -0.42f}, {0.36f, 0.07f}, 0.03f);
  float grip = Box(v - Vector2{0, -0.68f}, {0.07f, 0.22f}, 0.02f);
  float pommel = Length(v - Vector2{0, -0.95f}) - 0.11f;
  float d = std::min(std::min(b, guard), std::min(grip, pommel));
  return Shaded(d, grip < 0 || (b < 0 && std::fabs(v.x) < 0.025f), 0.65f);
}

// Three cartridges side by side: the rate of fire.
IconSample Bullets(Vector2 u, float) {
  float d = 1e9f;
  bool casing = false;
  for (float x : {-0.55f, 0.0f, 0.55f}) {
    float c = Box(u - Vector2{x, -0.38f}, {0.17f, 0.5f}, 0.03f);
    float tip = Segment(u, {x, 0.1f}, {x, 0.52f}) - 0.17f;
    // The max cuts the rounded tip off below y 0.05. The casing reaches up to 0.12, so the two
    // overlap and leave no gap.
    d = std::min(d, std::min(c, std::max(tip, -(u.y - 0.05f))));
    if (c < 0 && u.y < 0.08f) casing = true;
  }
  // The period of 2 is longer than a casing, so just one band falls on it, from y -0.78 to -0.68,
  // a little above the base at -0.88.
  bool rim = casing && Band(u.y + 0.78f, 2.0f, 0.1f);
  return {d, rim ? 0.5f : (casing ? 0.78f : 1.0f)};
}

// Two chevrons pointing right: speed.
IconSample Chevrons(Vector2 u, float) {
  float d = 1e9f;
  // Each x places one chevron: two strokes that meet at its point, x + 0.3.
  for (float x : {-0.42f, 0.32f})
    d = std::min(d, std::min(Segment(u, {x - 0.3f, 0.62f}, {x + 0.3f, 0}),
                             Segment(u, {x + 0.3f, 0}, {x - 0.3f, -0.62f})) -
                        0.15f);
  return {d};
}

// An open book with lines of text on its pages.
IconSample Book(Vector2 u, float) {
  static constexpr std::array<Vector2, 4> left{Vector2{-0.95f, 0.6f}, Vector2{-0.04f, 0.45f},
                                               Vector2{-0.04f, -0.62f}, Vector2{-0.95f, -0.48f}};
  static constexpr std::array<Vector2, 4> right{Vector2{0.95f, 0.6f}, Vector2{0.04f, 0.45f},
                                                Vector2{0.04f, -0.62f}, Vector2{0.95f, -0.48f}};
  float pages = std::min(Poly(u, left), Poly(u, right));
  // pages < -0.08 holds the lines back from the page edges, and the limits on x leave margins at
  // the spine and the outer side.
  bool line =
      pages < -0.08f && std::fabs(u.x) > 0.16f && std::fabs(u.x) < 0.8f && Band(u.y + 0.6f, 0.2f, 0.05f);
  return Shaded(pages, line, 0.6f);
}

// Three stacked chevrons pointing up: a sergeant's stripes, the highest rank.
IconSample Rank(Vector2 u, float) {
  float d = 1e9f;
  // y is the peak of a chevron; its arms drop 0.36 to either side.
  for (float y : {0.62f, 0.12f, -0.38f})
    d = std::min(
        d, std::min(Segment(u, {-0.78f, y - 0.36f}, {0, y}), Segment(u, {0, y}, {0.78f, y - 0.36f})) - 0.13f);
  return {d};
}

// A brick wall: cover that holds.
IconSample Wall(Vector2 u, float) {
  float wall = Box(u - Vector2{0, -0.05f}, {0.92f, 0.72f}, 0.05f);
  // The wall spans y -0.77 to 0.67, which is exactly four rows of 0.36. At y 0.4 the row is
  // floor(3.25) = 3, an odd one, so its upright joints shift by 0.3, half a brick. The 0.77 must
  // match the wall's lower edge here and in the mortar test.
  float row = std::floor((u.y + 0.77f) / 0.36f);
  float offset = std::fmod(row, 2.0f) == 0 ? 0.0f : 0.3f;
  bool mortar = Band(u.y + 0.77f, 0.36f, 0.06f) || Band(u.x + 0.92f + offset, 0.6f, 0.06f);
  return Shaded(wall, wall < -0.02f && mortar, 0.5f);
}

// A soldier's helmet: the dome over its brim, a band round it.
IconSample Helmet(Vector2 u, float) {
  // A slightly flattened circle centred at y -0.4; the max removes its lower half. The brim's top
  // is at -0.38, so it covers the cut.
  float dome = std::max(Length({u.x, (u.y + 0.4f) * 1.1f}) - 0.86f, -(u.y + 0.4f));
  float brim = Box(u - Vector2{0, -0.48f}, {0.97f, 0.1f}, 0.07f);
  float d = std::min(dome, brim);
  bool band = dome < 0 && u.y > -0.3f && u.y < -0.14f;
  return Shaded(d, band || brim < 0, 0.7f);
}

// A shield, its right half a shade darker.
IconSample Shield(Vector2 u, float) {
  static constexpr std::array<Vector2, 7> outline{
      Vector2{-0.78f, 0.72f}, Vector2{0, 0.95f},  Vector2{0.78f, 0.72f},  Vector2{0.72f, -0.1f},
      Vector2{0.38f, -0.62f}, Vector2{0, -0.95f}, Vector2{-0.38f, -0.62f}};
  float d = Poly(u, outline);
  // Splitting at 0.02 instead of 0 puts the border just right of the centre line.
  return Shaded(d, u.x > 0.02f, 0.78f);
}

// A snowflake: six arms with two twigs each.
IconSample Snowflake(Vector2 u, float) {
  float d = 1e9f;
  for (int i = 0; i < 6; ++i) {
    float a = static_cast<float>(i) * Mathf::PI / 3.0f;
    Vector2 dir{std::sin(a), std::cos(a)};
    // The arm's direction turned a quarter clockwise: for the arm pointing up, (0, 1), it is (1,
    // 0). Adding or subtracting it sends the twigs out at 45 degrees on either side.
    Vector2 side{dir.y, -dir.x};
    d = std::min(d, Segment(u, {0, 0}, dir * 0.92f));
    Vector2 base = dir * 0.52f;
    d = std::min(d, Segment(u, base, base + (dir + side) * 0.22f));
    d = std::min(d, Segment(u, base, base + (dir - side) * 0.22f));
  }
  // Subtracting the radius once after the min equals subtracting it from every stroke. The arms
  // then end at 0.92 + 0.08 = 1.
  return {d - 0.08f};
}

// A twelve-pointed burst: a critical hit.
IconSample Burst(Vector2 u, float) {
  // Built on the first call and reused, since this runs for each pixel. Even corners lie at radius
  // 0.97 and odd ones at 0.55, so 24 corners make 12 points, the first one straight up.
  static const std::array<Vector2, 24> points = [] {
    std::array<Vector2, 24> v{};
    for (size_t i = 0; i < v.size(); ++i) {
      float a = static_cast<float>(i) * Mathf::PI * 2.0f / 24.0f;
      float r = i % 2 == 0 ? 0.97f : 0.55f;
      v[i] = {std::sin(a) * r, std::cos(a) * r};
    }
    return v;
  }();
  float d = Poly(u, points);
  return Shaded(d, Length(u) < 0.3f, 0.75f);
}

// A lightning bolt.
IconSample Bolt(Vector2 u, float) {
  static constexpr std::array<Vector2, 6> bolt{Vector2{0.22f, 0.98f},   Vector2{-0.58f, -0.08f},
                                               Vector2{-0.06f, -0.08f}, Vector2{-0.24f, -0.98f},
                                               Vector2{0.6f, 0.14f},    Vector2{0.06f, 0.14f}};
  return {Poly(u, bolt)};
}

// Weapons lie along x, barrel to the right; the grip and the stock read darker than the metal.
IconSample Rifle(Vector2 u, float) {
  static constexpr std::array<Vector2, 4> stock{Vector2{-0.98f, 0.02f}, Vector2{-0.42f, 0.08f},
                                                Vector2{-0.42f, -0.16f}, Vector2{-0.98f, -0.34f}};
  static constexpr std::array<Vector2, 4> magazine{Vector2{-0.04f, -0.1f}, Vector2{0.14f, -0.1f},
                                                   Vector2{0.24f, -0.5f}, Vector2{0.06f, -0.5f}};
  static constexpr std::array<Vector2, 4> grip{Vector2{-0.36f, -0.08f}, Vector2{-0.2f, -0.08f},
                                               Vector2{-0.28f, -0.42f}, Vector2{-0.44f, -0.42f}};
  float body = Box(u - Vector2{0.0f, 0.0f}, {0.44f, 0.12f}, 0.03f);
  float barrel = Segment(u, {0.4f, 0.04f}, {0.98f, 0.04f}) - 0.045f;
  float sight = Box(u - Vector2{0.1f, 0.16f}, {0.12f, 0.05f}, 0.01f);
  // Stock and grip are joined apart from the metal so that one test can darken both. Where they
  // overlap the body, the dark shade wins.
  float wood = std::min(Poly(u, stock), Poly(u, grip));
  float d = std::min(std::min(std::min(body, barrel), std::min(sight, Poly(u, magazine))), wood);
  return Shaded(d, wood < 0, 0.62f);
}

// Two barrels of radius 0.07 at y 0.1 and -0.04 just touch at 0.03 and read as a pair. The pump
// overlaps the lower one by 0.02 to avoid a seam, and is darkened along with the stock.
IconSample Shotgun(Vector2 u, float) {
  static constexpr std::array<Vector2, 4> stock{Vector2{-0.98f, 0.06f}, Vector2{-0.36f, 0.1f},
                                                Vector2{-0.36f, -0.12f}, Vector2{-0.98f, -0.4f}};
  float body = Box(u - Vector2{-0.16f, 0.02f}, {0.24f, 0.13f}, 0.03f);
  float barrels =
      std::min(Segment(u, {0.0f, 0.1f}, {0.96f, 0.1f}), Segment(u, {0.0f, -0.04f}, {0.96f, -0.04f})) - 0.07f;
  float pump = Box(u - Vector2{0.42f, -0.17f}, {0.22f, 0.08f}, 0.04f);
  float d = std::min(std::min(Poly(u, stock), body), std::min(barrels, pump));
  bool wood = Poly(u, stock) < 0 || pump < 0;
  return Shaded(d, wood, 0.62f);
}

// An ammunition box hangs under the body and two legs spread from one point on the barrel.
IconSample MachineGun(Vector2 u, float) {
  static constexpr std::array<Vector2, 4> stock{Vector2{-0.98f, 0.06f}, Vector2{-0.55f, 0.1f},
                                                Vector2{-0.55f, -0.1f}, Vector2{-0.98f, -0.22f}};
  float body = Box(u - Vector2{-0.15f, 0.02f}, {0.42f, 0.15f}, 0.03f);
  float barrel = Segment(u, {0.25f, 0.04f}, {0.98f, 0.04f}) - 0.06f;
  float box = Box(u - Vector2{-0.08f, -0.3f}, {0.2f, 0.17f}, 0.04f);
  float legs =
      std::min(Segment(u, {0.62f, 0.0f}, {0.45f, -0.55f}), Segment(u, {0.62f, 0.0f}, {0.8f, -0.55f})) -
      0.035f;
  float d = std::min(std::min(Poly(u, stock), body), std::min(std::min(barrel, box), legs));
  // Dark slots 0.04 wide repeat every 0.1 along the barrel; the limits on x keep them clear of the
  // body and the muzzle.
  bool vents = barrel < 0 && u.x > 0.34f && u.x < 0.86f && Band(u.x, 0.1f, 0.04f);
  return {d, vents || box < 0 ? 0.6f : 1.0f};
}

// The mount spans y 0.04 to 0.16, overlapping both the body's top at 0.07 and the scope's
// underside at 0.12, so the scope does not float.
IconSample SniperRifle(Vector2 u, float) {
  static constexpr std::array<Vector2, 5> stock{Vector2{-0.98f, 0.04f}, Vector2{-0.5f, 0.06f},
                                                Vector2{-0.5f, -0.12f}, Vector2{-0.7f, -0.14f},
                                                Vector2{-0.98f, -0.32f}};
  float body = Box(u - Vector2{-0.2f, -0.02f}, {0.32f, 0.09f}, 0.03f);
  float barrel = Segment(u, {0.1f, -0.02f}, {0.99f, -0.02f}) - 0.03f;
  float scope = Segment(u, {-0.36f, 0.2f}, {0.08f, 0.2f}) - 0.08f;
  float mount = Box(u - Vector2{-0.14f, 0.1f}, {0.05f, 0.06f}, 0.0f);
  float grip = Box(u - Vector2{-0.36f, -0.2f}, {0.06f, 0.14f}, 0.03f);
  float d =
      std::min(std::min(std::min(Poly(u, stock), body), std::min(barrel, scope)), std::min(mount, grip));
  // Besides stock and grip, the scope's front end past x 0.02 is darkened.
  return Shaded(d, Poly(u, stock) < 0 || grip < 0 || (scope < 0 && u.x > 0.02f), 0.62f);
}

// Two loops side by side: lasts the whole level.
IconSample Infinity(Vector2 u, float) {
  // Each ring covers radii 0.26 to 0.46 around a centre 0.42 from the middle, so the two overlap
  // by 0.08 where they meet at x 0.
  float loops = std::min(std::fabs(Length(u - Vector2{-0.42f, 0}) - 0.36f),
                         std::fabs(Length(u - Vector2{0.42f, 0}) - 0.36f));
  return {loops - 0.1f};
}

}  // namespace

// `u` and the returned distance are in unit space, as is `t`. A new icon needs a case here, or it
// falls through to the default result.
IconSample SampleIcon(SpriteShape shape, Vector2 u, float t) {
  switch (shape) {
    case SpriteShape::Grenade:
      return Grenade(u, t);
    case SpriteShape::Plane:
      return Plane(u, t);
    case SpriteShape::MedKit:
      return MedKit(u, t);
    case SpriteShape::Sword:
      return Sword(u, t);
    case SpriteShape::Bullets:
      return Bullets(u, t);
    case SpriteShape::Chevrons:
      return Chevrons(u, t);
    case SpriteShape::Book:
      return Book(u, t);
    case SpriteShape::Rank:
      return Rank(u, t);
    case SpriteShape::Wall:
      return Wall(u, t);
    case SpriteShape::Helmet:
      return Helmet(u, t);
    case SpriteShape::Shield:
      return Shield(u, t);
    case SpriteShape::Snowflake:
      return Snowflake(u, t);
    case SpriteShape::Burst:
      return Burst(u, t);
    case SpriteShape::Bolt:
      return Bolt(u, t);
    case SpriteShape::Rifle:
      return Rifle(u, t);
    case SpriteShape::Shotgun:
      return Shotgun(u, t);
    case SpriteShape::MachineGun:
      return MachineGun(u, t);
    case SpriteShape::SniperRifle:
      return SniperRifle(u, t);
    case SpriteShape::Infinity:
      return Infinity(u, t);
    default:
      return {};
  }
}

}  // namespace Engine::UI
