/*
 * Builds a detached copy of an object subtree in two passes. The first creates the objects and
 * components and records each original's handle with its copy in a shared context; the second
 * copies component fields, using that context to redirect references. Both passes must walk the
 * same originals in the same order, since the second finds its targets by position.
 */
#include "engine/scene/ObjectCloner.h"

#include "engine/core/Assert.h"
#include "engine/data/DataContext.h"
#include "engine/data/TypeInfo.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
// What was destroyed is out of the copy as it is out of the original's lookups.
bool Copied(const Component& c) {
  return c.IsAlive();
}
}  // namespace

std::unique_ptr<SceneObject> ObjectCloner::Clone(const SceneObject& original) {
  CopyContext ctx;
  // The full structure has to exist before fields are copied, because a field may refer to an
  // object or component that comes later in the tree.
  std::unique_ptr<SceneObject> copy = CloneStructure(original, ctx);
  CopyFields(original, *copy, ctx);
  copy->RefreshActiveInHierarchy();
  return copy;
}

std::unique_ptr<SceneObject> ObjectCloner::CloneStructure(const SceneObject& original, CopyContext& ctx) {
  auto copy = std::make_unique<SceneObject>(original.name_);
  copy->tag_ = original.tag_;
  copy->activeSelf_ = original.activeSelf_;
  const Transform& t = original.transform_;
  copy->transform_.SetLocalPosition(t.LocalPosition());
  copy->transform_.SetLocalRotation(t.LocalRotation());
  copy->transform_.SetLocalScale(t.LocalScale());
  ctx.Add(original.Handle().Key(), copy.get());
  for (const auto& c : original.components_) {
    if (!Copied(*c)) continue;
    const TypeInfo& type = c->Type();
    CORVANS_ASSERT(type.createComponent != nullptr, "component type cannot be copied");
    std::unique_ptr<Component> cc = type.createComponent();
    cc->owner_ = copy.get();
    cc->type_ = &type;
    cc->enabled_ = c->enabled_;
    ctx.Add(c->Handle().Key(), cc.get());
    copy->components_.push_back(std::move(cc));
  }
  for (const auto& child : original.children_)
    if (!child->leftHierarchy_) AdoptChild(*copy, CloneStructure(*child, ctx));
  return copy;
}

void ObjectCloner::CopyFields(const SceneObject& original, SceneObject& copy, CopyContext& ctx) {
  size_t k = 0;
  for (const auto& c : original.components_) {
    if (!Copied(*c)) continue;
    // k counts copied components only. With originals A, B (dying) and C, the copy holds two, and
    // C's fields go to index 1. A filter that differed from CloneStructure's would pair the wrong
    // components.
    Component* dst = copy.components_[k++].get();
    const TypeInfo& type = c->Type();
    type.CopyFields(type.fromComponent(dst), type.fromComponent(c.get()), ctx);
  }
  k = 0;
  for (const auto& child : original.children_)
    if (!child->leftHierarchy_) CopyFields(*child, *copy.children_[k++], ctx);
}

void ObjectCloner::AdoptChild(SceneObject& parent, std::unique_ptr<SceneObject> child) {
  // Links are set directly, without any lifecycle calls, so neither side may be live yet.
  CORVANS_ASSERT(!parent.live_ && !child->live_, "AdoptChild is for trees under construction");
  child->parent_ = &parent;
  child->scene_ = parent.scene_;
  // The world transform now depends on the new parent.
  child->transform_.MarkWorldDirty();
  parent.children_.push_back(std::move(child));
  parent.children_.back()->RefreshActiveInHierarchy();
}

}  // namespace Engine
