#pragma once
// Where the autopilot steers the squad, from what it sees. A normal level: along the road
// into the next base; on the base's ground it closes in on the nearest enemy and stands still
// once it is in reach (the squad fights only inside a base and only while it stands), back to the nearest healing point
// while the retreat arrow shows. A night mission: along the road, bending away from every
// enemy near enough to see the squad, into each jail in turn (freeing its hostages) and then
// to the finish zone. A helicopter mission: over each enemy base in turn, hovering above it
// until no enemy is left near it (or a while has passed). A squad that makes no
// way while steered sidesteps for a moment, to a side drawn from the autopilot's stream.
#include <cstdint>

#include "engine/core/RandomStream.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Corvans::App::Autopilot {

struct Screen;
struct SeenFigure;

enum class LevelKind : uint8_t { Normal, Night, Helicopter };

struct Steering {
  bool walk = false;  // false: stand (let go of the stick)
  Engine::Vector2 direction;  // on screen
  bool fighting = false;      // enemies near: the squad fights where it stands
  bool retreating = false;
};

class FieldPilot {
 public:
  static constexpr float kFightRange = 30.0f;  // world units from the squad: a base across
  // Nearer than this an enemy is in the squad's reach: it stands and fights. Farther, inside a
  // base, it closes in first. (A little short of the squad's search range of 14.)
  static constexpr float kShootRange = 12.0f;
  static constexpr float kSeenRange = 12.0f;   // night: how near an enemy may come
  static constexpr float kHealedRange = 2.0f;

  explicit FieldPilot(uint64_t seed) : random_(seed) {}

  // A new scene: the road starts again from its beginning.
  void Reset(LevelKind kind);
  Steering Decide(const Screen& screen, long long frame);

 private:
  Steering AlongRoad(const Screen& screen);
  Steering ToHealing(const Screen& screen) const;
  Steering ToNearestBase(const Screen& screen) const;
  Steering OverBases(const Screen& screen, long long frame);
  Steering ThroughTheNight(const Screen& screen);
  const SeenFigure* NearestEnemy(const Screen& screen, float& distance) const;
  Steering InBase(const Screen& screen);
  void AvoidEnemies(const Screen& screen, Engine::Vector2& direction) const;
  void Unstick(const Screen& screen, long long frame, Steering& s);

  Engine::RandomStream random_;
  LevelKind kind_ = LevelKind::Normal;
  size_t roadProgress_ = 0;
  size_t baseIndex_ = 0;
  size_t jailIndex_ = 0;
  long long hoverSince_ = -1;
  Engine::Vector3 lastPlace_;
  long long lastMovedFrame_ = 0;
  long long sidestepUntil_ = -1;
  Engine::Vector2 sidestep_;
};

}  // namespace Corvans::App::Autopilot
