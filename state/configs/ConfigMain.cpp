/*
 * Picks the balance and the level order at the moment they are asked for, by looking up the remote
 * configuration in the ToolBox and comparing its variant names. Without a remote configuration a
 * warning is logged and the main or default asset is used. Whichever asset is chosen passes
 * through Required, so an unset one throws instead of being dereferenced.
 */
#include "state/configs/ConfigMain.h"

#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "state/data/RemoteConfigs.h"

namespace Corvans::Configs {

namespace {
// A missing authored reference is a content error: fail loudly rather than read through null.
template <class T>
const T& Required(const Engine::AssetRef<T>& ref, const char* field) {
  // The field name goes into the message, so the error tells which reference to fill in.
  if (!ref) throw std::runtime_error(std::string("ConfigMain.") + field + " is not set");
  return *ref;
}
}  // namespace

void ConfigMain::Describe(Engine::TypeBuilder<ConfigMain>& t) {
  t.Field("BalanceMain", &ConfigMain::BalanceMain)
      .Field("BalanceVariantA", &ConfigMain::BalanceVariantA)
      .Field("BalanceVariantB", &ConfigMain::BalanceVariantB)
      .Field("InitGameState", &ConfigMain::InitGameState)
      .Field("DebugGameState", &ConfigMain::DebugGameState)
      .Field("LevelsDefault", &ConfigMain::LevelsDefault)
      .Field("LevelsVariantB", &ConfigMain::LevelsVariantB)
      .Field("BonusItems", &ConfigMain::BonusItems)
      .Field("BaseImprovements", &ConfigMain::BaseImprovements)
      .Field("ConfigSkins", &ConfigMain::ConfigSkins)
      .Field("ConfigBosses", &ConfigMain::ConfigBosses);
}

bool ConfigMain::TryGetRemoteConfigs(const Data::RemoteConfigs*& configs) const {
  // `configs` is written in both cases, so a false result leaves it null and not at the caller's
  // old value.
  configs = Plovex::Common::ToolBox::Has<Data::RemoteConfigs>() ? Plovex::Common::ToolBox::Get<Data::RemoteConfigs>()
                                                                 : nullptr;
  return configs != nullptr;
}

// Nothing is cached: the answer can change between calls once a remote configuration is
// registered, so a reference kept from an earlier call may belong to another variant.
const ConfigBalance& ConfigMain::Balance() const {
  const Data::RemoteConfigs* remote = nullptr;
  if (!TryGetRemoteConfigs(remote)) {
    logger.LogWarning("CloudConfigs not found for Balance, used MainBalance");
    return Required(BalanceMain, "BalanceMain");
  }
  if (remote->BalanceVariant == "variant_a") return Required(BalanceVariantA, "BalanceVariantA");
  if (remote->BalanceVariant == "variant_b") return Required(BalanceVariantB, "BalanceVariantB");
  // An empty or unrecognised variant name ends here, without a warning.
  return Required(BalanceMain, "BalanceMain");
}

const ConfigCommonLevels& ConfigMain::Levels() const {
  const Data::RemoteConfigs* remote = nullptr;
  if (!TryGetRemoteConfigs(remote)) {
    logger.LogWarning("CloudConfigs not found for Levels, used LevelsDefault");
    return Required(LevelsDefault, "LevelsDefault");
  }
  // LevelsVariant is read separately from BalanceVariant, so the two choices are independent;
  // "variant_a" has no level order of its own and gets the default.
  if (remote->LevelsVariant == "variant_b") return Required(LevelsVariantB, "LevelsVariantB");
  return Required(LevelsDefault, "LevelsDefault");
}

Data::DataGameState3& ConfigMain::InitState(bool debugState) {
  if (!debugState) {
    // Clears the list in the configuration's own record, which the caller then receives by
    // reference, so later changes to that record are made in this object too.
    InitGameState.LevelState.AbilityIndexes.clear();
    return InitGameState;
  }
  // The debug record keeps the abilities it was authored with.
  return DebugGameState;
}

}  // namespace Corvans::Configs
