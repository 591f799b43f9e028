#pragma once
// Everything a bullet, grenade or explosion can hit: soldiers, buildings, shelter spots and
// shooting targets. Implemented by components; the object a shot touches is asked for its
// victim component with GetVictim.
namespace Engine {
class SceneObject;
}

namespace Corvans::Components {

class IVictim {
 public:
  virtual ~IVictim() = default;
  // `soldierId` is the damage source: a player soldier's SoldierId for his shots and grenades,
  // -1 enemy bullets, -2 air strikes, -3 the squad's commander-death hit, 999 the helicopter,
  // 1500 a shooting range's clean-up hit. Only a player soldier's id earns kill credit.
  virtual void BulletAttack(float attack, int soldierId) = 0;
  virtual bool IsDeath() const = 0;
};

// The object's first live component that is a victim, or null.
IVictim* GetVictim(const Engine::SceneObject& object);

}  // namespace Corvans::Components
