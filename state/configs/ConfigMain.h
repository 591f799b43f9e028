#pragma once
// The root of the game's configuration: the balances, the level orders, the initial saves and
// the items, with the balance and level order chosen by the remote experiment variants.
#include "core/registry/INeedInitialization.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/Asset.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigBaseImprovements.h"
#include "state/configs/ConfigBonusItems.h"
#include "state/configs/ConfigBosses.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigSkins.h"
#include "state/data/DataGameState3.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Data {
struct RemoteConfigs;
}

namespace Corvans::Configs {

class ConfigMain : public Engine::Asset, public Plovex::Common::INeedInitialization {
 public:
  Engine::AssetRef<ConfigBalance> BalanceMain;
  Engine::AssetRef<ConfigBalance> BalanceVariantA;
  Engine::AssetRef<ConfigBalance> BalanceVariantB;
  Data::DataGameState3 InitGameState;
  Data::DataGameState3 DebugGameState;
  Engine::AssetRef<ConfigCommonLevels> LevelsDefault;
  Engine::AssetRef<ConfigCommonLevels> LevelsVariantB;
  Engine::AssetRef<ConfigBonusItems> BonusItems;
  Engine::AssetRef<Configs::ConfigSkins> ConfigSkins;
  // The home base's buildings; unset in a build without the home base.
  Engine::AssetRef<ConfigBaseImprovements> BaseImprovements;
  Engine::AssetRef<Configs::ConfigBosses> ConfigBosses;

  static void Describe(Engine::TypeBuilder<ConfigMain>& t);
  void Initialize() override {}

  // The balance of the registered remote variant ("variant_a", "variant_b"), else the main one.
  const ConfigBalance& Balance() const;
  // "variant_b" levels when that variant is registered, else the default order.
  const ConfigCommonLevels& Levels() const;
  bool TryGetRemoteConfigs(const Data::RemoteConfigs*& configs) const;
  // The initial record of a new game, used directly (not copied again).
  Data::DataGameState3& InitState(bool debugState);
  static Data::DataEnemyBase InitEnemyBase(int index) { return Data::DataEnemyBase{index, false}; }

 private:
  mutable Plovex::Common::PlovexLogger logger{"ConfigMain", true};
};

}  // namespace Corvans::Configs
