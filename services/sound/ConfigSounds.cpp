/*
 * Binds each sound member to the name its authored value is stored under; changing one of these
 * strings would break the match with data authored under the old name.
 */
#include "services/sound/ConfigSounds.h"

#include "engine/data/TypeBuilder.h"

namespace Corvans::Configs {

void ConfigSounds::Describe(Engine::TypeBuilder<ConfigSounds>& t) {
  using C = ConfigSounds;
  t.Field("Buy", &C::Buy)
      .Field("Shoot", &C::Shoot)
      .Field("Victory", &C::Victory)
      .Field("Music", &C::Music)
      .Field("RadioRetreat", &C::RadioRetreat)
      .Field("AirStrike", &C::AirStrike)
      .Field("Healing", &C::Healing)
      .Field("Gold", &C::Gold)
      .Field("DeathSounds", &C::DeathSounds)
      .Field("ShootSounds", &C::ShootSounds)
      .Field("ShootingAudioMixer", &C::ShootingAudioMixer);
}

}  // namespace Corvans::Configs
