/*
 * Runs collision for one runtime from a table of proxies, where a collider and its slot point at
 * each other by index. A proxy caches shape, bounds, authored values and body handle, and its
 * bounds sit in the trigger grid or the solid grid. Changes put slot numbers in a dirty list; a
 * step drifts bodies, syncs proxies, pushes movers out of static solids, tests the dirty slots for
 * contacts, clears the list and only then delivers calls. Queries sync first too, and what they
 * mark dirty waits for the next step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/data/TypeInfo.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
PhysicsWorld* current = nullptr;
// Enough for a mover wedged into a corner of two or three walls.
constexpr int kPushPasses = 4;
// Smaller overlaps are left alone: resting against a wall must not jitter.
constexpr float kMinPush = 1e-4f;
// Still colliders have their authored values compared once in this many steps.
constexpr size_t kParamsPeriod = 8;
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime, PhysicsSettings settings)
    : runtime_(runtime), triggers_(settings.cellSize), solids_(settings.cellSize) {
  CORVANS_ASSERT(current == nullptr, "only one physics world may exist at a time");
  current = this;
  runtime_.AddSystem(FramePhase::Physics, this);
  RegisterExisting();
}

PhysicsWorld::~PhysicsWorld() {
  // The runtime is touched only while it is still the current one; comparing addresses does not
  // read the object.
  if (Runtime::Current() == &runtime_) runtime_.RemoveSystem(this);
  // Colliders and bodies may outlive the world. An index left in one would make a later world's
  // Add or AddBody return early, taking it for registered.
  for (Proxy& p : proxies_)
    if (p.collider) p.collider->proxy_ = -1;
  for (ObjectHandle h : bodies_)
    if (auto* b = static_cast<PhysicsBody*>(ObjectTable::ResolveEvenIfDying(h))) b->slot_ = -1;
  current = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
  return current;
}

void PhysicsWorld::RegisterExisting() {
  // Bodies first, so the colliders find them.
  std::vector<PhysicsBody*> bodies;
  FindObjectsOfType(bodies);
  for (PhysicsBody* b : bodies)
    if (b->IsActiveAndEnabled()) AddBody(*b);
  std::vector<Collider*> colliders;
  FindObjectsOfType(colliders);
  for (Collider* c : colliders)
    if (c->IsActiveAndEnabled()) Add(*c);
}

void PhysicsWorld::OnFrame(FramePhase phase) {
  if (phase == FramePhase::Physics) Step();
}

// --- registration -------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
  if (c.proxy_ >= 0) return;
  int id = freeProxy_;
  // Freed slots form a stack linked through nextFree: after releasing 2 and then 4, the next two
  // Adds get 4, then 2.
  if (id >= 0) {
    freeProxy_ = proxies_[id].nextFree;
  } else {
    id = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[id];
  p = Proxy{};
  p.collider = &c;
  p.transform = &c.GetTransform();
  p.owner = &c.Owner();
  p.ownerParent = p.owner->Parent();
  PhysicsBody* body = c.AttachedBody();
  p.body = body ? body->Handle() : ObjectHandle{};
  p.params = c.Params();
  p.version = c.GetTransform().Version();
  // The reset above cleared hasPrevious, so a new or reused slot is measured without a sweep from
  // some older position.
  Measure(p);
  GridOf(p.params.trigger).Insert(id, p.bounds);
  contacts_.ReserveProxy(id);
  c.proxy_ = id;
  ++liveProxies_;
  MarkDirty(id);
}

// Needs a registered collider whose contacts were already ended or dropped, because the slot
// number may soon belong to another collider. The number may stay in dirty_; FindContacts filters
// it out.
void PhysicsWorld::Release(Collider& c) {
  int id = c.proxy_;
  // Uses the trigger flag stored in the proxy, not the collider's present one, since that is the
  // grid it was inserted into.
  GridOf(proxies_[id].params.trigger).Remove(id);
  proxies_[id] = Proxy{};
  proxies_[id].nextFree = freeProxy_;
  freeProxy_ = id;
  c.proxy_ = -1;
  --liveProxies_;
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.proxy_ < 0) return;
  contacts_.EndAll(c.proxy_);
  Release(c);
}

void PhysicsWorld::FlushExits(Collider& c) {
  Remove(c);
  contacts_.FlushExitsOf(c.Handle());
}

void PhysicsWorld::Forget(Collider& c) {
  if (c.proxy_ >= 0) {
    // Unlike Remove, this drops the contacts instead of ending them, and then forgets the
    // collider's exits too.
    contacts_.DropAll(c.proxy_);
    Release(c);
  }
  contacts_.ForgetExitsOf(c.Handle());
}

void PhysicsWorld::AddBody(PhysicsBody& b) {
  if (b.slot_ >= 0) return;
  b.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(b.Handle());
  RefreshBodies(b.Owner());
}

void PhysicsWorld::DropBody(PhysicsBody& b) {
  int slot = b.slot_;
  if (slot < 0) return;
  ObjectHandle last = bodies_.back();
  // The last body fills the gap: dropping B from A, B, C, D leaves A, D, C. If b is itself the
  // last, the next line writes its old slot back, so slot_ must be set to -1 at the end.
  bodies_[slot] = last;
  if (auto* moved = static_cast<PhysicsBody*>(ObjectTable::ResolveEvenIfDying(last))) moved->slot_ = slot;
  bodies_.pop_back();
  b.slot_ = -1;
}

void PhysicsWorld::RemoveBody(PhysicsBody& b) {
  DropBody(b);
  RefreshBodies(b.Owner());
}

// Walks the whole subtree, since a collider may take its body from an ancestor. Unregistered
// colliders are skipped; Add looks up their body later.
void PhysicsWorld::RefreshBodies(SceneObject& root) {
  for (size_t i = 0; i < root.ComponentCount(); ++i) {
    auto* c = dynamic_cast<Collider*>(root.ComponentAt(i));
    if (c == nullptr || c->proxy_ < 0) continue;
    PhysicsBody* body = c->AttachedBody();
    proxies_[c->proxy_].body = body ? body->Handle() : ObjectHandle{};
    MarkDirty(c->proxy_);
  }
  for (size_t i = 0; i < root.ChildCount(); ++i)
    RefreshBodies(*root.Child(i));
}

// --- measuring ----------------------------------------------------------------------------

Vector3 PhysicsWorld::Motion(const Proxy& p) const {
  // Points backwards, from the present centre to the previous one: a move from x = 0 to x = 3
  // gives -3.
  return p.params.continuous && p.hasPrevious ? p.previous - p.shape.center : Vector3::Zero();
}

void PhysicsWorld::Measure(Proxy& p) {
  p.shape = p.collider->WorldShape();
  ConvexShape swept = p.shape;
  swept.sweep = Motion(p);
  p.bounds = swept.GetBounds();
}

void PhysicsWorld::MarkDirty(int id) {
  Proxy& p = proxies_[id];
  if (p.dirty) return;
  p.dirty = true;
  dirty_.push_back(id);
}

void PhysicsWorld::Sync(int id, bool readParams) {
  Proxy& p = proxies_[id];
  Collider& c = *p.collider;
  uint32_t version = p.transform->Version();
  // recheck forces a pass through here even when the transform stood still, so a contact found by
  // a sweep is tested again at rest.
  bool moved = version != p.version || p.recheck;
  if (!moved && !readParams) return;
  ColliderParams params = c.Params();
  if (!moved && params == p.params) return;
  bool wasTrigger = p.params.trigger;
  p.version = version;
  // Must be stored before Measure, which reads the continuous flag through Motion.
  p.params = params;
  p.recheck = false;
  if (p.owner->Parent() != p.ownerParent) {
    p.ownerParent = p.owner->Parent();
    PhysicsBody* body = c.AttachedBody();
    p.body = body ? body->Handle() : ObjectHandle{};
  }
  Measure(p);
  if (wasTrigger != params.trigger) {
    GridOf(wasTrigger).Remove(id);
    GridOf(params.trigger).Insert(id, p.bounds);
  } else {
    GridOf(params.trigger).Update(id, p.bounds);
  }
  MarkDirty(id);
}

// For example, step 10 compares the authored values of slots 6, 14 and 22, and step 11 those of 5,
// 13 and 21.
void PhysicsWorld::SyncAll() {
  // The one pass over every collider per step, so it reads as little as it can: the transform
  // version of each, and the authored values of an eighth of the still ones (reading every
  // collider's own memory each step would triple the cost of a still world).
  for (size_t id = 0; id < proxies_.size(); ++id)
    if (proxies_[id].collider) Sync(static_cast<int>(id), ((id + step_) & (kParamsPeriod - 1)) == 0);
}

// --- the step -----------------------------------------------------------------------------

void PhysicsWorld::Step() {
  if (++step_ == 0) step_ = 1;  // 0 marks "never touched"
  stats_ = Stats{};
  // Drift comes before SyncAll so that the moved transforms are measured, pushed and tested within
  // this same step.
  IntegrateBodies();
  SyncAll();
  ResolveMovers();
  FindContacts();
  contacts_.QueueStays(step_);
  FinishStep();
  stats_.colliders = liveProxies_;
  // Calls come last: whatever they change is seen by the next step.
  contacts_.Deliver();
  stats_.contacts = contacts_.Count();
}

void PhysicsWorld::IntegrateBodies() {
  float dt = Time::DeltaTime();
  // With no time passing bodies stay put, but the rest of the step still runs.
  if (dt <= 0) return;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    auto* b = static_cast<PhysicsBody*>(ObjectTable::Resolve(bodies_[i]));
    if (b == nullptr || b->IsKinematic) continue;
    Transform& t = b->GetTransform();
    if (b->Velocity != Vector3::Zero()) t.SetPosition(t.Position() + b->Velocity * dt);
    // The length is the turning speed and the direction the axis: (0, 2, 0) over 0.02 s turns 0.04
    // rad, about 2.3 degrees, about world Y. Zero is skipped because it has no axis to divide out.
    float w = b->AngularVelocity.Magnitude();
    if (w > 0)
      t.SetRotation(Quaternion::AngleAxis(w * dt * Mathf::Rad2Deg, b->AngularVelocity / w) * t.Rotation());
  }
}

void PhysicsWorld::WakeMoversUnder(int staticId) {
  solids_.Query(proxies_[staticId].bounds, [&](int q) {
    if (!proxies_[q].body.IsNull()) MarkDirty(q);
  });
}

void PhysicsWorld::ResolveMovers() {
  // A wall that appeared or moved onto a mover standing still pushes it too.
  size_t changed = dirty_.size();
  // Waking appends to dirty_, so the count is fixed beforehand; the next loop takes its count
  // afterwards and includes the woken movers.
  for (size_t i = 0; i < changed; ++i) {
    const Proxy& p = proxies_[dirty_[i]];
    if (p.collider && p.dirty && !p.params.trigger && p.body.IsNull()) WakeMoversUnder(dirty_[i]);
  }
  bool moved = false;
  for (size_t i = 0, n = dirty_.size(); i < n; ++i) {
    int id = dirty_[i];
    Proxy& p = proxies_[id];
    if (p.collider == nullptr || !p.dirty || p.params.trigger || p.body.IsNull()) continue;
    auto* body = static_cast<PhysicsBody*>(ObjectTable::Resolve(p.body));
    if (body == nullptr) continue;
    Vector3 push = PushOut(id);
    if (push == Vector3::Zero()) continue;
    // The body's transform moves, not the collider's, as the collider may sit on a child object.
    Transform& t = body->GetTransform();
    t.SetPosition(t.Position() + push);
    if (!body->IsKinematic) {
      // A drifting body loses the part of its velocity that went into the wall.
      Vector3 n = push.Normalized();
      // With velocity (3, 0, -4) and n = (0, 0, 1), into is -4 and (3, 0, 0) remains: the body
      // slides along the wall.
      float into = Vector3::Dot(body->Velocity, n);
      if (into < 0) body->Velocity -= n * into;
    }
    Sync(id, false);
    moved = true;
    ++stats_.pushes;
  }
  // Other colliders of the pushed bodies moved with them.
  if (moved) SyncAll();
}

// Works on a copy of the shape and applies only the deepest push per pass, then looks again. In a
// corner overlapped by 0.3 in x and 0.1 in z, the first pass moves 0.3, the second 0.1, and the
// third finds nothing and stops.
Vector3 PhysicsWorld::PushOut(int id) {
  const Proxy& p = proxies_[id];
  ConvexShape shape = p.shape;
  Vector3 total;
  for (int pass = 0; pass < kPushPasses; ++pass) {
    Vector3 deepest;
    float deepestSq = kMinPush * kMinPush;
    solids_.Query(shape.GetBounds(), [&](int q) {
      const Proxy& o = proxies_[q];
      if (q == id || !o.body.IsNull() || o.owner == p.owner) return;
      Vector3 push;
      if (SeparatingPush(shape, o.shape, push) && push.SqrMagnitude() > deepestSq) {
        deepestSq = push.SqrMagnitude();
        deepest = push;
      }
    });
    if (deepest == Vector3::Zero()) break;
    shape.center += deepest;
    total += deepest;
  }
  return total;
}

bool PhysicsWorld::Touching(const Proxy& a, const Proxy& b) const {
  ConvexShape moving = a.shape;
  // Relative motion lets b be tested at rest: if a moved 3 along x and b moved 2, a is swept by
  // -1.
  moving.sweep = Motion(a) - Motion(b);
  return ShapesOverlap(moving, b.shape);
}

void PhysicsWorld::FindContacts() {
  // In id order, once each: the order of calls must not depend on how the list grew. Slots
  // freed (or freed and reused) since they were listed drop out or appear once.
  std::sort(dirty_.begin(), dirty_.end());
  dirty_.erase(std::unique(dirty_.begin(), dirty_.end()), dirty_.end());
  std::erase_if(dirty_, [this](int id) { return proxies_[id].collider == nullptr || !proxies_[id].dirty; });
  stats_.moved = dirty_.size();
  for (int id : dirty_) {
    const Proxy& p = proxies_[id];
    auto visit = [&](int q) {
      const Proxy& o = proxies_[q];
      if (q == id || o.owner == p.owner) return;
      // With 3 and 7 both dirty, the pair is tested at 3 and skipped at 7; if only 7 is dirty, it
      // is tested there.
      if (o.dirty && q < id) return;  // tested from the other side already
      ++stats_.pairTests;
      if (!Touching(p, o)) return;
      if (int c = contacts_.Find(id, q); c >= 0) {
        contacts_.Touch(c, step_);
      } else if (p.params.trigger) {
        contacts_.Begin(id, *p.collider, q, *o.collider, step_);
      } else {
        // Here p is solid, so q came from the trigger grid; the trigger is passed first in both
        // branches.
        contacts_.Begin(q, *o.collider, id, *p.collider, step_);
      }
    };
    triggers_.Query(p.bounds, visit);
    // A solid never queries the solid grid, so two solids make no contact.
    if (p.params.trigger) solids_.Query(p.bounds, visit);
  }
  // Needs its own loop after all tests: a pair of dirty colliders is touched only on the lower
  // id's turn, and might otherwise be ended too early.
  for (int id : dirty_)
    contacts_.EndUntouched(id, step_);
}

void PhysicsWorld::FinishStep() {
  for (int id : dirty_) {
    Proxy& p = proxies_[id];
    if (p.collider == nullptr) continue;
    // A sweep may have found contacts that do not overlap at rest: look again next step.
    p.recheck = Motion(p) != Vector3::Zero();
    // Written after Motion has read the old value. If the collider then stays still, the recheck
    // measures no sweep and recheck turns false.
    p.previous = p.shape.center;
    p.hasPrevious = true;
    p.dirty = false;
  }
  dirty_.clear();
}

// --- queries ------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, QueryTriggers triggers) {
  SyncAll();
  Ray r{ray.origin, ray.direction.Normalized()};
  // The negated comparison also rejects a NaN distance.
  if (r.direction == Vector3::Zero() || !(maxDistance >= 0)) return false;
  bool found = false;
  RaycastHit best;
  float limit = maxDistance;
  auto visit = [&](int id) {
    const Proxy& p = proxies_[id];
    float t;
    Vector3 n;
    if (!p.collider->IsAlive()) return limit;  // destroyed, gone at the end of the frame
    // Each hit shortens limit, which the trigger query then starts from. The strict comparison
    // keeps the first hit on a tie, so a solid wins over a trigger at the same distance.
    if (RaycastShape(p.shape, r, limit, t, n) && (!found || t < best.distance)) {
      found = true;
      best.collider = p.collider;
      best.distance = t;
      best.normal = n;
      best.point = r.GetPoint(t);
      limit = t;
    }
    return limit;
  };
  solids_.QueryRay(r, limit, visit);
  if (triggers == QueryTriggers::Collide) triggers_.QueryRay(r, limit, visit);
  if (found) hit = best;
  return found;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                                 QueryTriggers triggers) {
  SyncAll();
  // A negative radius counts as zero.
  ConvexShape sphere = ConvexShape::Sphere(center, radius < 0 ? 0 : radius);
  Bounds b = sphere.GetBounds();
  auto visit = [&](int id) {
    const Proxy& p = proxies_[id];
    if (p.collider->IsAlive() && ShapesOverlap(sphere, p.shape)) out.push_back(p.collider);
  };
  solids_.Query(b, visit);
  if (triggers == QueryTriggers::Collide) triggers_.Query(b, visit);
}

Collider* PhysicsWorld::Pick(const Vector2& screenPoint, RaycastHit* hit) {
  Camera* camera = Camera::Main();
  if (camera == nullptr) return nullptr;
  Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
  // An orthographic ray starts on the near plane; a perspective one at the camera.
  float reach = camera->FarClipPlane - (camera->Orthographic ? camera->NearClipPlane : 0.0f);
  RaycastHit found;
  // Triggers can be picked too, and the caller's hit is left untouched on a miss.
  if (!Raycast(ray, found, reach, QueryTriggers::Collide)) return nullptr;
  if (hit) *hit = found;
  return found.collider;
}

Collider* PhysicsWorld::PointerDown(const Vector2& screenPoint) {
  Collider* picked = Pick(screenPoint);
  if (picked == nullptr) return nullptr;
  SceneObject& target = picked->Owner();
  // The count is read again on every turn because a handler may add or remove components.
  for (size_t i = 0; i < target.ComponentCount(); ++i) {
    Component* c = target.ComponentAt(i);
    if (!c->IsActiveAndEnabled()) continue;
    try {
      c->OnMouseDown();
    } catch (const std::exception& e) {
      // Logged rather than passed on, so the remaining components still get their call.
      Log::Exception(c->Type().fullName + ".OnMouseDown: " + e.what());
    }
  }
  return picked;
}

// Bounds come from the resting shape, not the grid's swept ones, and are as last measured, since
// nothing is synced here.
void PhysicsWorld::ForEachCollider(const std::function<void(const Collider&, const Bounds&)>& visit) const {
  for (const Proxy& p : proxies_)
    if (p.collider) visit(*p.collider, p.shape.GetBounds());
}

void PhysicsWorld::ForEachContact(const std::function<void(const Collider&, const Collider&)>& visit) const {
  contacts_.ForEach([&](ObjectHandle a, ObjectHandle b) {
    auto* ca = static_cast<const Collider*>(ObjectTable::Resolve(a));
    auto* cb = static_cast<const Collider*>(ObjectTable::Resolve(b));
    // A contact is passed over when either handle no longer resolves.
    if (ca != nullptr && cb != nullptr) visit(*ca, *cb);
  });
}

}  // namespace Engine
