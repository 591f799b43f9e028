#include "app/AppTypes.h"

#include "app/demo/DemoComponents.h"
#include "core/CoreTypes.h"
#include "engine/data/TypeOf.h"
#include "platform/net/NetworkSettings.h"
#include "services/ServicesTypes.h"

namespace Corvans::App {

void RegisterAppTypes() {
  Plovex::RegisterCoreTypes();
  RegisterServicesTypes();
  Engine::TypeOf<Platform::NetworkSettings>();
  Engine::TypeOf<Demo::DemoSettings>();
  Engine::TypeOf<Demo::StartupPlaceholder>();
  Engine::TypeOf<Demo::DemoPinger>();
  Engine::TypeOf<Demo::DemoCounter>();
}

}  // namespace Corvans::App
