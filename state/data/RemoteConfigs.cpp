/*
 * Moves the remote configuration between three places: the service's active values, a cached
 * record on the device and the defaults supplied by the caller. FetchRemoteConfig reads the
 * service and refreshes the cache, while LoadConfig works from the cache alone. ToMap turns a
 * record into key and value pairs, which ToString also uses for its log text.
 */
#include "state/data/RemoteConfigs.h"

#include "core/persistence/ToolSaver.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/TypeBuilder.h"

namespace Corvans::Data {

void RemoteConfigs::Describe(Engine::TypeBuilder<RemoteConfigs>& t) {
  t.Field("ABSegment", &RemoteConfigs::ABSegment)
      .Field("BalanceVariant", &RemoteConfigs::BalanceVariant)
      .Field("LevelsVariant", &RemoteConfigs::LevelsVariant)
      .Field("TutorialStartFirstBonusLevel", &RemoteConfigs::TutorialStartFirstBonusLevel);
}

std::vector<std::pair<std::string, Platform::RemoteConfigService::Value>> RemoteConfigs::ToMap() const {
  // These keys are spelled again in FetchRemoteConfig and must match there, or a default would be
  // registered under one key and read under another. They differ from the field names in Describe.
  return {{"ab_segment", ABSegment},
          {"balance_variant", BalanceVariant},
          {"levels_variant", LevelsVariant},
          {"tutorial_start_first_bonus_level", TutorialStartFirstBonusLevel}};
}

std::string RemoteConfigs::ToString() const {
  std::string out = "REMOTE CONFIGS:\n";
  for (const auto& [key, value] : ToMap()) {
    out += "  " + key + " : ";
    // A value that is not a bool is taken to be a string; std::get throws for another held type,
    // so a new kind of value needs its own branch.
    if (const bool* b = std::get_if<bool>(&value)) out += *b ? "True" : "False";
    else out += std::get<std::string>(value);
    out += "\n";
  }
  return out;
}

RemoteConfigs RemoteConfigs::LoadConfig(const RemoteConfigs& defaultConfig) {
  // The caller gets a copy, so changing it does not touch the cache until Save is called.
  if (std::shared_ptr<RemoteConfigs> cached = LoadConfig()) return *cached;
  defaultConfig.Save();
  return defaultConfig;
}

std::shared_ptr<RemoteConfigs> RemoteConfigs::LoadConfig() {
  return Plovex::Common::ToolSaver::Instance().Load<RemoteConfigs>(kPathPrefix);
}

void RemoteConfigs::Save() const { Plovex::Common::ToolSaver::Instance().Save(kPathPrefix, *this); }

RemoteConfigs RemoteConfigs::FetchRemoteConfig(const RemoteConfigs& defaultConfig) {
  RemoteConfigs configs = defaultConfig;
  const Platform::RemoteConfigService& service = Platform::RemoteConfigService::Instance();
  // If reading levels_variant throws, the segment and balance variant already hold service values,
  // while the levels variant and tutorial switch stay at their defaults.
  try {
    configs.ABSegment = service.GetString("ab_segment");
    configs.BalanceVariant = service.GetString("balance_variant");
    configs.LevelsVariant = service.GetString("levels_variant");
    configs.TutorialStartFirstBonusLevel = service.GetBoolean("tutorial_start_first_bonus_level");
  } catch (const std::exception& e) {
    static Plovex::Common::PlovexLogger logger("RemoteConfigs", true);
    logger.LogException(e);
  }
  // Runs after a failed read too, so the cache may then hold a mix of service values and defaults.
  configs.Save();
  return configs;
}

}  // namespace Corvans::Data
