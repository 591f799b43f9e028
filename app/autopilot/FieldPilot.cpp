#include "app/autopilot/FieldPilot.h"

#include <cmath>

#include "app/autopilot/Screen.h"

namespace Corvans::App::Autopilot {

namespace {
constexpr size_t kRoadLookAhead = 3;      // segments ahead of the nearest one
constexpr size_t kRoadSearch = 8;         // how far along the road the nearest is looked for
constexpr long long kStuckFrames = 240;   // steered four seconds without making way
constexpr long long kSidestepFrames = 60;
constexpr long long kHoverFrames = 180;   // helicopter: at least three seconds over each base
constexpr long long kHoverLongest = 1200; // and at most twenty
constexpr float kOverBase = 4.0f;
constexpr float kBaseMiddle = 3.0f;   // near enough to a base's middle
constexpr float kInJail = 2.5f;       // near enough to a jail to have opened it
constexpr float kBaseCleared = 12.0f; // helicopter: no enemy this near the base's middle

// Where `to` lies from `from` on the screen: the way a player drags the stick.
Engine::Vector2 ScreenWay(const SeenFigure& from, const SeenFigure& to) { return to.screen - from.screen; }

float FlatDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

void FieldPilot::Reset(LevelKind kind) {
  kind_ = kind;
  roadProgress_ = 0;
  baseIndex_ = 0;
  jailIndex_ = 0;
  hoverSince_ = -1;
  lastMovedFrame_ = 0;
  sidestepUntil_ = -1;
}

Steering FieldPilot::Decide(const Screen& screen, long long frame) {
  Steering s;
  if (!screen.squadSeen) return s;
  if (kind_ == LevelKind::Helicopter) {
    s = OverBases(screen, frame);
  } else if (kind_ == LevelKind::Normal && screen.retreatArrow && !screen.healingPoints.empty()) {
    s = ToHealing(screen);
  } else if (kind_ == LevelKind::Normal && screen.squadInBase) {
    s = InBase(screen);
  } else if (kind_ == LevelKind::Night) {
    s = ThroughTheNight(screen);
    AvoidEnemies(screen, s.direction);
  } else {
    s = AlongRoad(screen);
  }
  Unstick(screen, frame, s);
  return s;
}

// Towards a segment a little ahead of the nearest one; progress never goes back, so roads
// that pass near each other do not turn the squad round.
Steering FieldPilot::AlongRoad(const Screen& screen) {
  Steering s;
  if (screen.road.empty()) return s;
  const size_t last = screen.road.size() - 1;
  if (roadProgress_ > last) roadProgress_ = last;
  size_t nearest = roadProgress_;
  float best = FlatDistance(screen.road[nearest].world, screen.squad.world);
  for (size_t i = roadProgress_ + 1; i <= last && i <= roadProgress_ + kRoadSearch; ++i) {
    const float d = FlatDistance(screen.road[i].world, screen.squad.world);
    if (d < best) best = d, nearest = i;
  }
  roadProgress_ = nearest;
  const size_t target = nearest + kRoadLookAhead > last ? last : nearest + kRoadLookAhead;
  if (target == nearest && best < 1.5f) return ToNearestBase(screen);  // the road's end
  s.walk = true;
  s.direction = ScreenWay(screen.squad, screen.road[target]);
  return s;
}

// Where a road stops short of its base, the last steps go straight onto the base's ground;
// standing on it, the squad waits there.
Steering FieldPilot::ToNearestBase(const Screen& screen) const {
  Steering s;
  if (screen.squadInBase) return s;
  const SeenFigure* nearest = nullptr;
  float best = 0;
  for (const SeenFigure& b : screen.bases) {
    const float d = FlatDistance(b.world, screen.squad.world);
    if (nearest == nullptr || d < best) nearest = &b, best = d;
  }
  if (nearest == nullptr) return s;
  s.walk = true;
  s.direction = ScreenWay(screen.squad, *nearest);
  return s;
}

Steering FieldPilot::ToHealing(const Screen& screen) const {
  Steering s;
  s.retreating = true;
  const SeenFigure* nearest = nullptr;
  float best = 0;
  for (const SeenFigure& h : screen.healingPoints) {
    const float d = FlatDistance(h.world, screen.squad.world);
    if (nearest == nullptr || d < best) nearest = &h, best = d;
  }
  if (nearest == nullptr || best < kHealedRange) return s;
  s.walk = true;
  s.direction = ScreenWay(screen.squad, *nearest);
  return s;
}

Steering FieldPilot::OverBases(const Screen& screen, long long frame) {
  Steering s;
  if (screen.bases.empty()) return AlongRoad(screen);
  const SeenFigure& base = screen.bases[baseIndex_ % screen.bases.size()];
  if (FlatDistance(base.world, screen.squad.world) < kOverBase) {
    if (hoverSince_ < 0) hoverSince_ = frame;
    const long long hovered = frame - hoverSince_;
    bool cleared = true;
    for (const SeenFigure& e : screen.enemies)
      if (FlatDistance(e.world, base.world) < kBaseCleared) cleared = false;
    if ((hovered >= kHoverFrames && cleared) || hovered >= kHoverLongest) {
      ++baseIndex_;
      hoverSince_ = -1;
    }
    s.fighting = true;
    return s;
  }
  s.walk = true;
  s.direction = ScreenWay(screen.squad, base);
  return s;
}

// A base is laid out to be fought from its middle: the squad walks there and stands until the
// barrier goes; it closes in on an enemy that stays out of reach once no other is left near.
Steering FieldPilot::InBase(const Screen& screen) {
  const SeenFigure* base = screen.squadBase >= 0 ? &screen.bases[static_cast<size_t>(screen.squadBase)] : nullptr;
  if (base != nullptr && base->open) return AlongRoad(screen);  // taken: on along the road
  float distance = 0;
  const SeenFigure* enemy = NearestEnemy(screen, distance);
  Steering s;
  s.fighting = enemy != nullptr;
  if (base != nullptr && FlatDistance(base->world, screen.squad.world) > kBaseMiddle) {
    s.walk = true;
    s.direction = ScreenWay(screen.squad, *base);
    return s;
  }
  // Stand: the squad fights only while standing; with nobody in sight it waits for the waves.
  if (enemy == nullptr || distance <= kShootRange) return s;
  s.walk = true;
  s.direction = ScreenWay(screen.squad, *enemy);
  return s;
}

// In a base: its own enemies, and any other within reach (a wave running in); the next base's
// defenders behind the barrier are not this fight.
const SeenFigure* FieldPilot::NearestEnemy(const Screen& screen, float& distance) const {
  const SeenFigure* nearest = nullptr;
  for (const SeenFigure& e : screen.enemies) {
    const float d = FlatDistance(e.world, screen.squad.world);
    const bool ours = e.base == screen.squadBase || (e.base < 0 && d <= kShootRange);
    if (ours && (nearest == nullptr || d < distance)) nearest = &e, distance = d;
  }
  return nearest;
}

Steering FieldPilot::ThroughTheNight(const Screen& screen) {
  while (jailIndex_ < screen.jails.size() &&
         FlatDistance(screen.jails[jailIndex_].world, screen.squad.world) < kInJail)
    ++jailIndex_;
  const SeenFigure* goal = jailIndex_ < screen.jails.size() ? &screen.jails[jailIndex_]
                           : screen.finishSeen                 ? &screen.finish
                                                               : nullptr;
  if (goal == nullptr) return AlongRoad(screen);
  Steering s;
  s.walk = true;
  s.direction = ScreenWay(screen.squad, *goal);
  return s;
}

// Each enemy within sight pushes the way off, the nearer the harder.
void FieldPilot::AvoidEnemies(const Screen& screen, Engine::Vector2& direction) const {
  const float length = direction.Magnitude();
  if (length < 1e-3f) return;
  Engine::Vector2 way = direction / length;
  for (const SeenFigure& e : screen.enemies) {
    const float d = FlatDistance(screen.squad.world, e.world);
    if (d < 1e-3f || d > kSeenRange) continue;
    const float push = (kSeenRange - d) / kSeenRange * 2.0f;
    // Away from the enemy as the screen shows it.
    Engine::Vector2 away = ScreenWay(e, screen.squad);
    const float a = away.Magnitude();
    if (a > 1e-3f) way = way + away * (push / a);
  }
  direction = way;
}

void FieldPilot::Unstick(const Screen& screen, long long frame, Steering& s) {
  if (!s.walk || FlatDistance(lastPlace_, screen.squad.world) > 0.5f) {
    lastPlace_ = screen.squad.world;
    lastMovedFrame_ = frame;
  }
  if (frame < sidestepUntil_) {
    s.walk = true;
    s.direction = sidestep_;
    return;
  }
  if (!s.walk || frame - lastMovedFrame_ < kStuckFrames) return;
  const float side = random_.Range(0, 2) == 0 ? -1.0f : 1.0f;
  sidestep_ = Engine::Vector2{-s.direction.y, s.direction.x} * side;
  sidestepUntil_ = frame + kSidestepFrames;
  lastMovedFrame_ = frame;
  s.direction = sidestep_;
}

}  // namespace Corvans::App::Autopilot
