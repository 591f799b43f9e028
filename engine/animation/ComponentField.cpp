/*
 * Reaches a component's field through its raw address and value kind, converting to and from
 * float. Find looks the field up by name and rejects kinds that cannot be converted, while the At
 * overloads skip the lookup for a known float or Color. Channels, Read and Write then switch on
 * the stored kind, with no check that the component still lives.
 */
#include "engine/animation/ComponentField.h"

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
// The gate used by Find. A kind added here also needs cases in Read and Write, or it would read as
// 0 and ignore writes; one with several channels needs a case in Channels too, which otherwise
// answers 1.
bool Numeric(ValueKind k) {
  switch (k) {
    case ValueKind::Bool:
    case ValueKind::Int32:
    case ValueKind::Float:
    case ValueKind::Double:
    case ValueKind::Vector2:
    case ValueKind::Vector3:
    case ValueKind::Color:
      return true;
    default:
      return false;
  }
}

float& FieldChannel(Vector2& v, int c) {
  return c == 0 ? v.x : v.y;
}
float& FieldChannel(Vector3& v, int c) {
  return c == 0 ? v.x : (c == 1 ? v.y : v.z);
}
float& FieldChannel(Color& v, int c) {
  return c == 0 ? v.r : (c == 1 ? v.g : (c == 2 ? v.b : v.a));
}
}  // namespace

bool ComponentField::Find(Component& component, std::string_view name, ComponentField& out,
                          std::string* error) {
  const TypeInfo& type = component.Type();
  const FieldInfo* field = type.FindField(name);
  if (field == nullptr) {
    if (error) *error = type.fullName + " has no field '" + std::string(name) + "'";
    return false;
  }
  if (!Numeric(field->codec->Kind())) {
    if (error) *error = type.fullName + "." + std::string(name) + " is not a number, vector or colour";
    return false;
  }
  out.component_ = Ref<Component>(&component);
  // The address is worked out from the pointer fromComponent returns, not from the Component
  // pointer itself. It dangles once the component is gone, which is why component_ is stored
  // beside it.
  out.address_ = field->In(type.fromComponent(&component));
  out.kind_ = field->codec->Kind();
  return true;
}

// The caller must pass an address inside component: it is not checked here, and Alive follows the
// component alone.
ComponentField ComponentField::At(Component& component, float* field) {
  ComponentField f;
  f.component_ = Ref<Component>(&component);
  f.address_ = field;
  f.kind_ = ValueKind::Float;
  return f;
}

ComponentField ComponentField::At(Component& component, Color* field) {
  ComponentField f;
  f.component_ = Ref<Component>(&component);
  f.address_ = field;
  f.kind_ = ValueKind::Color;
  return f;
}

Component* ComponentField::FindComponent(const SceneObject& object, std::string_view typeName) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component* c = object.ComponentAt(i);
    // Each component is tested against both names before the next one, so an earlier match by
    // short name wins over a later match by full name.
    if (c->IsAlive() && (c->Type().fullName == typeName || c->Type().shortName == typeName)) return c;
  }
  return nullptr;
}

int ComponentField::ChannelIndex(std::string_view letter) {
  // Axis and colour letters share indices, so "r" on a vector field selects x.
  if (letter == "x" || letter == "r") return 0;
  if (letter == "y" || letter == "g") return 1;
  if (letter == "z" || letter == "b") return 2;
  if (letter == "w" || letter == "a") return 3;
  return -1;
}

int ComponentField::Channels() const {
  switch (kind_) {
    case ValueKind::Vector2:
      return 2;
    case ValueKind::Vector3:
      return 3;
    case ValueKind::Color:
      return 4;
    default:
      return 1;
  }
}

float ComponentField::Read(int channel) const {
  switch (kind_) {
    case ValueKind::Bool:
      return *static_cast<const bool*>(address_) ? 1.0f : 0.0f;
    case ValueKind::Int32:
      // A float holds integers exactly up to 16777216; beyond that the value read may be rounded.
      return static_cast<float>(*static_cast<const int32_t*>(address_));
    case ValueKind::Float:
      return *static_cast<const float*>(address_);
    case ValueKind::Double:
      return static_cast<float>(*static_cast<const double*>(address_));
    case ValueKind::Vector2:
      return FieldChannel(*static_cast<Vector2*>(address_), channel);
    case ValueKind::Vector3:
      return FieldChannel(*static_cast<Vector3*>(address_), channel);
    case ValueKind::Color:
      return FieldChannel(*static_cast<Color*>(address_), channel);
    default:
      return 0.0f;
  }
}

void ComponentField::Write(int channel, float value) const {
  switch (kind_) {
    // Exactly 0.5 stores false, so a value blended from 0 to 1 flips just past the midpoint.
    case ValueKind::Bool:
      *static_cast<bool*>(address_) = value > 0.5f;
      break;
    // Rounds to the nearest integer with halves away from zero: 2.5 stores 3 and -2.5 stores -3,
    // where a plain cast would give 2 and -2.
    case ValueKind::Int32:
      *static_cast<int32_t*>(address_) = static_cast<int32_t>(std::lround(value));
      break;
    case ValueKind::Float:
      *static_cast<float*>(address_) = value;
      break;
    case ValueKind::Double:
      *static_cast<double*>(address_) = value;
      break;
    case ValueKind::Vector2:
      FieldChannel(*static_cast<Vector2*>(address_), channel) = value;
      break;
    case ValueKind::Vector3:
      FieldChannel(*static_cast<Vector3*>(address_), channel) = value;
      break;
    case ValueKind::Color:
      FieldChannel(*static_cast<Color*>(address_), channel) = value;
      break;
    default:
      break;
  }
}

// The caller's array needs room for Channels() floats, at most 4.
void ComponentField::ReadAll(float* out) const {
  for (int c = 0; c < Channels(); ++c)
    out[c] = Read(c);
}

void ComponentField::WriteAll(const float* in) const {
  for (int c = 0; c < Channels(); ++c)
    Write(c, in[c]);
}

}  // namespace Engine
