/*
 * Keeps the object tree consistent while nodes are attached, moved, switched on or off and
 * destroyed. Each node sits in exactly one owning list, its parent's children or its scene's
 * roots, and a move runs through DetachFromContainer and then AttachTo. Destroyed nodes stay in
 * that list until they are freed, so the list's left counter must match the number of flagged
 * nodes in it. The active and live flags are cached per node and refreshed from the top down, and
 * the component lifecycle is synced only after they are right.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentLifecycle.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace Engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Children first, then components: a component's destructor may still look at its object.
  children_.clear();
  components_.clear();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Switching on an object under an inactive parent changes activeSelf_ alone; no effective flag
  // moves, so there is nothing to sync.
  if (RefreshActiveInHierarchy() && live_) Runtime::Current()->Lifecycle().SyncSubtree(*this);
}

bool SceneObject::RefreshActiveInHierarchy() {
  bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  // The recursive call stands left of || so that it runs for every child; the other way round, the
  // first change found would leave later siblings with stale flags.
  for (auto& child : children_) changed = child->RefreshActiveInHierarchy() || changed;
  return changed;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* p = parent_; p != nullptr; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

SceneObject& SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Container() const {
  CORVANS_ASSERT(parent_ != nullptr || scene_ != nullptr, "an object that nothing owns has no siblings");
  return parent_ ? parent_->children_ : scene_->roots_;
}

// Null for an object with neither parent nor scene; callers that dereference the result must first
// know that it has an owner.
size_t* SceneObject::LeftCounter() const {
  if (parent_) return &parent_->leftChildren_;
  return scene_ ? &scene_->leftRoots_ : nullptr;
}

// Counts i down over the present objects only. With a, b (left), c and i = 1, a lowers i to 0, b
// is skipped and c is returned.
SceneObject* SceneObject::Present(const std::vector<std::unique_ptr<SceneObject>>& list, size_t i) {
  for (const auto& o : list) {
    if (o->leftHierarchy_) continue;
    if (i-- == 0) return o.get();
  }
  CORVANS_ASSERT(false, "child index out of range");
  return nullptr;
}

void SceneObject::LeaveHierarchy() {
  // A second call must not count the object twice, or ChildCount() and RootCount() would come out
  // too small.
  if (leftHierarchy_) return;
  leftHierarchy_ = true;
  if (size_t* n = LeftCounter()) ++*n;
}

std::unique_ptr<SceneObject> SceneObject::DetachFromContainer() {
  auto& container = Container();
  auto it = std::find_if(container.begin(), container.end(), [this](const auto& p) { return p.get() == this; });
  CORVANS_ASSERT(it != container.end(), "object missing from its container");
  // Must run while parent_ still names the old list. AttachTo counts the object again at the new
  // one, so size minus counter stays right on both sides.
  if (leftHierarchy_) --*LeftCounter();
  std::unique_ptr<SceneObject> self = std::move(*it);
  container.erase(it);
  parent_ = nullptr;
  return self;
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

namespace {
// Reaches live_ and the children through function pointers because both are private to
// SceneObject; the lambdas passed in are written inside a member, which may touch them.
void SetLiveRecursive(SceneObject& o, bool live, void (*set)(SceneObject&, bool),
                      const std::vector<std::unique_ptr<SceneObject>>& (*children)(SceneObject&)) {
  set(o, live);
  for (const auto& child : children(o))
    SetLiveRecursive(*child, live, set, children);
}
}  // namespace

// The order matters: parent, list and scene come first because LeftCounter() and the flag refresh
// read them, and the lifecycle sync comes last so that component code it runs finds the object in
// its final place.
void SceneObject::AttachTo(SceneObject* parent, Scene* scene, std::unique_ptr<SceneObject> self) {
  CORVANS_ASSERT(self.get() == this, "attaching a different object");
  parent_ = parent;
  if (parent) parent->children_.push_back(std::move(self));
  else scene->roots_.push_back(std::move(self));
  if (scene_ != scene) SetSceneRecursive(scene);
  if (leftHierarchy_) ++*LeftCounter();
  transform_.MarkWorldDirty();
  // A child follows its parent and a root follows its scene's loaded_ flag, so a tree attached to
  // a scene that is not yet loaded gets no lifecycle sync here.
  bool live = parent ? parent->live_ : (scene != nullptr && scene->loaded_);
  bool liveChanged = live != live_;
  if (liveChanged)
    SetLiveRecursive(
        *this, live, [](SceneObject& o, bool v) { o.live_ = v; },
        [](SceneObject& o) -> const std::vector<std::unique_ptr<SceneObject>>& { return o.children_; });
  bool activeChanged = RefreshActiveInHierarchy();
  if (live_ && (activeChanged || liveChanged)) Runtime::Current()->Lifecycle().SyncSubtree(*this);
}

SceneObject* SceneObject::Adopt(std::unique_ptr<SceneObject> obj, SceneObject* parent, Scene& scene) {
  CORVANS_ASSERT(obj->parent_ == nullptr, "Adopt takes a detached object");
  SceneObject* raw = obj.get();
  // With a parent given, the parent's scene wins and the scene argument goes unused.
  raw->AttachTo(parent, parent ? parent->scene_ : &scene, std::move(obj));
  return raw;
}

void SceneObject::MoveToScene(Scene* scene) {
  // Only whole trees change scene, so a call on a child moves everything under its root.
  if (parent_ != nullptr) {
    Root().MoveToScene(scene);
    return;
  }
  if (scene_ == scene) return;
  std::unique_ptr<SceneObject> self = DetachFromContainer();
  AttachTo(nullptr, scene, std::move(self));
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Each parent owns its children, so this move would make a cycle of owners cut off from the
  // scene.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("cannot move '" + Path() + "' under its own descendant '" + parent->Path() + "'");
    return;
  }
  // Read before the detach, since the world pose depends on the old parent.
  Vector3 position = transform_.Position();
  Quaternion rotation = transform_.Rotation();
  Vector3 scale = transform_.LossyScale();
  Scene* target = parent ? parent->scene_ : scene_;
  std::unique_ptr<SceneObject> self = DetachFromContainer();
  AttachTo(parent, target, std::move(self));
  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    Vector3 parentScale = parent ? parent->transform_.LossyScale() : Vector3::One();
    // A world scale of 6 under a parent scale of 2 gives a local 3. Under a parent scale of 0 no
    // local value can restore it, so the world value is taken as it is.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    transform_.SetLocalScale({div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
  }
}

int SceneObject::SiblingIndex() const {
  if (leftHierarchy_ || (parent_ == nullptr && scene_ == nullptr)) return -1;
  int present = 0;
  for (const auto& o : Container()) {
    if (o.get() == this) return present;
    if (!o->leftHierarchy_) ++present;
  }
  return -1;
}

void SceneObject::SetSiblingIndex(int index) {
  if (leftHierarchy_ || (parent_ == nullptr && scene_ == nullptr)) return;
  auto& container = Container();
  int current = SiblingIndex();
  int last = static_cast<int>(container.size() - *LeftCounter()) - 1;
  // Negative or too large means last, which is how SetAsLastSibling() works with -1.
  int target = index < 0 || index > last ? last : index;
  if (current == target) return;
  auto it =
      std::find_if(container.begin(), container.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  container.erase(it);
  // Before the sibling that now holds the target index (at the end when there is none).
  auto at = container.begin();
  // Counts present siblings with this object already taken out. Moving a to index 2 in a, b, c
  // leaves b, c, so the loop runs to the end and the result is b, c, a.
  for (int seen = 0; at != container.end(); ++at) {
    if ((*at)->leftHierarchy_) continue;
    if (seen++ == target) break;
  }
  container.insert(at, std::move(self));
}

// Goes down one level per path part and takes the first present child of that name, without trying
// a later namesake if the rest fails. An empty path gives this object itself.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* o = this;
  while (!path.empty() && o != nullptr) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const SceneObject* next = nullptr;
    for (const auto& c : o->children_) {
      if (c->name_ == part && !c->leftHierarchy_) {
        next = c.get();
        break;
      }
    }
    o = next;
  }
  return const_cast<SceneObject*>(o);
}

std::string SceneObject::Path() const {
  if (parent_ == nullptr) return name_;
  return parent_->Path() + "/" + name_;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
  CORVANS_ASSERT(type.kind == TypeKind::Component && type.createComponent, "type cannot be added as a component");
  return AttachComponent(type.createComponent(), type);
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> c, const TypeInfo& type) {
  Component* raw = c.get();
  // Owner and type must be set before the sync, which may already run the component's code.
  raw->owner_ = this;
  raw->type_ = &type;
  components_.push_back(std::move(c));
  if (live_) Runtime::Current()->Lifecycle().Sync(*raw);
  return raw;
}

// Hands ownership to the caller, so the component lives on until the returned pointer is dropped.
std::unique_ptr<Component> SceneObject::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](const auto& p) { return p.get() == c; });
  CORVANS_ASSERT(it != components_.end(), "component missing from its object");
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  return owned;
}

}  // namespace Engine
