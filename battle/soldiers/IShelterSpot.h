#pragma once
// What a soldier asks of the shelter spot he holds (the spots of a piece of cover implement
// it). While he holds a spot, hits go to the spot; the spot breaks when its health runs out.
#include "battle/components/IVictim.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Component;
}

namespace Corvans::Entities {

class IShelterSpot : public Components::IVictim {
 public:
  // The component that is the spot: its object is where a soldier walks to.
  virtual Engine::Component& SpotComponent() = 0;
  virtual float SpotHealth() const = 0;
  virtual float SpotMaxHealth() const = 0;
  // A spot taken for the first time (or repaired) has no health until its holder gives it.
  virtual void SetSpotHealth(float health, float maxHealth) = 0;
  // Captured: a soldier holds the spot or walks to it, and the squad offers it to nobody else.
  virtual void SetCaptured(bool captured) = 0;
  // The spot slides onto its holder at `position`.
  virtual void AnimateCaptureShelter(const Engine::Vector3& position) = 0;
  // Free again, back where it stood.
  virtual void FreeShelter() = 0;
};

}  // namespace Corvans::Entities
