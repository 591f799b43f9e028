/*
 * Registers the fields of a boss and of the boss list, and finds a boss by scanning the list for
 * its level number.
 */
#include "state/configs/ConfigBosses.h"

#include "engine/data/TypeBuilder.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"

namespace Corvans::Configs {

void BossCharacterConfig::Describe(Engine::TypeBuilder<BossCharacterConfig>& t) {
  t.Field("Name", &BossCharacterConfig::Name)
      .Field("Avatar", &BossCharacterConfig::Avatar)
      .Field("Level", &BossCharacterConfig::Level)
      .Field("Template", &BossCharacterConfig::Template);
}

void ConfigBosses::Describe(Engine::TypeBuilder<ConfigBosses>& t) {
  t.Field("Bosses", &ConfigBosses::Bosses);
}

const BossCharacterConfig* ConfigBosses::FindBossByLevel(int level) const {
  // Series order decides between two bosses of the same level; unset entries are passed over.
  for (const auto& boss : Bosses)
    if (boss && boss->Level == level) return boss.Get();
  return nullptr;
}

}  // namespace Corvans::Configs
