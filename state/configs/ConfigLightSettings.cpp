/*
 * Registers the light's colour and intensity by name; the defaults are white and 0.8.
 */
#include "state/configs/ConfigLightSettings.h"

#include "engine/data/TypeBuilder.h"

namespace Corvans::Configs {

void ConfigLightSettings::Describe(Engine::TypeBuilder<ConfigLightSettings>& t) {
  t.Field("Color", &ConfigLightSettings::Color).Field("Intensity", &ConfigLightSettings::Intensity);
}

}  // namespace Corvans::Configs
