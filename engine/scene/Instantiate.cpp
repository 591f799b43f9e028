/*
 * Creates, copies, finds and destroys scene objects through the current runtime. New objects and
 * copies pass through one placement helper, which hands ownership to the scene tree and returns a
 * plain pointer. Copies arrive there detached from ObjectCloner, so the helper decides whether
 * their components wake on joining, after posing, or not yet. Destruction is only queued here, and
 * the lifecycle carries it out later.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/Assert.h"
#include "engine/scene/ComponentLifecycle.h"
#include "engine/scene/ObjectCloner.h"
#include "engine/scene/Template.h"

namespace Engine {

namespace {
Runtime& rt() {
  Runtime* r = Runtime::Current();
  CORVANS_ASSERT(r != nullptr, "no engine runtime");
  return *r;
}

SceneObject* Place(std::unique_ptr<SceneObject> copy, SceneObject* parent, const Vector3* position,
                   const Quaternion* rotation, CopyActivation activation) {
  SceneObject* raw = copy.get();
  // Inactive while it joins the scene and is posed, so its components wake where they belong
  // (or, asked for inactive, not at all).
  bool holdBack = position || rotation || activation == CopyActivation::Inactive;
  // Read before SetActive(false) below changes the flag. An original that is itself inactive gives
  // false, so posing its copy does not activate it.
  bool wake = raw->ActiveSelf() && activation == CopyActivation::AsOriginal;
  if (holdBack) raw->SetActive(false);
  SceneObject::Adopt(std::move(copy), parent, rt().ActiveScene());
  // The pose is set after Adopt, when the parent is already in place, and replaces the one copied
  // from the original.
  if (position) raw->GetTransform().SetPosition(*position);
  if (rotation) raw->GetTransform().SetRotation(*rotation);
  if (holdBack && wake) raw->SetActive(true);
  return raw;
}
}  // namespace

SceneObject* CreateObject(std::string name, SceneObject* parent) {
  auto obj = std::make_unique<SceneObject>(std::move(name));
  return Place(std::move(obj), parent, nullptr, nullptr, CopyActivation::AsOriginal);
}

SceneObject* Instantiate(const Template& tmpl, SceneObject* parent, CopyActivation activation) {
  return Place(ObjectCloner::Clone(tmpl.Prototype()), parent, nullptr, nullptr, activation);
}

SceneObject* Instantiate(const Template& tmpl, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent, CopyActivation activation) {
  return Place(ObjectCloner::Clone(tmpl.Prototype()), parent, &position, &rotation, activation);
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent, CopyActivation activation) {
  return Place(ObjectCloner::Clone(original), parent, nullptr, nullptr, activation);
}

SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                         SceneObject* parent, CopyActivation activation) {
  return Place(ObjectCloner::Clone(original), parent, &position, &rotation, activation);
}

void Destroy(Object* target, float delaySeconds) {
  if (target == nullptr) return;
  rt().Lifecycle().QueueDestroy(*target, delaySeconds);
}

void DontDestroyOnLoad(SceneObject* obj) {
  if (obj == nullptr) return;
  // The whole tree moves, so siblings under the same root survive scene loads too.
  SceneObject& root = obj->Root();
  root.MoveToScene(&rt().PersistentScene());
}

SceneObject* FindObject(std::string_view nameOrPath) {
  Runtime& r = rt();
  // When both scenes hold a match, the active scene's object wins.
  if (SceneObject* o = r.ActiveScene().Find(nameOrPath)) return o;
  return r.PersistentScene().Find(nameOrPath);
}

}  // namespace Engine
