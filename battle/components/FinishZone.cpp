#include "battle/components/FinishZone.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsEnemyBases.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::Components {

void FinishZone::OnTriggerEnter(Engine::Collider& other) {
  // Several colliders may enter in one physics step; only the first counts.
  if (!Owner().ActiveInHierarchy()) return;
  if (!other.Owner().CompareTag("Corvans") && !other.Owner().CompareTag("Player")) return;
  Plovex::Common::ToolBox::Signals().Send(SignalLevelComplete{0});
  Owner().SetActive(false);
}

}  // namespace Corvans::Components
