#pragma once
// A simple particle emitter, for effects only (nothing reacts to particles). It emits over
// time and in bursts during cycles of Duration seconds, ages, moves and recolours its
// particles, and drops them at the end of their lifetime. The simulation is deterministic:
// each Play seeds the emitter from the engine's random source. The particle buffer is sized
// to MaxParticles when playing starts, so running emitters allocate nothing.
//
// Emission directions follow the object's forward axis (+z), as the cone and hemisphere
// shapes open along it. Disabling the object stops the emitter and clears its particles;
// enabling it plays again when PlayOnAwake is set.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/data/EnumEntry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;
class ParticleSimulation;

enum class ParticleShape { Sphere = 0, Hemisphere = 1, Cone = 2, Box = 3 };
std::span<const EnumEntry<ParticleShape>> EnumEntries(ParticleShape*);

// Local: particles move with the emitter's object; World: they stay where they were emitted.
enum class ParticleSpace { Local = 0, World = 1 };
std::span<const EnumEntry<ParticleSpace>> EnumEntries(ParticleSpace*);

// `Count` particles at `Time` seconds into each cycle, repeated `Cycles` times (0: until the
// cycle ends) every `Interval` seconds.
struct ParticleBurst {
  float Time = 0;
  int Count = 30;
  int Cycles = 1;
  float Interval = 0.01f;
  static void Describe(TypeBuilder<ParticleBurst>& t);
};

struct Particle {
  Vector3 Position;  // in the simulation space
  Vector3 Velocity;
  float Age = 0;
  float Lifetime = 1;
  float StartSize = 1;
  float Size = 1;
  Engine::Color Color;
};

class ParticleSystem : public Component {
 public:
  float Duration = 5;  // seconds per emission cycle
  bool Looping = true;
  bool PlayOnAwake = true;
  float StartDelay = 0;
  bool UseUnscaledTime = false;
  ParticleSpace SimulationSpace = ParticleSpace::Local;
  int MaxParticles = 1000;
  Vector2 StartLifetime{5, 5};  // a random value between x and y, per particle
  Vector2 StartSpeed{5, 5};
  Vector2 StartSize{1, 1};
  Engine::Color StartColor = Color::White();
  Engine::Color EndColor = Color::White();  // colour at the end of a particle's life
  float EndSize = 1;                        // size factor at the end of a particle's life
  float GravityModifier = 0;                // times 9.81 units/s² downwards (world -y)
  float RateOverTime = 10;                  // particles per second
  std::vector<ParticleBurst> Bursts;
  ParticleShape Shape = ParticleShape::Cone;
  float ShapeRadius = 1;
  float ShapeAngle = 25;  // cone half-angle, degrees
  Vector3 ShapeBox{1, 1, 1};

  static void Describe(TypeBuilder<ParticleSystem>& t);

  // Starts an emission cycle from its beginning; a system that is still emitting goes on.
  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits `count` particles now (within the buffer's room).
  void Emit(int count);

  bool IsEmitting() const { return emitting_; }
  // Emitting, or particles still alive since the last Play.
  bool IsPlaying() const { return emitting_ || (played_ && !particles_.empty()); }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  std::span<const Particle> Particles() const { return particles_; }
  Vector3 WorldPosition(const Particle& p) const;
  // Seconds into the current cycle (the start delay not counted).
  float CycleTime() const { return cycleTime_; }

  // Replaces burst `index`; index == the burst count appends one.
  void SetBurst(int index, const ParticleBurst& burst);

  // One simulation step (the particle simulation calls this every frame).
  void Simulate(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  ~ParticleSystem() override;

 private:
  friend class ParticleSimulation;

  void SizeBuffer();
  void Age(float dt);
  void EmitCycles(float dt);
  void EmitBetween(float from, float to);
  void EmitOne();
  float NextFloat();
  float RandomIn(const Vector2& range) { return range.x + (range.y - range.x) * NextFloat(); }
  Vector3 RandomUnit();

  std::vector<Particle> particles_;
  size_t limit_ = 0;  // MaxParticles when playing started
  uint32_t rng_ = 1;
  float delayLeft_ = 0;
  float cycleTime_ = 0;
  float rateCarry_ = 0;
  bool emitting_ = false;
  bool played_ = false;
  int simulationSlot_ = -1;
};

}  // namespace Engine
