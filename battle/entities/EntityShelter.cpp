/*
 * Sums up the state of a group of spots. Each spot's OnDestroy event leads to CheckForDestroy,
 * which acts only when no spot is left standing; RepairShelter undoes that, and Hide removes the
 * cover without marking it destroyed. The animator flag and the obstacle are switched along with
 * these changes.
 */
#include "battle/entities/EntityShelter.h"

#include "battle/entities/EntityShelterSign.h"
#include "core/registry/ToolBox.h"
#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/SceneObject.h"
#include "services/sound/SoundController.h"

namespace Corvans::Entities {

using Plovex::Common::ToolBox;

namespace {
const int kIsDestroyed = Engine::Animator::StringToHash("isDestroyed");
}

void EntityShelter::Describe(Engine::TypeBuilder<EntityShelter>&) {}

Engine::NavMeshObstacle* EntityShelter::Obstacle() const {
  return obstacle.Get();
}

void EntityShelter::Awake() {
  animator = Owner().GetComponent<Engine::Animator>();
  std::vector<EntityShelterSign*> found;
  Owner().GetComponentsInChildren(found);
  // The two lists grow in step: the subscription at index i belongs to the spot at index i, which
  // OnDestroy relies on.
  for (EntityShelterSign* spot : found) {
    shelterSigns.emplace_back(spot);
    subscriptions.push_back(spot->OnDestroy.Subscribe([this] { CheckForDestroy(); }));
  }
  obstacle = Owner().GetComponentInChildren<Engine::NavMeshObstacle>(true);
}

void EntityShelter::OnDestroy() {
  // The handlers capture this, so a spot that outlives the shelter must not keep one.
  for (size_t i = 0; i < shelterSigns.size(); ++i)
    if (EntityShelterSign* spot = shelterSigns[i].Get()) spot->OnDestroy.Unsubscribe(subscriptions[i]);
}

void EntityShelter::SetObstacle(bool carving) {
  if (Engine::NavMeshObstacle* o = obstacle.Get()) o->SetEnabled(carving);
}

// A spot marks itself broken before it raises its event, so the last one already counts here: of
// three spots, the first two breaks return early and the third goes on. Spots that no longer exist
// are skipped.
void EntityShelter::CheckForDestroy() {
  // A spot nobody has taken yet has no health either, but it still stands: only broken spots
  // count.
  for (const auto& ref : shelterSigns)
    if (const EntityShelterSign* spot = ref.Get(); spot && !spot->IsBroken()) return;
  destroyed = true;
  if (Engine::Animator* a = animator.Get()) a->SetBool(kIsDestroyed, true);
  SetObstacle(false);
  if (ToolBox::Has<Controllers::SoundController>())
    ToolBox::Get<Controllers::SoundController>()->PlayTaptic(Configs::TapticTypes::Medium);
}

void EntityShelter::Hide() {
  for (const auto& ref : shelterSigns)
    if (EntityShelterSign* spot = ref.Get()) spot->Owner().SetActive(false);
  SetObstacle(false);
}

void EntityShelter::RepairShelter() {
  destroyed = false;
  if (Engine::Animator* a = animator.Get()) a->SetBool(kIsDestroyed, false);
  for (const auto& ref : shelterSigns)
    if (EntityShelterSign* spot = ref.Get()) spot->RepairShelter();
  SetObstacle(true);
}

}  // namespace Corvans::Entities
