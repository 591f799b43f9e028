/*
 * Exposes the bundle's asset list to the type builder as Tools.
 */
#include "core/registry/ConfigBundle.h"

#include "engine/data/TypeBuilder.h"

namespace Plovex::Common {

void ConfigBundle::Describe(Engine::TypeBuilder<ConfigBundle>& t) { t.Field("Tools", &ConfigBundle::Tools); }

}  // namespace Plovex::Common
