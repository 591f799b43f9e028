/*
 * Runs a one-way sequence: a soldier's contact passes the checks in OnTriggerEnter, Open locks the
 * jail and lowers the door, and ReleaseHostages lines the hostages up when the door is down, or at
 * once if there is no door. The rescuer is held as a Ref across that delay, so the release checks
 * again whether he still exists.
 */
#include "battle/entities/EntityJail.h"

#include "battle/entities/EntityHostage.h"
#include "battle/movement/FollowController.h"
#include "battle/soldiers/EntitySoldier.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "core/signals/SignalsModes.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/RefCodec.h"
#include "engine/tween/Tweens.h"

namespace Corvans::Entities {

using Engine::SceneObject;
using Plovex::Common::ToolBox;

void EntityJail::Describe(Engine::TypeBuilder<EntityJail>& t) {
  t.Field("Hostages", &EntityJail::Hostages).Field("ShowTip", &EntityJail::ShowTip);
}

void EntityJail::Awake() {
  door = Owner().Find("door");
  exitPoint = Owner().Find("exit point");
  tip = Owner().Find("Tip");
  if (SceneObject* t = tip.Get()) t->SetActive(ShowTip);
}

void EntityJail::OnTriggerEnter(Engine::Collider& other) {
  // A jail with an empty list returns before it is marked opened.
  if (opened || Hostages.empty() || !other.Owner().CompareTag("Player")) return;
  if (EntitySoldier* soldier = other.Owner().GetComponent<EntitySoldier>()) Open(*soldier);
}

void EntityJail::Open(EntitySoldier& soldier) {
  // Set before the door moves, so a second soldier arriving during that second cannot start
  // another release.
  opened = true;
  if (auto* trigger = Owner().GetComponent<Engine::Collider>()) trigger->SetEnabled(false);
  rescuer = &soldier;
  if (SceneObject* t = tip.Get()) t->SetActive(false);
  if (SceneObject* d = door.Get())
    Engine::Tweens::LocalMoveY(d->GetTransform(), kDoorDrop, kDoorTime).OnComplete([this] {
      ReleaseHostages();
    });
  else
    ReleaseHostages();
}

void EntityJail::ReleaseHostages() {
  EntitySoldier* soldier = rescuer.Get();
  // The queue goes on behind the last hostage already following him.
  Engine::Ref<SceneObject> queueEnd = soldier ? &soldier->Owner() : nullptr;
  // With follower A already behind the soldier and hostages H1 and H2, H1 queues behind A and H2
  // behind H1; Followers ends as A, H1, H2. If the last entry is gone, the queue starts at the
  // soldier himself.
  if (soldier && !soldier->Followers.empty() && soldier->Followers.back())
    queueEnd = soldier->Followers.back();
  SceneObject* exit = exitPoint.Get();
  for (const Engine::Ref<EntityHostage>& ref : Hostages) {
    EntityHostage* hostage = ref.Get();
    if (hostage == nullptr) continue;
    Engine::Ref<Movement::FollowController> follower = hostage->FollowController;
    if (Movement::FollowController* f = follower.Get()) {
      f->SetFollowObject(exit ? exit : queueEnd.Get());
      // Both refs are captured by value: queueEnd moves on below, while this hostage must keep the
      // one ahead of it as it was now.
      f->ManOnPoint = [follower, queueEnd] {
        if (Movement::FollowController* arrived = follower.Get()) arrived->SetFollowObject(queueEnd.Get());
      };
    }
    queueEnd = &hostage->Owner();
    if (soldier) soldier->Followers.emplace_back(&hostage->Owner());
    ToolBox::Signals().Send(Missions::SignalMissionEvent{Missions::MissionType::RESCUE_HOSTAGES});
  }
  ToolBox::Signals().Send(SignalFreeHostage{});
}

}  // namespace Corvans::Entities
