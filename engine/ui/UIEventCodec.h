#pragma once
// Authored handlers of a UIEvent field: a list of
//   {"target": "[SCENE]/Controller", "component": "GameControllerSkins", "method": "OnClickBackButton"}
// The type and its method are checked when the field is read; the object and its component
// when the file's references resolve, so a broken binding fails the load with the file, the
// object and the field in the message. Include after "engine/data/TypeBuilder.h" in the
// source that describes a type with such a field.
#include <string>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIEvent.h"

namespace Engine::codec {

template <class... A>
class UIEventCodec final : public ValueCodec {
  using E = UI::UIEvent<A...>;

 public:
  // Generic walkers see it as references to objects; they only read, write and copy it.
  ValueKind Kind() const override { return ValueKind::ObjectRef; }

  void Read(void* f, const Json& j, ReadContext& ctx) const override {
    auto& calls = static_cast<E*>(f)->PersistentCalls();
    calls.clear();
    if (j.is_null()) return;
    if (!j.is_array()) ctx.Fail(std::string("expected a list of handlers, got ") + JsonKind(j));
    if (!j.empty() && !ctx.allowObjectRefs) ctx.Fail("handlers can only be bound in scenes and templates");
    calls.resize(j.size());  // sized once: the deferred resolutions point into the elements
    for (size_t i = 0; i < j.size(); ++i) {
      FieldScope scope(ctx, i);
      ReadCall(j[i], calls[i], ctx);
    }
  }

  void Write(const void* f, Json& out, WriteContext& ctx) const override {
    out = Json::array();
    for (const UI::PersistentCall& c : static_cast<const E*>(f)->PersistentCalls()) {
      Json item = Json::object();
      const Component* target = c.target.Get();
      item["target"] = target && ctx.writeObjectRefs ? Json(target->Owner().Path()) : Json(nullptr);
      item["component"] = c.type ? c.type->fullName : "";
      item["method"] = c.method ? c.method->name : "";
      out.push_back(std::move(item));
    }
  }

  void Copy(void* d, const void* s, CopyContext& ctx) const override {
    auto& dst = static_cast<E*>(d)->PersistentCalls();
    const auto& src = static_cast<const E*>(s)->PersistentCalls();
    dst = src;
    for (UI::PersistentCall& c : dst)
      if (Object* mapped = ctx.Map(c.target.Handle().Key()))
        c.target = Ref<Component>(static_cast<Component*>(mapped));
  }

 private:
  static std::string Text(const Json& entry, const char* key, ReadContext& ctx) {
    if (!entry.contains(key) || !entry[key].is_string())
      ctx.Fail(std::string("a handler needs \"") + key + "\" as a string");
    return entry[key].get<std::string>();
  }

  static void ReadCall(const Json& entry, UI::PersistentCall& call, ReadContext& ctx) {
    if (!entry.is_object()) ctx.Fail("expected {\"target\", \"component\", \"method\"}, got " + entry.dump());
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (it.key() != "target" && it.key() != "component" && it.key() != "method")
        ctx.Fail("unknown key '" + it.key() + "' in a handler");
    std::string path = Text(entry, "target", ctx);
    std::string component = Text(entry, "component", ctx);
    std::string method = Text(entry, "method", ctx);
    const TypeInfo* type = TypeRegistry::Find(component);
    if (type == nullptr || type->kind != TypeKind::Component)
      ctx.Fail("unknown component type '" + component + "'");
    call.type = type;
    call.method = type->FindMethod(method);
    if (call.method == nullptr)
      ctx.Fail(type->fullName + " has no operation '" + method + "' that handlers can call");
    UI::PersistentCall* slot = &call;
    ctx.fixups.push_back({path, ctx.Where(),
                          [slot, type](SceneObject* o) {
                            for (size_t i = 0; i < o->ComponentCount(); ++i) {
                              if (&o->ComponentAt(i)->Type() != type) continue;
                              slot->target = Ref<Component>(o->ComponentAt(i));
                              return true;
                            }
                            return false;
                          },
                          type->fullName});
  }
};

template <class... A>
struct CodecOf<UI::UIEvent<A...>> {
  static const ValueCodec& Get() {
    static const UIEventCodec<A...> c;
    return c;
  }
};

}  // namespace Engine::codec
