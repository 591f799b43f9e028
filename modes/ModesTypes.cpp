/*
 * Registers the battle and UI types first, then asks Engine::TypeOf for the night and helicopter
 * classes, dropping the results because the call itself is what matters.
 */
#include "modes/ModesTypes.h"

#include "battle/BattleTypes.h"
#include "engine/data/TypeBuilder.h"
#include "modes/helicopter/EntityHelicopter.h"
#include "modes/helicopter/GameControllerHelicopter.h"
#include "modes/night/BrainNightEnemy.h"
#include "modes/night/GameControllerNight.h"
#include "ui/UITypes.h"

namespace Corvans {

void RegisterModesTypes() {
  RegisterBattleTypes();
  RegisterUITypes();
  Engine::TypeOf<Controllers::GameControllerNight>();
  Engine::TypeOf<Entities::BrainNightEnemy>();
  Engine::TypeOf<Controllers::GameControllerHelicopter>();
  Engine::TypeOf<Entities::EntityHelicopter>();
}

}  // namespace Corvans
