#pragma once
// One described field of a live component, reached by name through the type registry, read
// and written as floats: 1 channel for float, double, int and bool fields, 2 for Vector2,
// 3 for Vector3, 4 for Color. Tweens and animation clips drive fields through this, so any
// component that describes a field (a light's intensity, an image's colour or fill amount)
// can be animated without code of its own. The component is held weakly: check Alive()
// before reading or writing.
#include <string>
#include <string_view>

#include "engine/data/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

class SceneObject;
struct Color;

class ComponentField {
 public:
  ComponentField() = default;

  // The field `name` of `component`. False, with the reason in `error`, when the type has
  // no such field or its kind is not numeric.
  static bool Find(Component& component, std::string_view name, ComponentField& out,
                   std::string* error = nullptr);
  // A field given by its address inside `component` (for typed shortcuts).
  static ComponentField At(Component& component, float* field);
  static ComponentField At(Component& component, Color* field);

  // The first component of `object` whose type has this full or short name.
  static Component* FindComponent(const SceneObject& object, std::string_view typeName);
  // "x" / "r" → 0 ... "w" / "a" → 3; -1 for anything else.
  static int ChannelIndex(std::string_view letter);

  bool Alive() const { return static_cast<bool>(component_); }
  Component* Target() const { return component_.Get(); }
  ValueKind Kind() const { return kind_; }
  int Channels() const;
  bool SameAs(const ComponentField& o) const {
    return address_ == o.address_ && component_.SameTarget(o.component_);
  }

  // Reads and writes assume Alive().
  float Read(int channel) const;
  void Write(int channel, float value) const;
  void ReadAll(float* out) const;
  void WriteAll(const float* in) const;

 private:
  Ref<Component> component_;
  void* address_ = nullptr;
  ValueKind kind_ = ValueKind::Float;
};

}  // namespace Engine
