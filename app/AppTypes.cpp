/*
 * Registers the types authored data may name, first through the state, services, battle, UI and
 * modes functions and then one by one, and RunGame calls it before it builds the runtime, applies
 * the settings files and loads the first scene.
 */
#include "app/AppTypes.h"

#include "app/demo/BenchFight.h"
#include "app/demo/DemoComponents.h"
#include "app/demo/LevelPreview.h"
#include "app/placeholders/Placeholders.h"
#include "battle/BattleTypes.h"
#include "engine/data/TypeOf.h"
#include "modes/ModesTypes.h"
#include "platform/ads/AdMediationSettings.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/net/NetworkSettings.h"
#include "platform/remoteconfig/RemoteConfigSettings.h"
#include "services/ServicesTypes.h"
#include "state/StateTypes.h"
#include "ui/UITypes.h"

namespace Corvans::App {

void RegisterAppTypes() {
  RegisterStateTypes();
  RegisterServicesTypes();
  RegisterBattleTypes();
  RegisterUITypes();
  RegisterModesTypes();
  // The results are dropped: these calls are made for what TypeOf does on the way, so they must
  // stay although nothing uses what they return.
  Engine::TypeOf<Platform::NetworkSettings>();
  Engine::TypeOf<Platform::RemoteConfigSettings>();
  Engine::TypeOf<Platform::AnalyticsSettings>();
  Engine::TypeOf<Platform::AdMediationSettings>();
  Engine::TypeOf<Demo::DemoSettings>();
  Engine::TypeOf<Demo::DemoPinger>();
  Engine::TypeOf<Demo::DemoCounter>();
  Engine::TypeOf<Demo::BenchFight>();
  Engine::TypeOf<Demo::LevelPreview>();
  Engine::TypeOf<SplashProgress>();
  Engine::TypeOf<LevelPlaceholder>();
}

}  // namespace Corvans::App
