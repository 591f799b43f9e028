#pragma once
// Signals: combat, deaths and the squad.
#include <cstdint>

namespace Corvans {

struct SignalDeathEnemy {
  int32_t BaseIndex = 0;  // the enemy base the dead enemy belonged to
};

struct SignalDestroyBuilding {
  int32_t BaseIndex = 0;
};

struct SignalDeathCorvan {
  int32_t SoldierId = 0;   // the dead soldier's id
  bool Commander = false;  // whether it was the squad's commander
};

struct SignalDeathBullet {
  int32_t SoldierId = 0;  // the soldier whose shot killed
};

struct SignalGameOver {};
struct SignalGeneratedEnemies {};
struct SignalFindNewShelter {};
struct SignalSetImmunityEnemy {};
struct SignalSetImmunityCorvan {};
struct SignalRemoveCommanderImmunity {};

struct SignalRetreat {
  bool Status = false;  // true when the squad must retreat
};

struct SignalEnterHealingZone {};
struct SignalShowHealingZones {};
struct SignalBeginExplosions {};
struct SignalUIRevive {};

}  // namespace Corvans
