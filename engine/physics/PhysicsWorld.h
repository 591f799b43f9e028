#pragma once
// The physics of a runtime. It keeps every active collider in a uniform grid, pushes solid
// movers out of static solids, tracks trigger contacts and calls OnTriggerEnter, Stay and
// Exit, and answers ray, overlap and screen-point queries.
//
// One world per runtime: construct it after the runtime and destroy it before (the game
// runner does; tests that need physics make their own). It steps in FramePhase::Physics of
// every frame, also while game time is paused, so exits are never held back. A step:
//  1. bodies that are not kinematic drift by their velocities;
//  2. colliders whose transform changed are re-measured, and so are those whose authored values
//     (size, radius, centre, trigger and continuous flags) were edited: such edits are noticed
//     within 8 steps, moves (of the object or any parent) and scale changes at once;
//  3. every solid mover that moved, or that a static solid moved onto, is pushed out of the
//     static solids it overlaps (shortest way out, a few passes for corners); movers do not
//     push each other. Game code moves walkers in Update, after this, so a walker may end a
//     frame inside a wall by one frame's movement before the next step puts it back;
//  4. contacts are re-tested for the colliders that moved, joined or changed;
//  5. calls: exits, then enters, then stays.
//
// Contacts. Between a trigger and any collider (trigger or solid) of another object; bodies
// are not needed, game objects move by their transforms.
//  - Enter comes in the step after two colliders came to overlap, whatever brought it about:
//    moving, teleporting, being created or activated inside.
//  - Stay comes in every later step while they overlap.
//  - Exit comes in the step after they stopped overlapping, or after either was disabled or
//    deactivated. A destroyed collider's exits come when it is torn down at the end of the
//    frame, before it is freed; from the moment it is marked it gets no enters or stays and
//    queries skip it. Calls never reach freed components.
//  - Calls go to every live component of each object, enabled or not; a side gets its exit only
//    if it had the enter, so the two always pair. Only exits reach objects already inactive.
// A Continuous collider is tested along its path since the last step (relative to the other
// one when both are continuous), so a bullet cannot cross a thin target within one step; such
// a contact is tested again at rest in the next step, and ends there if it no longer overlaps.
//
// Solids. A solid collider whose object (or an ancestor) has an active and enabled
// PhysicsBody is a mover; other solids are static.
//
// Same inputs, same calls in the same order: nothing here depends on addresses or timing.
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConvexShape.h"
#include "engine/physics/TriggerContacts.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/Object.h"

namespace Engine {

class PhysicsBody;
class Runtime;
class SceneObject;
class Transform;
struct RaycastHit;

struct PhysicsSettings {
  float cellSize = 4.0f;  // world units; about the size of the larger common colliders
};

enum class QueryTriggers { Collide, Ignore };

class PhysicsWorld final : public FrameSystem {
 public:
  explicit PhysicsWorld(Runtime& runtime, PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the running engine, or null when none was installed.
  static PhysicsWorld* Current();

  // Queries see the colliders as they stand at the moment of the call.
  // The nearest collider the ray enters within maxDistance.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
               QueryTriggers triggers = QueryTriggers::Collide);
  // Appends every collider that overlaps the sphere.
  void OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                     QueryTriggers triggers = QueryTriggers::Collide);
  // The collider under a screen point (pixels from the bottom left) seen through the main
  // camera, or null (also when there is no main camera).
  Collider* Pick(const Vector2& screenPoint, RaycastHit* hit = nullptr);
  // A pointer went down at a screen point: the picked collider's object gets OnMouseDown on its
  // active, enabled components. Returns the picked collider, or null.
  Collider* PointerDown(const Vector2& screenPoint);

  // For debug drawing: every collider in the world with its current bounds.
  void ForEachCollider(const std::function<void(const Collider&, const Bounds&)>& visit) const;
  // For debug drawing: the two colliders of every trigger contact.
  void ForEachContact(const std::function<void(const Collider&, const Collider&)>& visit) const;
  struct Stats {
    size_t colliders = 0;
    size_t contacts = 0;
    size_t moved = 0;      // colliders re-tested in the last step
    size_t pairTests = 0;  // exact shape tests in the last step
    size_t pushes = 0;     // movers pushed out of static solids in the last step
  };
  const Stats& LastStep() const { return stats_; }

  void OnFrame(FramePhase phase) override;
  // One physics step now; the frame loop calls it, tools may too.
  void Step();

 private:
  friend class Collider;
  friend class PhysicsBody;

  struct Proxy {
    Collider* collider = nullptr;  // null: a free slot
    const Transform* transform = nullptr;
    SceneObject* owner = nullptr;
    SceneObject* ownerParent = nullptr;  // to notice re-parenting under another body
    ObjectHandle body;                   // null: static
    ConvexShape shape;                   // as measured, without a sweep
    Bounds bounds;                       // in the grid: covers the path of a continuous collider
    Vector3 previous;                    // shape centre at the end of the last step
    ColliderParams params;
    uint32_t version = 0;
    bool hasPrevious = false;
    bool dirty = false;  // listed in dirty_: re-tested in the next step
    bool recheck = false;
    int nextFree = -1;
  };

  void Add(Collider& c);
  void Remove(Collider& c);
  void Release(Collider& c);
  void FlushExits(Collider& c);
  void Forget(Collider& c);
  void AddBody(PhysicsBody& b);
  void RemoveBody(PhysicsBody& b);
  void DropBody(PhysicsBody& b);
  void RefreshBodies(SceneObject& root);

  BroadphaseGrid& GridOf(bool trigger) { return trigger ? triggers_ : solids_; }
  Vector3 Motion(const Proxy& p) const;
  void Measure(Proxy& p);
  void MarkDirty(int id);
  void Sync(int id, bool readParams);
  void SyncAll();
  void IntegrateBodies();
  void WakeMoversUnder(int staticId);
  void ResolveMovers();
  Vector3 PushOut(int id);
  void FindContacts();
  bool Touching(const Proxy& a, const Proxy& b) const;
  void FinishStep();
  void RegisterExisting();

  Runtime& runtime_;
  BroadphaseGrid triggers_;
  BroadphaseGrid solids_;
  TriggerContacts contacts_;
  std::vector<Proxy> proxies_;
  int freeProxy_ = -1;
  size_t liveProxies_ = 0;
  std::vector<ObjectHandle> bodies_;
  std::vector<int> dirty_;  // proxies to re-test, unordered until the step sorts them
  uint32_t step_ = 0;
  Stats stats_;
};

}  // namespace Engine
