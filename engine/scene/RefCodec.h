#pragma once
// The field codec of references to scene objects and components (Ref<T>). Include it, beside
// "engine/data/TypeBuilder.h", in the source that describes a type with such a field.
#include <string>
#include <type_traits>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine::codec {

// Authored as the path of an object in the same scene or template ("[SCENE]/ControlGroup"),
// or null. A component reference takes the first component of its type on that object.
template <class T>
class ObjectRefCodec final : public ValueCodec {
 public:
  ValueKind Kind() const override { return ValueKind::ObjectRef; }
  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    auto* ref = static_cast<Ref<T>*>(f);
    if (j.is_null()) {
      ref->Reset();
      return;
    }
    if (!j.is_string()) ctx.Fail(std::string("expected an object path, got ") + JsonKind(j));
    if (!ctx.allowObjectRefs) ctx.Fail("object references are only allowed in scenes and templates");
    ctx.fixups.push_back({j.get<std::string>(), ctx.Where(),
                          [ref](SceneObject* o) {
                            if constexpr (std::is_same_v<T, SceneObject>) {
                              *ref = Ref<T>(o);
                              return true;
                            } else {
                              T* c = o->GetComponent<T>();
                              *ref = Ref<T>(c);
                              return c != nullptr;
                            }
                          },
                          FullTypeName<T>()});
  }
  void Write(const void* f, Json& out, WriteContext& ctx) const override {
    const T* target = static_cast<const Ref<T>*>(f)->Get();
    if (target == nullptr || !ctx.writeObjectRefs) {
      out = nullptr;
      return;
    }
    if constexpr (std::is_same_v<T, SceneObject>) out = target->Path();
    else out = target->Owner().Path();
  }
  void Copy(void* d, const void* s, CopyContext& ctx) const override {
    const auto& src = *static_cast<const Ref<T>*>(s);
    Object* mapped = ctx.Map(src.Handle().Key());
    *static_cast<Ref<T>*>(d) = mapped ? Ref<T>(static_cast<T*>(mapped)) : src;
  }
};

template <class T>
struct CodecOf<Ref<T>> {
  static const ValueCodec& Get() {
    static const ObjectRefCodec<T> c;
    return c;
  }
};

}  // namespace Engine::codec
