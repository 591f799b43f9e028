/*
 * Connects a component to the running engine: enabling goes to ComponentLifecycle, routines go to
 * the scheduler. Both are reached through Runtime::Current(), and the component itself keeps only
 * flags and list slots.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/ComponentLifecycle.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

Component::~Component() {
  CORVANS_ASSERT(updateSlot_ < 0 && lateUpdateSlot_ < 0, "component freed while still in the frame lists");
  CORVANS_ASSERT(HostedRoutines() == 0, "component freed while hosting routines");
}

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an object that is not live only the flag changes; Sync reads it when it next runs for this
  // component.
  if (owner_ && owner_->IsLive()) Runtime::Current()->Lifecycle().Sync(*this);
}

// enableDelivered_ is set just before OnEnable and cleared just before OnDisable, so this is
// already true inside the first and false inside the second.
bool Component::IsActiveAndEnabled() const { return enableDelivered_ && IsAlive(); }

RoutineId Component::StartRoutine(Task<> routine, RoutineLifetime lifetime) {
  bool objectActive = owner_ && owner_->IsLive() && owner_->ActiveInHierarchy();
  if (lifetime == RoutineLifetime::WhileHostActive) {
    // It would die with the host at the end of this frame before it could run.
    if (objectActive && (destroyed_ || !IsAlive())) return 0;
  } else {
    // Tests enabled_ and not enableDelivered_, so an enabled component can start routines from
    // Awake, before OnEnable.
    objectActive = objectActive && enabled_ && !destroyed_ && IsAlive();
  }
  if (!objectActive) {
    Log::Error("a routine could not be started because " + Type().fullName + " on '" +
               (owner_ ? owner_->Path() : std::string("?")) + "' is not active");
    // The refused routine has run none of its body, since a Task starts suspended; its frame is
    // freed with the parameter.
    return 0;
  }
  return Runtime::Current()->Routines().Start(this, std::move(routine), lifetime);
}

std::string Component::RoutineHostName() const {
  return type_ ? type_->fullName : std::string("<component>");
}

void Component::StopRoutine(RoutineId id) {
  if (Runtime* rt = Runtime::Current()) rt->Routines().Stop(id);
}

void Component::StopAllRoutines() {
  if (Runtime* rt = Runtime::Current()) rt->Routines().StopAll(*this);
}

}  // namespace Engine
