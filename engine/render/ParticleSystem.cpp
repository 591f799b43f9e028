/*
 * Emits, moves and retires the particles of one emitter. Play sizes the buffer, reseeds the
 * generator and resets the cycle. Each Simulate call ages the live particles, then carries the
 * elapsed time through the start delay and the cycles, where EmitBetween turns each stretch into a
 * count for Emit. The particle count stays within limit_, which only SizeBuffer changes, so a new
 * MaxParticles has no effect while emission is running.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {
const EnumEntry<ParticleShape> kShapes[] = {{"Sphere", ParticleShape::Sphere},
                                            {"Hemisphere", ParticleShape::Hemisphere},
                                            {"Cone", ParticleShape::Cone},
                                            {"Box", ParticleShape::Box}};
const EnumEntry<ParticleSpace> kSpaces[] = {{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}};
constexpr int kParticleLimit = 100000;
constexpr float kMinDuration = 0.01f;
constexpr float kMinInterval = 0.001f;
constexpr float kCountCap = 1e6f;
}  // namespace
std::span<const EnumEntry<ParticleShape>> EnumEntries(ParticleShape*) {
  return kShapes;
}
std::span<const EnumEntry<ParticleSpace>> EnumEntries(ParticleSpace*) {
  return kSpaces;
}

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& t) {
  t.Field("Time", &ParticleBurst::Time)
      .Field("Count", &ParticleBurst::Count)
      .Field("Cycles", &ParticleBurst::Cycles)
      .Field("Interval", &ParticleBurst::Interval);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("Duration", &ParticleSystem::Duration)
      .Field("Looping", &ParticleSystem::Looping)
      .Field("PlayOnAwake", &ParticleSystem::PlayOnAwake)
      .Field("StartDelay", &ParticleSystem::StartDelay)
      .Field("UseUnscaledTime", &ParticleSystem::UseUnscaledTime)
      .Field("SimulationSpace", &ParticleSystem::SimulationSpace)
      .Field("MaxParticles", &ParticleSystem::MaxParticles)
      .Field("StartLifetime", &ParticleSystem::StartLifetime)
      .Field("StartSpeed", &ParticleSystem::StartSpeed)
      .Field("StartSize", &ParticleSystem::StartSize)
      .Field("StartColor", &ParticleSystem::StartColor)
      .Field("EndColor", &ParticleSystem::EndColor)
      .Field("EndSize", &ParticleSystem::EndSize)
      .Field("GravityModifier", &ParticleSystem::GravityModifier)
      .Field("RateOverTime", &ParticleSystem::RateOverTime)
      .Field("Bursts", &ParticleSystem::Bursts)
      .Field("Shape", &ParticleSystem::Shape)
      .Field("ShapeRadius", &ParticleSystem::ShapeRadius)
      .Field("ShapeAngle", &ParticleSystem::ShapeAngle)
      .Field("ShapeBox", &ParticleSystem::ShapeBox);
}

// Removes itself here too, so the simulation's list never keeps a pointer to a destroyed system;
// after OnDisable this does nothing.
ParticleSystem::~ParticleSystem() {
  if (ParticleSimulation* sim = ParticleSimulation::Current()) sim->Remove(*this);
}

void ParticleSystem::OnEnable() {
  if (ParticleSimulation* sim = ParticleSimulation::Current()) sim->Add(*this);
  if (PlayOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  if (ParticleSimulation* sim = ParticleSimulation::Current()) sim->Remove(*this);
  Stop(true);
}

void ParticleSystem::SizeBuffer() {
  limit_ = static_cast<size_t>(std::clamp(MaxParticles, 0, kParticleLimit));
  if (particles_.capacity() < limit_) particles_.reserve(limit_);
  // Play can find particles left from an earlier run. Cutting them to the new limit keeps the
  // subtraction in Emit from wrapping below zero.
  if (particles_.size() > limit_) particles_.resize(limit_);
}

void ParticleSystem::Play() {
  if (emitting_) return;
  SizeBuffer();
  // Xorshift never leaves the state zero, so the lowest bit is forced on.
  rng_ = Random::NextUInt() | 1u;
  delayLeft_ = std::max(StartDelay, 0.0f);
  cycleTime_ = 0;
  rateCarry_ = 0;
  emitting_ = true;
  played_ = true;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::SetBurst(int index, const ParticleBurst& burst) {
  if (index < 0 || index > static_cast<int>(Bursts.size())) {
    Log::Error("ParticleSystem on '" + Owner().Path() + "': no burst " + std::to_string(index) + " (it has " +
               std::to_string(Bursts.size()) + ")");
    return;
  }
  if (index == static_cast<int>(Bursts.size()))
    Bursts.push_back(burst);
  else
    Bursts[static_cast<size_t>(index)] = burst;
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Ageing comes first, so particles emitted in this step are drawn at their starting point and
  // first move in the next one.
  Age(dt);
  if (emitting_) EmitCycles(dt);
}

void ParticleSystem::Age(float dt) {
  const float gravity = 9.81f * GravityModifier * dt;
  // Gravity points down in the world, so for local particles it is turned into the object's space;
  // a tilted emitter still drops them straight down.
  Vector3 fall = SimulationSpace == ParticleSpace::World
                     ? Vector3(0, -gravity, 0)
                     : GetTransform().InverseTransformDirection({0, -gravity, 0});
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.Age += dt;
    if (p.Age >= p.Lifetime) {
      p = particles_.back();  // order carries no meaning; removal stays O(1)
      particles_.pop_back();
      // The index stays put, because the particle moved in from the back has not been aged yet.
      continue;
    }
    // Velocity changes before position, so the new speed already counts for this step.
    p.Velocity += fall;
    p.Position += p.Velocity * dt;
    float t = p.Age / p.Lifetime;
    // Size scales each particle's own start size: 2 with an EndSize of 0.5 gives 1.5 at half its
    // life. The colours and EndSize are read from the system at every step, so changing them also
    // affects live particles.
    p.Size = p.StartSize * Mathf::LerpUnclamped(1.0f, EndSize, t);
    p.Color = Color::LerpUnclamped(StartColor, EndColor, t);
    ++i;
  }
}

void ParticleSystem::EmitCycles(float dt) {
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // Time left over after the delay goes into emission: 0.1 s of delay and a step of 0.25 s leave
    // 0.15 s.
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  const float duration = std::max(Duration, kMinDuration);
  float t = cycleTime_ + dt;
  // A step that crosses cycle ends is split there. With a Duration of 1, a cycle time of 0.8 and a
  // step of 0.5, it emits over 0.8 to 1 and then 0 to 0.3. The minimum duration makes every pass
  // shorten t, so the loop ends.
  while (t >= duration) {
    EmitBetween(cycleTime_, duration);
    if (!Looping) {
      cycleTime_ = duration;
      emitting_ = false;
      return;
    }
    t -= duration;
    cycleTime_ = 0;
  }
  EmitBetween(cycleTime_, t);
  cycleTime_ = t;
}

// Emission over [from, to) of the cycle: a burst time equal to `to` belongs to the next step.
void ParticleSystem::EmitBetween(float from, float to) {
  if (to <= from) return;
  // Counts beyond the buffer are pointless; the caps keep the arithmetic in range.
  rateCarry_ = std::min(rateCarry_ + std::max(RateOverTime, 0.0f) * (to - from), kCountCap);
  // The fraction is carried over: at 10 per second and steps of 0.016 s, each step adds 0.16, so
  // the seventh reaches 1.12, emits one and keeps 0.12.
  double count = std::floor(rateCarry_);
  rateCarry_ -= static_cast<float>(count);
  const double duration = std::max(Duration, kMinDuration);
  for (const ParticleBurst& b : Bursts) {
    if (b.Count <= 0) continue;
    // Zero or fewer cycles means no limit on repeats; the cycle's end then bounds them below.
    const double repeats = b.Cycles > 0 ? b.Cycles : std::numeric_limits<double>::infinity();
    // Without an interval all repeats fall on the same moment, so they are emitted together;
    // unlimited repeats count as one.
    if (b.Interval <= 0) {
      if (b.Time >= from && b.Time < to)
        count += static_cast<double>(b.Count) * (b.Cycles > 0 ? b.Cycles : 1);
      continue;
    }
    // Occurrences k with from <= Time + k * Interval < to, within the cycle and the repeats.
    const double interval = std::max(b.Interval, kMinInterval);
    // With Time 0, Interval 0.25 and a stretch from 0.5 to 1, first is 2 and last is 3: the bursts
    // at 0.5 and 0.75. Three Cycles would lower last to 2 and leave only the one at 0.5.
    double first = std::max(std::ceil((from - b.Time) / interval), 0.0);
    double last = std::ceil((to - b.Time) / interval) - 1;
    last = std::min({last, std::ceil((duration - b.Time) / interval) - 1, repeats - 1});
    if (last >= first) count += (last - first + 1) * b.Count;
  }
  // The cap is applied while the count is still a double, since converting one too large for int
  // is undefined.
  Emit(static_cast<int>(std::min(count, static_cast<double>(kCountCap))));
}

void ParticleSystem::Emit(int count) {
  // Emit may be called before any Play, when the limit is still zero and would leave no room.
  if (!played_ && limit_ == 0) SizeBuffer();
  size_t room = limit_ - particles_.size();
  size_t n = count > 0 ? std::min(static_cast<size_t>(count), room) : 0;
  for (size_t i = 0; i < n; ++i)
    EmitOne();
}

float ParticleSystem::NextFloat() {
  // xorshift32: the emitter's own stream, seeded from the engine's random source on Play.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
  return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

Vector3 ParticleSystem::RandomUnit() {
  // An even spread of z and of the angle around it covers the sphere evenly, without crowding at
  // the poles.
  float z = NextFloat() * 2.0f - 1.0f;
  float a = NextFloat() * 2.0f * Mathf::PI;
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

void ParticleSystem::EmitOne() {
  Vector3 position, direction;
  switch (Shape) {
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere:
      direction = RandomUnit();
      if (Shape == ParticleShape::Hemisphere) direction.z = std::fabs(direction.z);
      // The cube root spreads positions evenly through the volume; a plain random radius would
      // crowd the centre.
      position = direction * (ShapeRadius * std::cbrt(NextFloat()));
      break;
    case ParticleShape::Cone: {
      float a = NextFloat() * 2.0f * Mathf::PI;
      float d = std::sqrt(NextFloat());  // uniform over the disc
      Vector3 disc{std::cos(a) * d, std::sin(a) * d, 0};
      position = disc * ShapeRadius;
      // The tilt grows with the distance from the axis: the centre goes straight ahead, the rim
      // leans by the full ShapeAngle. The clamp stops short of 90 degrees, where the tangent has
      // no finite value.
      float spread = std::tan(Mathf::Clamp(ShapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
      direction = Vector3(disc.x * spread, disc.y * spread, 1).Normalized();
      break;
    }
    case ParticleShape::Box:
      position = {(NextFloat() - 0.5f) * ShapeBox.x, (NextFloat() - 0.5f) * ShapeBox.y,
                  (NextFloat() - 0.5f) * ShapeBox.z};
      direction = Vector3::Forward();
      break;
  }
  Particle p;
  // A zero or negative lifetime becomes a tiny positive one, so the particle appears and is
  // dropped by the next step of ordinary length.
  p.Lifetime = std::max(RandomIn(StartLifetime), 1e-4f);
  p.StartSize = p.Size = RandomIn(StartSize);
  p.Color = StartColor;
  Vector3 velocity = direction * RandomIn(StartSpeed);
  // World particles are converted once, here, and no longer follow the object; local ones are
  // converted when WorldPosition is asked.
  if (SimulationSpace == ParticleSpace::World) {
    const Transform& t = GetTransform();
    p.Position = t.TransformPoint(position);
    p.Velocity = t.TransformDirection(velocity);
  } else {
    p.Position = position;
    p.Velocity = velocity;
  }
  particles_.push_back(p);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  return SimulationSpace == ParticleSpace::World ? p.Position : GetTransform().TransformPoint(p.Position);
}

}  // namespace Engine
