/*
 * Registers the six haptic members by name; authored data is matched by these strings, so they
 * must stay as authored.
 */
#include "services/sound/ConfigTaptic.h"

#include "engine/data/TypeBuilder.h"

namespace Corvans::Configs {

void ConfigTaptic::Describe(Engine::TypeBuilder<ConfigTaptic>& t) {
  using C = ConfigTaptic;
  t.Field("Collision", &C::Collision)
      .Field("CollectMoney", &C::CollectMoney)
      .Field("Ui", &C::Ui)
      .Field("UiDialog", &C::UiDialog)
      .Field("Alarm", &C::Alarm)
      .Field("FoundCorvan", &C::FoundCorvan);
}

}  // namespace Corvans::Configs
