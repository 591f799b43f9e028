/*
 * Registers the core component and asset types by asking for each one's type description; the
 * returned values are dropped, as the calls matter only for their effect.
 */
#include "core/CoreTypes.h"

#include "core/behaviour/Entity.h"
#include "core/helpers/PlayerJoystick.h"
#include "core/helpers/Pool.h"
#include "core/helpers/ScriptFollow.h"
#include "core/registry/ConfigBundle.h"
#include "core/registry/SceneStarter.h"
#include "core/signals/SignalReceiver.h"
#include "core/tools/Unwrapper.h"
#include "engine/EngineTypes.h"
#include "engine/data/TypeOf.h"

namespace Plovex {

void RegisterCoreTypes() {
  // Engine types go in first; PlayerJoystick, for one, names an engine type as its base.
  Engine::RegisterEngineTypes();
  Engine::TypeOf<Common::ConfigBundle>();
  Engine::TypeOf<Common::SceneStarter>();
  Engine::TypeOf<Controllers::SignalReceiver>();
  Engine::TypeOf<Behaviour::Entity>();
  Engine::TypeOf<Behaviour::Behaviour>();
  Engine::TypeOf<Helpers::Unwrapper>();
  Engine::TypeOf<Helpers::Pool>();
  Engine::TypeOf<Helpers::ScriptFollow>();
  Engine::TypeOf<Helpers::PlayerJoystick>();
}

}  // namespace Plovex
