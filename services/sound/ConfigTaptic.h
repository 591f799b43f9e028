/*
 * Holds one haptic type for each of six game events, as an asset that SoundController reads when
 * the event happens; a member is the light haptic until another is set.
 */
#pragma once
// Which haptic each event of the game gives.
#include "engine/data/Asset.h"
#include "services/sound/TapticTypes.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {

class ConfigTaptic : public Engine::Asset {
 public:
  TapticTypes Collision = TapticTypes::Light;
  TapticTypes CollectMoney = TapticTypes::Light;
  TapticTypes Ui = TapticTypes::Light;
  TapticTypes UiDialog = TapticTypes::Light;
  TapticTypes Alarm = TapticTypes::Light;
  TapticTypes FoundCorvan = TapticTypes::Light;

  static void Describe(Engine::TypeBuilder<ConfigTaptic>& t);
};

}  // namespace Corvans::Configs
