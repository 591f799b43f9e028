#include "state/StateTypes.h"

#include "core/CoreTypes.h"
#include "engine/data/TypeOf.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigBonusItems.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigLightSettings.h"
#include "state/configs/ConfigMain.h"

namespace Corvans {

void RegisterStateTypes() {
  Plovex::RegisterCoreTypes();
  using namespace Configs;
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
}

}  // namespace Corvans
