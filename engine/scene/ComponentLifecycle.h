#pragma once
// Delivers the component lifecycle calls: wakes and enables components when their objects
// become active, queues first-frame calls, keeps the per-frame lists, and runs deferred
// destruction and scene teardown in the documented order.
#include <deque>
#include <functional>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/UpdateList.h"

namespace Engine {

class Component;
class RoutineScheduler;
class Scene;
class SceneObject;

class ComponentLifecycle {
 public:
  explicit ComponentLifecycle(RoutineScheduler& routines);

  // Brings one component's calls in line with its state (active, enabled, live).
  void Sync(Component& c);
  // After an activation change of `root`: syncs every component below it, tree order.
  void SyncSubtree(SceneObject& root);
  // Scene start-up: every component of the new scene, lowest execution order first, then
  // scene-tree order (depth first), gets Awake and OnEnable.
  void AwakeScene(Scene& scene);

  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void CompactLists();

  // Deferred destruction: marked now (references read null), destroyed at FlushDestroys.
  void QueueDestroy(Object& target, double delaySeconds);
  void FlushDestroys();
  // Scene end: every component disabled, then destroyed; lowest execution order last.
  void TeardownScene(Scene& scene);

  // Application pause, focus and quit calls to every active component of `scene`.
  void Broadcast(Scene& scene, const std::function<void(Component&)>& call);

  size_t UpdateCount() const { return updates_.Count(); }

 private:
  void DeliverDisable(Component& c);
  void EndRoutines(Component& c);
  void DeliverDestroy(Component& c);
  void DestroyObjectNow(SceneObject& obj);
  void DestroyComponentNow(Component& c);
  void MarkSubtreeDying(SceneObject& obj);
  void MarkComponentDying(Component& c);
  // Pre-order list of a subtree, in a buffer reused per nesting depth (no allocation in
  // steady state, and safe when callbacks activate or instantiate other objects: a deeper
  // buffer added later never moves the ones the outer walks hold).
  std::vector<SceneObject*>& Snapshot(SceneObject& root);
  static void CollectPreOrder(SceneObject& o, std::vector<SceneObject*>& out);
  void ReleaseSnapshot() { --scratchDepth_; }

  RoutineScheduler& routines_;
  UpdateList updates_;
  UpdateList lateUpdates_;
  std::vector<ObjectHandle> startQueue_;
  std::vector<ObjectHandle> startWork_;
  struct Delayed {
    ObjectHandle target;
    double dueGameTime;
  };
  std::vector<ObjectHandle> destroyQueue_;
  std::vector<Delayed> delayedDestroys_;
  std::deque<std::vector<SceneObject*>> scratch_;
  size_t scratchDepth_ = 0;
};

}  // namespace Engine
