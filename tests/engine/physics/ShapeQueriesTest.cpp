/*
 * Checks the convex shape queries (overlap, core distance, sweep, push-out and raycast) against
 * answers worked out independently. Hand-made cases sit in tables, many with numbers just to one
 * side of touching, so that a small error flips the result. Two randomised tests cover placements
 * the tables lack: one compares distances with plain closest-point formulas, the other applies the
 * returned push and asks the overlap test whether the shapes came apart. That second one ties two
 * queries together, since a push counts as right there only if the overlap test agrees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/math/Quaternion.h"
#include "engine/physics/ConvexShape.h"
#include "engine/physics/Gjk.h"
#include "engine/physics/ShapeQueries.h"

using Engine::ConvexShape;
using Engine::Quaternion;
using Engine::Vector3;

namespace {
// Rotating the three unit directions by r gives the box its world axes; with the default identity
// the box stays axis-aligned. The second argument holds half sizes, so {1, 1, 1} is a box 2 units
// wide.
ConvexShape Box(Vector3 c, Vector3 half, Quaternion r = Quaternion::Identity()) {
  return ConvexShape::Box(c, half, r * Vector3::Right(), r * Vector3::Up(), r * Vector3::Forward());
}

// Reference answers computed another way: closest point on an oriented box, and on a segment.
Vector3 ClosestOnBox(const ConvexShape& box, const Vector3& p) {
  // The offset from the centre is measured along each box axis, clamped to the half size and added
  // back. A point inside is not clamped on any axis and comes back as itself, up to rounding,
  // which makes its distance about 0.
  Vector3 d = p - box.center, q = box.center;
  const float h[3] = {box.half.x, box.half.y, box.half.z};
  for (int i = 0; i < 3; ++i)
    q += box.axes[i] * std::clamp(Vector3::Dot(d, box.axes[i]), -h[i], h[i]);
  return q;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  Vector3 ab = b - a;
  // t is the position of p's projection along the segment, 0 at a and 1 at b; the clamp keeps the
  // answer between the ends. The points a and b must differ, because the squared length is the
  // divisor.
  float t = std::clamp(Vector3::Dot(p - a, ab) / Vector3::Dot(ab, ab), 0.0f, 1.0f);
  return a + ab * t;
}
}  // namespace

TEST(ShapeQueries, OverlapOfEachPairOfShapes) {
  // A box of half size 1 turned 45 degrees about y reaches sqrt(2) = 1.414 along x. The unturned
  // box at x = 2.3 has its near face at 1.3 and is touched by that corner; at 2.5 the face is at
  // 1.5 and is not. Two turned boxes 2.9 apart in z miss, as their corners cover only 2.828.
  Quaternion turned = Quaternion::Euler(0, 45, 0);
  struct Case {
    const char* name;
    ConvexShape a, b;
    // Exact touching counts as overlap: two unit spheres 2 apart are expected to report true.
    bool overlap;
  } cases[] = {
      {"spheres apart", ConvexShape::Sphere({0, 0, 0}, 1), ConvexShape::Sphere({2.1f, 0, 0}, 1), false},
      {"spheres touching", ConvexShape::Sphere({0, 0, 0}, 1), ConvexShape::Sphere({2, 0, 0}, 1), true},
      // The axis-aligned boxes around these overlap; the shapes do not.
      {"sphere off a box corner", ConvexShape::Sphere({1.6f, 0, 1.6f}, 0.8f), Box({0, 0, 0}, {1, 1, 1}),
       false},
      {"sphere on a box face", ConvexShape::Sphere({1.7f, 0, 0}, 0.8f), Box({0, 0, 0}, {1, 1, 1}), true},
      {"turned box corner in", Box({2.3f, 0, 0}, {1, 1, 1}), Box({0, 0, 0}, {1, 1, 1}, turned), true},
      {"turned box corner out", Box({2.5f, 0, 0}, {1, 1, 1}), Box({0, 0, 0}, {1, 1, 1}, turned), false},
      {"boxes edge to edge, turned", Box({0, 0, 2.9f}, {1, 1, 1}, turned), Box({0, 0, 0}, {1, 1, 1}, turned),
       false},
      {"capsule through a box", ConvexShape::Capsule({-3, 0, 0}, {3, 0, 0}, 0.1f),
       Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},
      {"capsule above a box", ConvexShape::Capsule({-3, 1, 0}, {3, 1, 0}, 0.4f),
       Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}), false},
      {"skew capsules crossing", ConvexShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f),
       ConvexShape::Capsule({0, -1, 0.3f}, {0, 1, 0.3f}, 0.2f), true},
      {"skew capsules apart", ConvexShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f),
       ConvexShape::Capsule({0, -1, 0.5f}, {0, 1, 0.5f}, 0.2f), false},
      {"parallel capsules", ConvexShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
       ConvexShape::Capsule({0.9f, -5, 0}, {0.9f, 5, 0}, 0.5f), true},
      {"sphere inside a box", ConvexShape::Sphere({0.2f, 0, 0}, 0.1f), Box({0, 0, 0}, {1, 1, 1}), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Engine::ShapesOverlap(c.a, c.b), c.overlap) << c.name;
    // The answer must not depend on which shape is passed first, so each pair is asked both ways.
    EXPECT_EQ(Engine::ShapesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
  }
}

TEST(ShapeQueries, DistanceAgreesWithClosestPointFormulasOverRandomPlacements) {
  // A fixed seed repeats the same sequence on each run, so the case number in a failure message
  // leads back to the same placement.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-3, 3), size(0.05f, 1.5f), angle(0, 360);
  for (int i = 0; i < 2000; ++i) {
    ConvexShape box = Box({pos(rng), pos(rng), pos(rng)}, {size(rng), size(rng), size(rng)},
                          Quaternion::Euler(angle(rng), angle(rng), angle(rng)));
    Vector3 p{pos(rng), pos(rng), pos(rng)};
    float expected = Vector3::Distance(p, ClosestOnBox(box, p));
    // The radius of 0.3 must not appear in the result: the core of a sphere is its centre, so the
    // expected value is the plain distance from point to box with nothing subtracted.
    Engine::CoreDistance d = Engine::ComputeCoreDistance(ConvexShape::Sphere(p, 0.3f), box);
    // A point inside or on the surface may be reported either as overlapping or as a tiny
    // distance, since rounding decides which.
    if (expected < 1e-4f) {
      EXPECT_TRUE(d.overlapping || d.distance < 1e-3f) << "point inside the box, case " << i;
    } else {
      ASSERT_FALSE(d.overlapping) << "case " << i;
      // The tolerance grows with the distance: 0.001 near the box, 0.004 at 3 units.
      EXPECT_NEAR(d.distance, expected, 1e-3f * (1 + expected)) << "point and box, case " << i;
    }

    Vector3 a{pos(rng), pos(rng), pos(rng)}, b{pos(rng), pos(rng), pos(rng)};
    float segExpected = Vector3::Distance(p, ClosestOnSegment(a, b, p));
    Engine::CoreDistance ds =
        Engine::ComputeCoreDistance(ConvexShape::Sphere(p, 0), ConvexShape::Capsule(a, b, 0));
    // A point lying on the segment may come back as overlapping, which stands for distance 0 here.
    EXPECT_NEAR(ds.overlapping ? 0.0f : ds.distance, segExpected, 1e-3f * (1 + segExpected))
        << "segment, case " << i;
  }
}

TEST(ShapeQueries, SweepCatchesWhatBothEndsMiss) {
  ConvexShape wall = Box({0, 0, 0}, {0.025f, 1, 1});
  // With no sweep set, only the place at x = 1 is tested, and the wall ends at x = 0.025.
  ConvexShape bullet = ConvexShape::Sphere({1, 0, 0}, 0.05f);  // now, past the wall
  EXPECT_FALSE(Engine::ShapesOverlap(bullet, wall));
  // The sweep points backwards, from where the shape is now to where it was, so x = 1 and -2 give
  // a path from -1 to 1 that crosses the wall.
  bullet.sweep = {-2, 0, 0};  // it came from x = -1
  EXPECT_TRUE(Engine::ShapesOverlap(bullet, wall));
  EXPECT_TRUE(bullet.GetBounds().Contains({-1, 0, 0}));
  // The path runs at z = 1.2, so the sphere's nearest side is at 1.15 while the wall ends at 1.
  ConvexShape beside = ConvexShape::Sphere({1, 0, 1.2f}, 0.05f);
  beside.sweep = {-2, 0, 0};
  EXPECT_FALSE(Engine::ShapesOverlap(beside, wall)) << "a path beside the wall does not touch it";
  ConvexShape box = Box({0, 3, 0}, {0.1f, 0.1f, 0.1f});
  box.sweep = {0, -6, 0};
  EXPECT_TRUE(Engine::ShapesOverlap(box, wall)) << "swept boxes too";
}

// The push is what the first shape must move by; the second stays put. For the sphere centred
// inside the box at z = -0.8, the near face is at -1 and the radius is 0.5, so the centre has to
// reach -1.5, a push of -0.7. For the two boxes the overlap is 0.5 in x but 1.8 in y, so x is the
// shorter way out.
TEST(ShapeQueries, SeparatingPushMovesTheShortestWayOut) {
  struct Case {
    const char* name;
    ConvexShape mover, fixed;
    Vector3 push;
  } cases[] = {
      {"sphere into a face",
       ConvexShape::Sphere({1.3f, 0, 0}, 0.5f),
       Box({0, 0, 0}, {1, 1, 1}),
       {0.2f, 0, 0}},
      {"sphere centre inside",
       ConvexShape::Sphere({0, 0, -0.8f}, 0.5f),
       Box({0, 0, 0}, {1, 1, 1}),
       {0, 0, -0.7f}},
      {"box into a box", Box({1.5f, 0.2f, 0}, {1, 1, 1}), Box({0, 0, 0}, {1, 1, 1}), {0.5f, 0, 0}},
      {"standing capsule in a wall",
       ConvexShape::Capsule({0.7f, 0.5f, 0}, {0.7f, 1.5f, 0}, 0.5f),
       Box({1.5f, 1, 0}, {0.5f, 2, 5}),
       {-0.2f, 0, 0}},
      {"spheres",
       ConvexShape::Sphere({0, 0, 0.5f}, 0.5f),
       ConvexShape::Sphere({0, 0, 0}, 0.5f),
       {0, 0, 0.5f}},
  };
  for (const Case& c : cases) {
    Vector3 push;
    ASSERT_TRUE(Engine::SeparatingPush(c.mover, c.fixed, push)) << c.name;
    EXPECT_NEAR(push.x, c.push.x, 1e-4f) << c.name;
    EXPECT_NEAR(push.y, c.push.y, 1e-4f) << c.name;
    EXPECT_NEAR(push.z, c.push.z, 1e-4f) << c.name;
  }
  Vector3 none;
  EXPECT_FALSE(Engine::SeparatingPush(ConvexShape::Sphere({3, 0, 0}, 0.5f), Box({0, 0, 0}, {1, 1, 1}), none));
}

TEST(ShapeQueries, SeparatingPushAlwaysSeparatesRandomOverlaps) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-1.5f, 1.5f), size(0.1f, 1.2f), angle(0, 360);
  // Counts the placements that really overlapped. Without the minimum at the end, a query that
  // always returned false would skip each case and pass.
  int tested = 0;
  for (int i = 0; i < 3000; ++i) {
    ConvexShape fixed =
        Box({0, 0, 0}, {size(rng), size(rng), size(rng)}, Quaternion::Euler(0, angle(rng), 0));
    Vector3 a{pos(rng), pos(rng), pos(rng)};
    ConvexShape mover = i % 3 == 0 ? ConvexShape::Sphere(a, size(rng))
                        : i % 3 == 1
                            ? ConvexShape::Capsule(a, a + Vector3{0, size(rng), 0}, size(rng) * 0.5f)
                            : Box(a, {size(rng), size(rng), size(rng)}, Quaternion::Euler(angle(rng), 0, 0));
    Vector3 push;
    if (!Engine::SeparatingPush(mover, fixed, push)) continue;
    ++tested;
    // A generous upper bound on a sensible push, built from the extents of both shapes; a result
    // beyond it cannot be the short way out.
    float reach = (mover.Extents() + fixed.Extents()).Magnitude() * 2;
    EXPECT_LE(push.Magnitude(), reach) << "case " << i;
    // Just past touching: the overlap test counts near contact as touching.
    mover.center += push + push.Normalized() * 1e-3f;
    EXPECT_FALSE(Engine::ShapesOverlap(mover, fixed))
        << "case " << i << " kind " << i % 3 << " push " << push.x << " " << push.y << " " << push.z;
  }
  EXPECT_GT(tested, 1000);
}

TEST(ShapeQueries, RaysEnterShapesFromOutsideOnly) {
  // Starts 10 above the origin and 0.2 off the y axis. It meets the top of the unit box after 9
  // units, so a limit of 8 misses. On the capsule's cap the offset lowers the surface to sqrt(0.25
  // - 0.04) = 0.458 above the cap's centre at y = 1, giving a distance of 8.542.
  Engine::Ray down{{0.2f, 10, 0}, {0, -1, 0}};
  struct Case {
    const char* name;
    ConvexShape shape;
    Engine::Ray ray;
    float maxDistance;
    bool hit;
    float distance;
    // Left zero where the normal is not checked, as for the turned box, whose edge is struck
    // exactly where two faces meet.
    Vector3 normal;
  } cases[] = {
      {"box top", Box({0, 0, 0}, {1, 1, 1}), down, 100, true, 9, {0, 1, 0}},
      {"box too far", Box({0, 0, 0}, {1, 1, 1}), down, 8, false, 0, {}},
      {"box from inside", Box({0, 0, 0}, {1, 1, 1}), {{0, 0, 0}, {0, -1, 0}}, 100, false, 0, {}},
      {"box beside", Box({3, 0, 0}, {1, 1, 1}), down, 100, false, 0, {}},
      {"turned box",
       Box({0, 0, 0}, {1, 1, 1}, Quaternion::Euler(0, 0, 45)),
       {{0, 10, 0}, {0, -1, 0}},
       100,
       true,
       10 - std::sqrt(2.0f),
       {}},
      {"sphere", ConvexShape::Sphere({0, 0, 0}, 1), {{-5, 0, 0}, {1, 0, 0}}, 100, true, 4, {-1, 0, 0}},
      {"capsule side",
       ConvexShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
       {{-5, 0.5f, 0}, {1, 0, 0}},
       100,
       true,
       4.5f,
       {-1, 0, 0}},
      {"capsule cap",
       ConvexShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
       down,
       100,
       true,
       10 - 1 - std::sqrt(0.25f - 0.04f),
       {}},
      {"capsule from inside",
       ConvexShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f),
       {{0, 0, 0}, {1, 0, 0}},
       100,
       false,
       0,
       {}},
  };
  for (const Case& c : cases) {
    float distance = -1;
    Vector3 normal;
    bool hit = Engine::RaycastShape(c.shape, c.ray, c.maxDistance, distance, normal);
    ASSERT_EQ(hit, c.hit) << c.name;
    // Distance and normal are compared only after a hit; on a miss the table's values are
    // placeholders.
    if (!hit) continue;
    EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
    if (c.normal != Vector3::Zero()) {
      // The expected normal has length 1, so a unit normal gives a dot product of 1 only when it
      // points the same way.
      EXPECT_NEAR(Vector3::Dot(normal, c.normal), 1.0f, 1e-4f) << c.name;
    }
  }
}
