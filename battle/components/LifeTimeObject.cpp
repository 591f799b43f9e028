/*
 * Starts a timer on each enabling if DestroyTime is above 0, so 0 starts none either.
 * StartDestroyTimer can also be called directly, and skips that test.
 */
#include "battle/components/LifeTimeObject.h"

#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/Instantiate.h"

namespace Corvans::Components {

void LifeTimeObject::Describe(Engine::TypeBuilder<LifeTimeObject>& t) { t.Field("DestroyTime", &LifeTimeObject::DestroyTime); }

void LifeTimeObject::OnEnable() {
  if (DestroyTime > 0) StartDestroyTimer(DestroyTime);
}

void LifeTimeObject::StartDestroyTimer(float time) {
  Plovex::Common::Tools::StartTimer(*this, time, [this] { Engine::Destroy(&Owner()); });
}

}  // namespace Corvans::Components
