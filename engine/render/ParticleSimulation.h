#pragma once
// Steps every enabled particle system once per frame, in the animation phase (after late
// updates, so emitters follow where game code left their objects).
//
// The app and tests create one per runtime, after the runtime and destroyed before it:
//   Engine::ParticleSimulation particles(runtime);
// Without one, particle systems keep their state but do not move. Particle systems enabled
// before it existed are picked up when it is created.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace Engine {

class ParticleSystem;
class Runtime;

class ParticleSimulation final : public FrameSystem {
 public:
  explicit ParticleSimulation(Runtime& runtime);
  ~ParticleSimulation() override;
  ParticleSimulation(const ParticleSimulation&) = delete;
  ParticleSimulation& operator=(const ParticleSimulation&) = delete;

  static ParticleSimulation* Current();

  void OnFrame(FramePhase phase) override;
  size_t Count() const { return systems_.size(); }
  // The enabled particle systems, for the GPU renderer.
  std::span<ParticleSystem* const> Systems() const { return systems_; }

 private:
  friend class ParticleSystem;
  void Add(ParticleSystem& ps);
  void Remove(ParticleSystem& ps);

  Runtime& runtime_;
  std::vector<ParticleSystem*> systems_;
};

}  // namespace Engine
