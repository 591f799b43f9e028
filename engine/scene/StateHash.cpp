/*
 * Folds a scene depth first into one 64-bit running hash. Each object feeds in its name, tag, own
 * active flag and local transform, then its components, then its children. A component's fields
 * pass through its type's writer into JSON, and the dumped text is what gets hashed. One Fnv
 * travels by reference through the whole walk, so the order of roots, components and children
 * affects the result.
 */
#include "engine/scene/StateHash.h"

#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/data/DataContext.h"
#include "engine/data/TypeInfo.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  // The extra zero byte marks where the string ends, so "ab" then "c" feeds different bytes from
  // "a" then "bc".
  void Text(const std::string& s) {
    Bytes(s.data(), s.size());
    Bytes("\0", 1);
  }
  // Hashes the raw bytes of v, so T should be a plain type without padding or pointers.
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

void HashObject(const SceneObject& o, Fnv& f) {
  f.Text(o.Name());
  f.Text(o.Tag());
  f.Value(o.ActiveSelf());
  const Transform& t = o.GetTransform();
  Vector3 p = t.LocalPosition(), s = t.LocalScale();
  Quaternion r = t.LocalRotation();
  // Compared bit by bit once hashed: 0.0 and -0.0 give different results although they are equal
  // as floats.
  float values[] = {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z};
  f.Bytes(values, sizeof values);
  WriteContext ctx;
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    Component* c = o.ComponentAt(i);
    const TypeInfo& type = c->Type();
    f.Text(type.fullName);
    f.Value(c->Enabled());
    Json fields;
    type.WriteFields(type.fromComponent(c), fields, ctx);
    f.Text(fields.dump());
  }
  // The count goes in ahead of the children, which tells a child of this object apart from a
  // sibling that follows it.
  f.Value(o.ChildCount());
  for (size_t i = 0; i < o.ChildCount(); ++i) HashObject(*o.Child(i), f);
}
}  // namespace

uint64_t StateHash(const Scene& scene) {
  Fnv f;
  f.Text(scene.Name());
  for (size_t i = 0; i < scene.RootCount(); ++i) HashObject(*scene.Root(i), f);
  return f.h;
}

uint64_t RuntimeStateHash() {
  Runtime* rt = Runtime::Current();
  if (rt == nullptr) return 0;
  Fnv f;
  f.Value(StateHash(rt->ActiveScene()));
  f.Value(StateHash(rt->PersistentScene()));
  f.Value(Time::FrameCount());
  f.Value(Time::GameTime());
  return f.h;
}

}  // namespace Engine
