#pragma once
// The item icons among the sprite shapes: abilities (grenade, plane, med kit, sword, bullets,
// chevrons, book, rank chevrons, wall, helmet, shield, snowflake, burst, bolt, infinity) and
// weapons in side view, barrel to the right (rifle, shotgun, machine gun, sniper rifle). Flat
// silhouettes in the sprite's colour with darker details.
#include "engine/math/Vector2.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {

struct IconSample {
  float distance = 1;  // signed, in the unit square's units (negative inside)
  float shade = 1;
};

// `u`: the point in the unit square (-1..1, y up); `thickness`: strokes, in the same units.
// A shape that is not an icon samples as empty.
IconSample SampleIcon(SpriteShape shape, Vector2 u, float thickness);

}  // namespace Engine::UI
