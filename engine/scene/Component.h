#pragma once
// A behaviour attached to a scene object. The engine calls, in this order over its life:
// Awake (once, when its object first becomes active), OnEnable, Start (once, before its first
// Update), Update and LateUpdate every frame, OnDisable whenever it stops being active and
// enabled, and OnDestroy (once, if it was ever awake). Types that override Update or
// LateUpdate are the only ones the frame loop visits.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/data/TypeInfo.h"
#include "engine/routines/RoutineHost.h"
#include "engine/routines/Task.h"
#include "engine/scene/Object.h"

namespace Engine {

class Collider;
class SceneObject;
class Transform;

using RoutineId = uint64_t;

class Component : public Object, public RoutineHost {
 public:
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;
  const TypeInfo& Type() const { return *type_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy, and not being destroyed.
  bool IsActiveAndEnabled() const;

  // Starts a routine hosted by this component: it runs at once up to its first wait and
  // dies when this component is disabled or destroyed. Refused (0, logged) when inactive.
  // With WhileHostActive it needs only an active object (the component may be disabled, even
  // inside its own OnDisable) and dies when the object leaves the active hierarchy or the
  // component is destroyed; on a component already marked for destruction it is not started.
  RoutineId StartRoutine(Task<> routine, RoutineLifetime lifetime = RoutineLifetime::WhileHostEnabled);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // A pointer went down on this object's collider (picked through the main camera).
  virtual void OnMouseDown() {}

  // The component part of T's description (see TypeOf): how to create one, and which frame
  // calls T overrides, so the frame loop visits only those.
  template <class T>
  static void DescribeKind(TypeInfo& info) {
    info.kind = TypeKind::Component;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info.createComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    info.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    info.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    info.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  }

 protected:
  Component() = default;

 private:
  friend class ComponentLifecycle;
  friend class SceneObject;
  friend class ObjectCloner;
  friend class UpdateList;

  SceneObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;
  bool started_ = false;
  bool destroyed_ = false;  // OnDestroy delivered or skipped; never revived
  int updateSlot_ = -1;
  int lateUpdateSlot_ = -1;

  std::string RoutineHostName() const final;
};

}  // namespace Engine
