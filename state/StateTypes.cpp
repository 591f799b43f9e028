/*
 * Registers the state layer's types by calling Engine::TypeOf for one after another, following the
 * core registration. The returned values are dropped, so the calls matter for what they do inside
 * and not for their results. The list is written by hand, and a new type that authored data names
 * directly belongs in it.
 */
#include "state/StateTypes.h"

#include "core/CoreTypes.h"
#include "engine/data/TypeOf.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigBaseImprovements.h"
#include "state/configs/ConfigBonusItems.h"
#include "state/configs/ConfigBosses.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigLightSettings.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/ConfigMessages.h"
#include "state/configs/ConfigSkins.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/InitGameController.h"
#include "state/controllers/SessionData.h"
#include "state/helpers/RemoteServicesStart.h"
#include "state/items/DataWeaponPositions.h"
#include "state/items/ItemSkin.h"

namespace Corvans {

void RegisterStateTypes() {
  // The core types go first, so they are already known when the types of this layer, which build
  // on core headers, are described.
  Plovex::RegisterCoreTypes();
  using namespace Configs;
  // Here a referenced type comes before the type that holds it, as with ConfigBalanceHard before
  // ConfigBalance and ItemBaseImprovement before ConfigBaseImprovements.
  Engine::TypeOf<ConfigBalanceHard>();
  Engine::TypeOf<ConfigBalance>();
  Engine::TypeOf<ConfigLevel>();
  Engine::TypeOf<ConfigBonusLevel>();
  Engine::TypeOf<ConfigCommonLevels>();
  Engine::TypeOf<ConfigBonusItems>();
  Engine::TypeOf<ConfigLightSettings>();
  Engine::TypeOf<ConfigMain>();
  Engine::TypeOf<Data::Items::ItemAbility>();
  Engine::TypeOf<Data::Items::ItemWeapon>();
  Engine::TypeOf<Data::Items::ConfigBulletPack>();
  Engine::TypeOf<GameSettings>();
  Engine::TypeOf<Data::Items::DataWeaponPositions>();
  Engine::TypeOf<ConfigMessages>();
  Engine::TypeOf<Data::Items::ItemSkin>();
  Engine::TypeOf<ConfigSkins>();
  Engine::TypeOf<BossCharacterConfig>();
  Engine::TypeOf<ConfigBosses>();
  Engine::TypeOf<Data::Items::ItemBaseImprovement>();
  Engine::TypeOf<ConfigBaseImprovements>();
  Engine::TypeOf<Controllers::DataHelper>();
  Engine::TypeOf<Controllers::SessionData>();
  Engine::TypeOf<Controllers::InitGameController>();
  Engine::TypeOf<Helpers::RemoteServicesStart>();
}

}  // namespace Corvans
