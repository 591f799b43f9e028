/*
 * Turns the path, type and property strings of a clip curve into a target read and written as a
 * single float. Resolve does the lookups once and settles on a kind; the other methods switch on
 * that kind and use the references that belong to it. Read and Write follow those references
 * unchecked, so Alive has to hold before either is called.
 */
#include "engine/animation/ChannelTarget.h"

#include <cmath>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
// "LocalPosition.y" → ("LocalPosition", 1); "Alpha" → ("Alpha", -1). A suffix that is not a
// channel letter stays part of the name.
void SplitChannel(std::string_view property, std::string_view& name, int& channel) {
  // Splitting at the last dot keeps dotted names whole: "A.B.x" gives "A.B" with channel 0, while
  // "A.B" has no channel letter after its dot and stays one name with channel -1.
  size_t dot = property.rfind('.');
  channel = dot == std::string_view::npos ? -1 : ComponentField::ChannelIndex(property.substr(dot + 1));
  name = channel < 0 ? property : property.substr(0, dot);
}

float& Axis(Vector3& v, int c) {
  return c == 0 ? v.x : (c == 1 ? v.y : v.z);
}
float& Channel(Color& v, int c) {
  return c == 0 ? v.r : (c == 1 ? v.g : (c == 2 ? v.b : v.a));
}
}  // namespace

bool ChannelTarget::Resolve(SceneObject& root, const ClipCurve& curve, ChannelTarget& out,
                            std::string& error) {
  SceneObject* object = curve.Path.empty() ? &root : root.Find(curve.Path);
  if (object == nullptr) {
    error = "no object at path '" + curve.Path + "'";
    return false;
  }
  std::string_view name;
  int channel = 0;
  SplitChannel(curve.Property, name, channel);
  // A fresh target drops references left by an earlier use of out. From here a failing call leaves
  // out partly filled, so it is meaningful only when true is returned.
  out = ChannelTarget();
  out.object_ = Ref<SceneObject>(object);
  // A missing letter is stored as channel 0, which is what scalar values use; the local variable
  // keeps the -1 for the checks below.
  out.channel_ = channel < 0 ? 0 : channel;

  if (curve.Type == "Transform") {
    out.kind_ = Kind::Transform;
    if (name == "LocalPosition")
      out.transformProperty_ = TransformProperty::LocalPosition;
    else if (name == "LocalRotation" || name == "LocalEulerAngles")
      out.transformProperty_ = TransformProperty::LocalRotation;
    else if (name == "LocalScale")
      out.transformProperty_ = TransformProperty::LocalScale;
    else {
      error = "no transform property '" + std::string(name) + "'";
      return false;
    }
    // A transform is animated one axis at a time, so a bare "LocalPosition" is refused, and so is
    // "LocalPosition.w", whose channel is 3.
    if (channel < 0 || channel > 2) {
      error = "transform property '" + curve.Property + "' needs a channel .x, .y or .z";
      return false;
    }
    return true;
  }

  if (curve.Type == "Material") {
    auto* renderer = object->GetComponent<Renderer>();
    if (renderer == nullptr) {
      error =
          "object '" + object->Name() + "' has no renderer for material property '" + curve.Property + "'";
      return false;
    }
    out.renderer_ = Ref<Renderer>(renderer);
    out.propertyId_ = Material::PropertyToID(name);
    // The channel letter alone decides the kind: "Tint.a" drives channel 3 of a colour, plain
    // "Tint" drives a float.
    out.kind_ = channel < 0 ? Kind::MaterialFloat : Kind::MaterialColor;
    return true;
  }

  Component* component = ComponentField::FindComponent(*object, curve.Type);
  if (component == nullptr) {
    error = "object '" + object->Name() + "' has no component " + curve.Type;
    return false;
  }
  if (!ComponentField::Find(*component, name, out.field_, &error)) return false;
  // A bare vector field name passes as channel 0 and drives x. A "z" is channel 2, which a Vector2
  // with its 2 channels refuses.
  if (out.channel_ >= out.field_.Channels()) {
    error = "field '" + curve.Property + "' has no such channel";
    return false;
  }
  out.kind_ = Kind::Field;
  return true;
}

bool ChannelTarget::Alive() const {
  switch (kind_) {
    case Kind::Transform:
      return static_cast<bool>(object_);
    case Kind::Field:
      return field_.Alive();
    case Kind::MaterialColor:
    case Kind::MaterialFloat:
      // A live renderer may still draw no material, and Read goes straight through that pointer.
      return static_cast<bool>(renderer_) && renderer_->DrawnMaterial() != nullptr;
  }
  return false;
}

float ChannelTarget::Read() const {
  switch (kind_) {
    case Kind::Transform: {
      const Transform& t = object_->GetTransform();
      Vector3 v = transformProperty_ == TransformProperty::LocalPosition ? t.LocalPosition()
                  : transformProperty_ == TransformProperty::LocalScale  ? t.LocalScale()
                                                                         : t.LocalEulerAngles();
      return Axis(v, channel_);
    }
    case Kind::Field:
      return field_.Read(channel_);
    case Kind::MaterialColor: {
      // Sampling goes through the drawn material, so it does not ask for the renderer's own copy
      // as Write does.
      Color c = renderer_->DrawnMaterial()->GetColor(propertyId_);
      return Channel(c, channel_);
    }
    case Kind::MaterialFloat:
      return renderer_->DrawnMaterial()->GetFloat(propertyId_);
  }
  return 0.0f;
}

void ChannelTarget::Write(float value) const {
  switch (kind_) {
    case Kind::Transform: {
      Transform& t = object_->GetTransform();
      if (transformProperty_ == TransformProperty::LocalPosition) {
        // The setter takes a whole vector, so the current one is read and a single axis replaced;
        // separate curves for x and y keep each other's results. An equal value returns before the
        // setter is called.
        Vector3 v = t.LocalPosition();
        if (Axis(v, channel_) == value) return;
        Axis(v, channel_) = value;
        t.SetLocalPosition(v);
      } else if (transformProperty_ == TransformProperty::LocalScale) {
        Vector3 v = t.LocalScale();
        if (Axis(v, channel_) == value) return;
        Axis(v, channel_) = value;
        t.SetLocalScale(v);
      } else {
        // Angles read back from the rotation carry rounding; an unchanged angle is not
        // written again, so a held pose does not drift or mark the transform moved.
        Vector3 e = t.LocalEulerAngles();
        // The difference is taken around the circle, so 360 against a stored 0 counts as
        // unchanged.
        if (std::fabs(Mathf::DeltaAngle(Axis(e, channel_), value)) < 1e-3f) return;
        Axis(e, channel_) = value;
        t.SetLocalEulerAngles(e);
      }
      return;
    }
    case Kind::Field:
      field_.Write(channel_, value);
      return;
    case Kind::MaterialColor: {
      // Animating recolours this object only: the renderer's own copy of its material.
      Material* m = renderer_->GetMaterial();
      // Reading the colour back first preserves its other three channels, so separate curves can
      // drive red and alpha.
      Color c = m->GetColor(propertyId_);
      Channel(c, channel_) = value;
      m->SetColor(propertyId_, c);
      return;
    }
    case Kind::MaterialFloat:
      renderer_->GetMaterial()->SetFloat(propertyId_, value);
      return;
  }
}

bool ChannelTarget::SameAs(const ChannelTarget& o) const {
  // The channel is part of the identity: "LocalPosition.x" and "LocalPosition.y" on one object are
  // different targets. Once the kinds agree, only the members that kind uses are compared.
  if (kind_ != o.kind_ || channel_ != o.channel_) return false;
  switch (kind_) {
    case Kind::Transform:
      return transformProperty_ == o.transformProperty_ && object_.SameTarget(o.object_);
    case Kind::Field:
      return field_.SameAs(o.field_);
    case Kind::MaterialColor:
    case Kind::MaterialFloat:
      return propertyId_ == o.propertyId_ && renderer_.SameTarget(o.renderer_);
  }
  return false;
}

}  // namespace Engine
