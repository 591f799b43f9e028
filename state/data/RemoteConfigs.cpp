#include "state/data/RemoteConfigs.h"

#include "engine/data/TypeBuilder.h"

namespace Corvans::Data {

void RemoteConfigs::Describe(Engine::TypeBuilder<RemoteConfigs>& t) {
  t.Field("ABSegment", &RemoteConfigs::ABSegment)
      .Field("BalanceVariant", &RemoteConfigs::BalanceVariant)
      .Field("LevelsVariant", &RemoteConfigs::LevelsVariant)
      .Field("TutorialStartFirstBonusLevel", &RemoteConfigs::TutorialStartFirstBonusLevel);
}

std::vector<std::pair<std::string, Platform::RemoteConfigService::Value>> RemoteConfigs::ToMap() const {
  return {{"ab_segment", ABSegment},
          {"balance_variant", BalanceVariant},
          {"levels_variant", LevelsVariant},
          {"tutorial_start_first_bonus_level", TutorialStartFirstBonusLevel}};
}

std::string RemoteConfigs::ToString() const {
  std::string out = "REMOTE CONFIGS:\n";
  for (const auto& [key, value] : ToMap()) {
    out += "  " + key + " : ";
    if (const bool* b = std::get_if<bool>(&value)) out += *b ? "True" : "False";
    else out += std::get<std::string>(value);
    out += "\n";
  }
  return out;
}

}  // namespace Corvans::Data
