/*
 * Registers the core types first, then asks the engine for the type of each service config and
 * controller; the results are dropped, because the calls are made only for the registration they
 * cause.
 */
#include "services/ServicesTypes.h"

#include "core/CoreTypes.h"
#include "engine/data/TypeOf.h"
#include "services/ads/AdService.h"
#include "services/analytics/MetricsServiceStart.h"
#include "services/localization/ConfigLocalization.h"
#include "services/sound/ConfigSounds.h"
#include "services/sound/ConfigTaptic.h"
#include "services/sound/SoundController.h"

namespace Corvans {

void RegisterServicesTypes() {
  Plovex::RegisterCoreTypes();
  Engine::TypeOf<Configs::ConfigLocalization>();
  Engine::TypeOf<Configs::ConfigSounds>();
  Engine::TypeOf<Configs::ConfigTaptic>();
  Engine::TypeOf<Controllers::SoundController>();
  Engine::TypeOf<Controllers::AdService>();
  Engine::TypeOf<Controllers::MetricsServiceStart>();
}

}  // namespace Corvans
