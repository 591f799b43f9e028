#include "engine/scene/ComponentLifecycle.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Engine {

// Every object of the subtree, destroyed ones that wait to be freed included.
void ComponentLifecycle::CollectPreOrder(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (auto& child : o.children_)
    CollectPreOrder(*child, out);
}

namespace {
// Lifecycle calls behave like the engine's other entry points: an error raised inside one is
// logged with the component and the call, and the frame goes on.
template <class F>
void Guarded(Component& c, const char* call, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(c.Type().fullName + "." + call + ": " + e.what());
  } catch (...) {
    Log::Exception(c.Type().fullName + "." + call + ": an error that is not a std::exception");
  }
}
}  // namespace

ComponentLifecycle::ComponentLifecycle(RoutineScheduler& routines)
    : routines_(routines), updates_(&Component::updateSlot_), lateUpdates_(&Component::lateUpdateSlot_) {}

void ComponentLifecycle::Sync(Component& c) {
  SceneObject& owner = c.Owner();
  if (!owner.live_ || c.destroyed_) return;
  if (owner.activeInHierarchy_ && !c.awoken_) {
    c.awoken_ = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
  }
  bool want = c.awoken_ && c.enabled_ && owner.activeInHierarchy_ && owner.live_ && !c.destroyed_;
  if (want && !c.enableDelivered_) {
    c.enableDelivered_ = true;
    if (c.started_) {
      if (c.Type().hasUpdate) updates_.Add(&c, c.Type().executionOrder);
      if (c.Type().hasLateUpdate) lateUpdates_.Add(&c, c.Type().executionOrder);
    } else {
      startQueue_.push_back(c.Handle());
    }
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
  } else if (!want && c.enableDelivered_) {
    DeliverDisable(c);
  } else if (!want && c.HostedRoutines() > 0) {
    EndRoutines(c);  // started by a component that is not (or never was) enabled
  }
}

void ComponentLifecycle::EndRoutines(Component& c) {
  // A disable alone ends routines; timers and next-frame actions go only with the object's
  // deactivation or the component's destruction.
  SceneObject& owner = c.Owner();
  bool hostStaysActive = owner.live_ && owner.activeInHierarchy_ && !c.destroyed_ && c.IsAlive();
  if (hostStaysActive)
    routines_.StopOnDisable(c);
  else
    routines_.StopAll(c);
}

void ComponentLifecycle::DeliverDisable(Component& c) {
  c.enableDelivered_ = false;
  updates_.Remove(&c, c.Type().executionOrder);
  lateUpdates_.Remove(&c, c.Type().executionOrder);
  EndRoutines(c);
  Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void ComponentLifecycle::DeliverDestroy(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  routines_.StopAll(c);
  if (c.awoken_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}


std::vector<SceneObject*>& ComponentLifecycle::Snapshot(SceneObject& root) {
  if (scratch_.size() <= scratchDepth_) scratch_.emplace_back();
  std::vector<SceneObject*>& out = scratch_[scratchDepth_++];
  out.clear();
  CollectPreOrder(root, out);
  return out;
}

void ComponentLifecycle::SyncSubtree(SceneObject& root) {
  std::vector<SceneObject*>& objects = Snapshot(root);
  for (size_t i = 0; i < objects.size(); ++i) {
    SceneObject* o = objects[i];
    // A callback may have destroyed or reparented part of the list; every object is still
    // allocated until the destroy phase, and Sync reads its current state.
    for (size_t k = 0; k < o->components_.size(); ++k) Sync(*o->components_[k]);
  }
  ReleaseSnapshot();
}

void ComponentLifecycle::AwakeScene(Scene& scene) {
  std::vector<Component*> all;
  for (auto& root : scene.roots_) {
    std::vector<SceneObject*>& objects = Snapshot(*root);
    for (SceneObject* o : objects)
      for (auto& c : o->components_) all.push_back(c.get());
    ReleaseSnapshot();
  }
  std::stable_sort(all.begin(), all.end(),
                   [](Component* a, Component* b) { return a->Type().executionOrder < b->Type().executionOrder; });
  std::vector<ObjectHandle> handles;
  handles.reserve(all.size());
  for (Component* c : all) handles.push_back(c->Handle());
  for (ObjectHandle h : handles)
    if (auto* c = static_cast<Component*>(ObjectTable::ResolveEvenIfDying(h))) Sync(*c);
}

void ComponentLifecycle::RunStarts() {
  // Components enabled by a Start get their own Start in this same phase.
  while (!startQueue_.empty()) {
    startWork_.swap(startQueue_);
    startQueue_.clear();
    for (ObjectHandle h : startWork_) {
      auto* c = static_cast<Component*>(ObjectTable::Resolve(h));
      if (c == nullptr || c->started_ || !c->enableDelivered_) continue;
      c->started_ = true;
      if (c->Type().hasUpdate) updates_.Add(c, c->Type().executionOrder);
      if (c->Type().hasLateUpdate) lateUpdates_.Add(c, c->Type().executionOrder);
      Guarded(*c, "Start", [c] { c->Start(); });
    }
    startWork_.clear();
  }
}

void ComponentLifecycle::RunUpdates() {
  updates_.ForEach([](Component* c) {
    if (c->IsAlive()) Guarded(*c, "Update", [c] { c->Update(); });
  });
}

void ComponentLifecycle::RunLateUpdates() {
  lateUpdates_.ForEach([](Component* c) {
    if (c->IsAlive()) Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
  });
}

void ComponentLifecycle::CompactLists() {
  updates_.Compact();
  lateUpdates_.Compact();
}

void ComponentLifecycle::MarkComponentDying(Component& c) {
  // Dead from here on: its routines, timers and next-frame actions never run again.
  ObjectTable::MarkDying(c.Handle());
  routines_.StopAll(c);
}

void ComponentLifecycle::MarkSubtreeDying(SceneObject& obj) {
  ObjectTable::MarkDying(obj.Handle());
  for (auto& c : obj.components_)
    MarkComponentDying(*c);
  for (auto& child : obj.children_) MarkSubtreeDying(*child);
}

void ComponentLifecycle::QueueDestroy(Object& target, double delaySeconds) {
  if (!target.IsAlive()) return;
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({target.Handle(), Time::GameTime() + delaySeconds});
    return;
  }
  if (auto* obj = dynamic_cast<SceneObject*>(&target)) {
    MarkSubtreeDying(*obj);
    obj->LeaveHierarchy();
  } else {
    MarkComponentDying(*static_cast<Component*>(&target));
  }
  destroyQueue_.push_back(target.Handle());
}

void ComponentLifecycle::FlushDestroys() {
  if (!delayedDestroys_.empty()) {
    double now = Time::GameTime();
    // Collect the due ones first: queueing may append further delayed entries.
    size_t n = delayedDestroys_.size();
    for (size_t i = 0; i < n; ++i) {
      if (delayedDestroys_[i].dueGameTime <= now) {
        if (Object* o = ObjectTable::Resolve(delayedDestroys_[i].target)) QueueDestroy(*o, 0);
        delayedDestroys_[i].target = {};
      }
    }
    std::erase_if(delayedDestroys_, [](const Delayed& d) { return d.target.IsNull(); });
  }
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* o = ObjectTable::ResolveEvenIfDying(destroyQueue_[i]);
    if (o == nullptr) continue;  // went with an ancestor destroyed earlier in this pass
    if (auto* obj = dynamic_cast<SceneObject*>(o)) DestroyObjectNow(*obj);
    else DestroyComponentNow(*static_cast<Component*>(o));
  }
  destroyQueue_.clear();
}

void ComponentLifecycle::DestroyObjectNow(SceneObject& obj) {
  std::vector<SceneObject*>& objects = Snapshot(obj);
  for (SceneObject* o : objects)
    for (size_t k = 0; k < o->components_.size(); ++k)
      if (o->components_[k]->enableDelivered_) DeliverDisable(*o->components_[k]);
  for (SceneObject* o : objects)
    for (size_t k = 0; k < o->components_.size(); ++k) DeliverDestroy(*o->components_[k]);
  ReleaseSnapshot();
  std::unique_ptr<SceneObject> owned = obj.DetachFromContainer();
  owned.reset();
}

void ComponentLifecycle::DestroyComponentNow(Component& c) {
  if (c.enableDelivered_) DeliverDisable(c);
  DeliverDestroy(c);
  std::unique_ptr<Component> owned = c.Owner().RemoveComponent(&c);
  owned.reset();
}

void ComponentLifecycle::TeardownScene(Scene& scene) {
  // Objects created by teardown callbacks are torn down by the next round.
  for (int round = 0; round < 8 && !scene.roots_.empty(); ++round) {
    std::vector<Component*> all;
    for (auto& root : scene.roots_) {
      std::vector<SceneObject*>& objects = Snapshot(*root);
      for (SceneObject* o : objects)
        for (auto& c : o->components_) all.push_back(c.get());
      ReleaseSnapshot();
    }
    std::stable_sort(all.begin(), all.end(),
                     [](Component* a, Component* b) { return a->Type().executionOrder > b->Type().executionOrder; });
    for (Component* c : all)
      if (c->enableDelivered_) DeliverDisable(*c);
    // From here references into the scene read null; destroy calls see only the registry,
    // assets and objects that survive the load.
    for (auto& root : scene.roots_) MarkSubtreeDying(*root);
    for (Component* c : all) DeliverDestroy(*c);
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.swap(scene.roots_);
    scene.leftRoots_ = 0;  // destroyed roots go with the rest
    roots.clear();
  }
  if (!scene.roots_.empty()) Log::Error("scene '" + scene.Name() + "' kept creating objects while it was unloaded");
  scene.roots_.clear();
  scene.leftRoots_ = 0;
}

void ComponentLifecycle::Broadcast(Scene& scene, const std::function<void(Component&)>& call) {
  std::vector<ObjectHandle> handles;
  for (auto& root : scene.roots_) {
    std::vector<SceneObject*>& objects = Snapshot(*root);
    for (SceneObject* o : objects)
      for (auto& c : o->components_) handles.push_back(c->Handle());
    ReleaseSnapshot();
  }
  for (ObjectHandle h : handles)
    if (auto* c = static_cast<Component*>(ObjectTable::Resolve(h)); c && c->enableDelivered_)
      Guarded(*c, "application call", [&] { call(*c); });
}

}  // namespace Engine
