/*
 * Builds the vertices and triangles for the image modes. Shapes are worked out in local units with
 * y up, then mapped to the screen as they are added, with texture coordinates whose v runs down.
 * Simple, sliced and straight fills are made of quads, while radial fills become a triangle fan
 * clipped to the rectangle. The functions add to the list's current entry, so the caller must have
 * begun one.
 */
#include "engine/ui/ImageGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

namespace {

// A negative scale swaps the corners, so they are sorted again to keep width and height positive.
Rect ScreenOf(const GraphicContext& ctx, const Rect& local) {
  Vector2 a = ctx.ToScreen(local.Min()), b = ctx.ToScreen(local.Max());
  return Rect::MinMax(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y));
}

// Texture coordinates of a local point inside the image rectangle.
Vector2 UvOf(const Rect& r, const Vector2& p) {
  float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
  float v = r.height != 0 ? 1.0f - (p.y - r.y) / r.height : 0;
  return {u, v};
}

// Where a ray from `c` (inside or on the rectangle) at angle `deg` leaves the rectangle.
Vector2 RayExit(const Rect& r, const Vector2& c, float deg) {
  float dx = std::cos(deg * Mathf::Deg2Rad), dy = std::sin(deg * Mathf::Deg2Rad);
  float t = 1e30f;
  // The nearest side in the ray's direction wins. The threshold skips sides the ray runs along: at
  // 90 degrees the float cosine is a tiny nonzero number, and from a bottom-left corner the left
  // side would otherwise give a distance of 0 and stop the ray there.
  if (dx > 1e-6f) t = std::fmin(t, (r.XMax() - c.x) / dx);
  if (dx < -1e-6f) t = std::fmin(t, (r.x - c.x) / dx);
  if (dy > 1e-6f) t = std::fmin(t, (r.YMax() - c.y) / dy);
  if (dy < -1e-6f) t = std::fmin(t, (r.y - c.y) / dy);
  if (t > 1e29f) t = 0;
  return {c.x + dx * t, c.y + dy * t};
}

struct Radial {
  Vector2 center;
  float start;  // degrees, counter-clockwise from +x
  float sweep;  // the whole fill's extent in degrees
};

Radial RadialFor(const Rect& r, ImageFill method, int origin, bool clockwise) {
  // Wraps out-of-range origins, negative ones too: -1 becomes 3.
  origin = ((origin % 4) + 4) % 4;
  const float cw = clockwise ? 1.0f : 0.0f;
  if (method == ImageFill::Radial90) {
    // Corners bottom-left, top-left, top-right, bottom-right; clockwise starts on the edge
    // that comes first turning clockwise around the rectangle.
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
    const float cwStart[4] = {90, 0, -90, 180};
    // The table holds clockwise starts; counter-clockwise begins at the other end of the same
    // sector. At the bottom-left corner, clockwise runs from 90 to 0 and counter-clockwise from 0
    // to 90.
    return {corners[origin], cwStart[origin] - (1.0f - cw) * 90.0f, 90};
  }
  if (method == ImageFill::Radial180) {
    const Vector2 mids[4] = {{r.x + r.width * 0.5f, r.y},
                             {r.x, r.y + r.height * 0.5f},
                             {r.x + r.width * 0.5f, r.YMax()},
                             {r.XMax(), r.y + r.height * 0.5f}};
    const float cwStart[4] = {180, 90, 0, -90};
    return {mids[origin], cwStart[origin] - (1.0f - cw) * 180.0f, 180};
  }
  const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  return {r.Center(), starts[origin], 360};
}

void AddRadial(GraphicContext& ctx, const Rect& r, ImageFill method, int origin, bool clockwise, float amount,
               uint32_t color) {
  Radial rad = RadialFor(r, method, origin, clockwise);
  const float dir = clockwise ? -1.0f : 1.0f;
  const float reach = rad.sweep * amount;
  // The fan: centre, the start ray's exit, the corners passed, the end ray's exit.
  Vector2 points[8];
  int n = 0;
  points[n++] = rad.center;
  points[n++] = RayExit(r, rad.center, rad.start);
  float cornerAngle[4];
  Vector2 cornerPoint[4];
  int corners = 0;
  const Vector2 all[4] = {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
  for (const Vector2& k : all) {
    Vector2 d = k - rad.center;
    // In Radial90 the centre is itself a corner and has no direction.
    if (d.SqrMagnitude() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    // Degrees travelled from the start in the fill's direction. fmod keeps the sign of its input,
    // so 720 is added to make it positive first.
    float delta = std::fmod(dir * (a - rad.start) + 720.0f, 360.0f);
    // Corners on the start or end ray are left out, since the ray exits already supply those
    // points.
    if (delta > 1e-4f && delta < reach - 1e-4f) {
      // Insertion sort by angle: the fan needs its corners in sweep order, which differs with the
      // start and direction.
      int at = corners++;
      while (at > 0 && cornerAngle[at - 1] > delta) {
        cornerAngle[at] = cornerAngle[at - 1];
        cornerPoint[at] = cornerPoint[at - 1];
        --at;
      }
      cornerAngle[at] = delta;
      cornerPoint[at] = k;
    }
  }
  for (int i = 0; i < corners; ++i)
    points[n++] = cornerPoint[i];
  points[n++] = RayExit(r, rad.center, rad.start + dir * reach);

  DrawList& list = ctx.list;
  uint32_t first = 0;
  for (int i = 0; i < n; ++i) {
    // Coordinates refer to the whole rectangle, so a partial fill uncovers the sprite without
    // squeezing it.
    uint32_t idx = list.AddVertex(ctx.ToScreen(points[i]), UvOf(r, points[i]), color);
    if (i == 0) first = idx;
  }
  // The fan relies on AddVertex returning consecutive indices.
  for (int i = 1; i + 1 < n; ++i)
    list.AddTriangle(first, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i) + 1);
}

}  // namespace

void AddSimple(GraphicContext& ctx, const Rect& local, uint32_t color) {
  ctx.list.AddQuad(ScreenOf(ctx, local), {0, 0, 1, 1}, color);
}

void AddSliced(GraphicContext& ctx, const Rect& r, const RectOffset& border, const Vector2& spriteSize,
               uint32_t color) {
  float l = border.Left, rr = border.Right, b = border.Bottom, t = border.Top;
  // Borders of 30 + 30 in a width of 40 shrink to 20 each, leaving the middle column no width.
  // Texture coordinates below still use the full borders, so corners are squeezed, not cropped.
  if (l + rr > r.width && l + rr > 0) {
    float k = r.width / (l + rr);
    l *= k;
    rr *= k;
  }
  if (b + t > r.height && b + t > 0) {
    float k = r.height / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {r.x, r.x + l, r.XMax() - rr, r.XMax()};
  const float ys[4] = {r.y, r.y + b, r.YMax() - t, r.YMax()};
  auto frac = [](float v, float total) { return total > 0 ? v / total : 0.0f; };
  const float us[4] = {0, frac(border.Left, spriteSize.x), 1 - frac(border.Right, spriteSize.x), 1};
  // v runs down from the sprite's top row.
  const float vs[4] = {1, 1 - frac(border.Bottom, spriteSize.y), frac(border.Top, spriteSize.y), 0};
  for (int iy = 0; iy < 3; ++iy) {
    for (int ix = 0; ix < 3; ++ix) {
      Rect cell = Rect::MinMax(xs[ix], ys[iy], xs[ix + 1], ys[iy + 1]);
      if (cell.Empty()) continue;
      // vs falls as ys rises, so a cell's upper edge has the smaller v. A bottom border of 10 on a
      // sprite 40 high covers v from 0.75 to 1.
      Rect uv = Rect::MinMax(us[ix], vs[iy + 1], us[ix + 1], vs[iy]);
      ctx.list.AddQuad(ScreenOf(ctx, cell), uv, color);
    }
  }
}

void AddFilled(GraphicContext& ctx, const Rect& r, ImageFill method, int origin, bool clockwise, float amount,
               uint32_t color) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0 || r.Empty()) return;
  if (method == ImageFill::Horizontal || method == ImageFill::Vertical) {
    Rect part = r;
    Rect uv{0, 0, 1, 1};
    // Rectangle and texture are cut by the same share. Amount 0.25 of a width of 200 from the
    // right gives the last 50 units and u from 0.75 to 1. Any origin other than 1 counts as 0
    // here.
    if (method == ImageFill::Horizontal) {
      part.width = r.width * amount;
      uv.width = amount;
      if (origin == 1) {
        part.x = r.XMax() - part.width;
        uv.x = 1 - amount;
      }
    } else {
      part.height = r.height * amount;
      uv.height = amount;
      if (origin == 1)
        part.y = r.YMax() - part.height;
      else
        uv.y = 1 - amount;  // the bottom rows of the sprite
    }
    ctx.list.AddQuad(ScreenOf(ctx, part), uv, color);
    return;
  }
  AddRadial(ctx, r, method, origin, clockwise, amount, color);
}

}  // namespace Engine::UI
