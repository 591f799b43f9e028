/*
 * Keeps a dense list of the enabled particle systems and steps them in the animation phase. Each
 * system stores its own list index, with -1 for unlisted, so a repeated Add or Remove does nothing
 * and neither has to search.
 */
#include "engine/render/ParticleSimulation.h"

#include "engine/core/Assert.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
ParticleSimulation* currentSimulation = nullptr;
}

ParticleSimulation::ParticleSimulation(Runtime& runtime) : runtime_(runtime) {
  CORVANS_ASSERT(currentSimulation == nullptr, "only one particle simulation may exist at a time");
  currentSimulation = this;
  runtime_.AddSystem(FramePhase::Animation, this);
  // Systems enabled earlier found no current simulation to join, so they are collected here.
  std::vector<ParticleSystem*> existing;
  FindObjectsOfType(existing);
  for (ParticleSystem* ps : existing)
    if (ps->IsActiveAndEnabled()) Add(*ps);
}

ParticleSimulation::~ParticleSimulation() {
  runtime_.RemoveSystem(this);
  // A system may outlive the simulation; a stale slot would make its next Add return early.
  for (ParticleSystem* ps : systems_)
    ps->simulationSlot_ = -1;
  currentSimulation = nullptr;
}

ParticleSimulation* ParticleSimulation::Current() {
  return currentSimulation;
}

void ParticleSimulation::Add(ParticleSystem& ps) {
  if (ps.simulationSlot_ >= 0) return;
  ps.simulationSlot_ = static_cast<int>(systems_.size());
  systems_.push_back(&ps);
}

void ParticleSimulation::Remove(ParticleSystem& ps) {
  int slot = ps.simulationSlot_;
  if (slot < 0) return;
  // The last entry fills the hole. If ps is itself the last, the closing -1 overwrites the slot
  // set just before.
  ParticleSystem* last = systems_.back();
  systems_[static_cast<size_t>(slot)] = last;
  last->simulationSlot_ = slot;
  systems_.pop_back();
  ps.simulationSlot_ = -1;
}

void ParticleSimulation::OnFrame(FramePhase) {
  const float scaled = Time::DeltaTime();
  const float unscaled = Time::UnscaledDeltaTime();
  // Simulating runs no game code, so the list cannot change under the loop.
  for (ParticleSystem* ps : systems_)
    if (ps->IsAlive()) ps->Simulate(ps->UseUnscaledTime ? unscaled : scaled);
}

}  // namespace Engine
