#pragma once
// What the level's interface asks of the player's squad (the ControlGroup of the level scene).
// The squad registers itself under this interface (ToolBox::AddAs<ISquad>) as well as under
// its own class, so the upgrades, improvements and recovery find it without depending on the
// battle's classes. Everything else the interface wants of the squad goes over the bus
// (SignalUpgradeCharacter, SignalOnClickButtonRecovery, the ability signals).
// Main thread only; callers hold nothing across frames.

namespace Corvans::Controllers {

class ISquad {
 public:
  // Rebuilds the soldiers from the level state: squad size, attack and health upgrades, the
  // passive abilities and the weapons taken; dead soldiers are replaced, keeping their rank
  // only with `saveRank`.
  virtual void UpdateSoldiers(bool saveRank) = 0;
  // Soldiers in the squad, the dead ones included.
  virtual int SoldiersCount() const = 0;
  // Soldiers of the squad whose Death flag is set.
  virtual int DeathSoldiersCount() const = 0;

 protected:
  ~ISquad() = default;
};

}  // namespace Corvans::Controllers
