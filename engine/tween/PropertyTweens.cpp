/*
 * Turns a request to animate a component field, a material property or a getter and setter pair
 * into a filled tween slot and returns its handle. The public functions flatten the end value into
 * one to four floats and pass it to OnField, OnMaterial or Custom, which share Begin for creating
 * the slot and then add what is particular to them. Only the end value is stored here; the tween
 * system reads the start value when the tween starts. A failed field lookup or an empty material
 * returns before a slot is taken.
 */
#include "engine/tween/PropertyTweens.h"

#include <algorithm>
#include <string>

#include "engine/animation/ComponentField.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"

namespace Engine::Tweens {

namespace {
// Bit c of a mask stands for channel c, so 0x8 (binary 1000) selects channel 3, the alpha in r, g,
// b, a order.
constexpr uint8_t kAlpha = 0x8;

// Returns the slot itself so the caller can add its own settings, and the handle through `handle`.
// `channels` must not exceed 4, the size of the slot's `to` array. A tween system must exist, as
// Require asserts.
TweenData& Begin(TweenProperty property, int channels, const float* to, float duration, TweenTarget target,
                 Tween& handle) {
  TweenData* d = nullptr;
  handle = TweenSystem::Require().Create(d, target);
  d->property = property;
  d->motion = TweenMotion::Lerp;
  d->channels = static_cast<uint8_t>(channels);
  std::copy(to, to + channels, d->to);
  // A negative duration becomes 0, which the system's Step handles apart from the rest because it
  // divides by the duration.
  d->duration = std::max(duration, 0.0f);
  return *d;
}

// The component is both the owner of the field and the tween's target, so killing or completing by
// component reaches this tween.
Tween OnField(Component& component, const ComponentField& field, const float* to, int channels,
              float duration, uint8_t mask = 0xF) {
  Tween handle;
  TweenData& d = Begin(TweenProperty::Field, channels, to, duration, TweenTarget::Of(&component), handle);
  d.field = field;
  d.mask = mask;
  return handle;
}

// The described field `name`, when it holds `channels` floats; logged otherwise.
bool FindField(Component& component, std::string_view name, int channels, ComponentField& out) {
  std::string error;
  if (!ComponentField::Find(component, name, out, &error)) {
    Log::Error("tween on '" + component.Owner().Path() + "': " + error);
    return false;
  }
  // The counts must match exactly: a Vector3 end value (3) is refused for a colour field (4).
  // ApplyAt computes only the tween's channels and leaves the others zero, so a mismatch must not
  // get through.
  if (out.Channels() != channels) {
    Log::Error("tween on '" + component.Owner().Path() + "': " + component.Type().fullName + "." +
               std::string(name) + " holds " + std::to_string(out.Channels()) + " values, the tween " +
               std::to_string(channels));
    return false;
  }
  return true;
}

// On failure the default handle has generation 0, which matches no slot, so setters chained onto
// it do nothing.
Tween ByName(Component& component, std::string_view name, const float* to, int channels, float duration) {
  ComponentField field;
  if (!FindField(component, name, channels, field)) return {};
  return OnField(component, field, to, channels, duration);
}

Tween OnMaterial(const AssetRef<Material>& material, TweenProperty property, int propertyId, const float* to,
                 int channels, float duration, uint8_t mask = 0xF) {
  if (!material) {
    Log::Error("material tween without a material");
    return {};
  }
  Tween handle;
  TweenData& d = Begin(property, channels, to, duration,
                       TweenTarget::Of(static_cast<const void*>(material.Get())), handle);
  // Shared ownership keeps the material alive until the slot is released, so its address, which
  // serves as the target, stays its own for that time.
  d.material = material.Shared();
  d.propertyId = propertyId;
  d.mask = mask;
  return handle;
}

// The getter runs when the tween starts, the setter on each applied step. Nothing here watches
// what the callables capture, so captured objects must outlive the tween or be covered by SetLink.
Tween Custom(int channels, const float* to, float duration, std::function<void(float*)> get,
             std::function<void(const float*)> set) {
  Tween handle;
  TweenData& d = Begin(TweenProperty::Custom, channels, to, duration, {}, handle);
  d.get = std::move(get);
  d.set = std::move(set);
  return handle;
}
}  // namespace

Tween OrthoSize(Camera& camera, float to, float duration) {
  // At takes the member directly and bypasses FindField's check, so the channel count given here
  // must match the member's type. Begin copies the floats before returning, so pointing at the
  // parameter is enough.
  return OnField(camera, ComponentField::At(camera, &camera.OrthographicSize), &to, 1, duration);
}

Tween LightColor(Light& light, const Color& to, float duration) {
  const float v[4] = {to.r, to.g, to.b, to.a};
  return OnField(light, ComponentField::At(light, &light.LightColor), v, 4, duration);
}

Tween LightIntensity(Light& light, float to, float duration) {
  return OnField(light, ComponentField::At(light, &light.Intensity), &to, 1, duration);
}

Tween MaterialColor(const AssetRef<Material>& material, int propertyId, const Color& to, float duration) {
  const float v[4] = {to.r, to.g, to.b, to.a};
  return OnMaterial(material, TweenProperty::MaterialColor, propertyId, v, 4, duration);
}

Tween MaterialColor(const AssetRef<Material>& material, std::string_view property, const Color& to,
                    float duration) {
  // The name is resolved once, here; the tween keeps only the id.
  return MaterialColor(material, Material::PropertyToID(property), to, duration);
}

Tween MaterialFade(const AssetRef<Material>& material, int propertyId, float alpha, float duration) {
  // The three zeros are fillers: Write replaces channels outside the mask with the material's
  // current values. Fading (1, 0.5, 0, 1) to alpha 0 gives (1, 0.5, 0, 0.5) at an eased progress
  // of 0.5.
  const float v[4] = {0, 0, 0, alpha};
  return OnMaterial(material, TweenProperty::MaterialColor, propertyId, v, 4, duration, kAlpha);
}

Tween MaterialFloat(const AssetRef<Material>& material, int propertyId, float to, float duration) {
  return OnMaterial(material, TweenProperty::MaterialFloat, propertyId, &to, 1, duration);
}

Tween Field(Component& component, std::string_view field, float to, float duration) {
  return ByName(component, field, &to, 1, duration);
}

Tween Field(Component& component, std::string_view field, const Vector2& to, float duration) {
  const float v[2] = {to.x, to.y};
  return ByName(component, field, v, 2, duration);
}

Tween Field(Component& component, std::string_view field, const Vector3& to, float duration) {
  const float v[3] = {to.x, to.y, to.z};
  return ByName(component, field, v, 3, duration);
}

Tween Field(Component& component, std::string_view field, const Color& to, float duration) {
  const float v[4] = {to.r, to.g, to.b, to.a};
  return ByName(component, field, v, 4, duration);
}

Tween Fade(Component& component, std::string_view colorField, float alpha, float duration) {
  ComponentField field;
  // Asking for four channels rejects a field without an alpha, such as a plain float.
  if (!FindField(component, colorField, 4, field)) return {};
  const float v[4] = {0, 0, 0, alpha};
  return OnField(component, field, v, 4, duration, kAlpha);
}

// Adapts typed callables to the float array that the tween system works with; the callables move
// into the closures, which the slot owns until it is released.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  return Custom(
      1, &to, duration, [get = std::move(get)](float* out) { out[0] = get(); },
      [set = std::move(set)](const float* in) { set(in[0]); });
}

Tween To(std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& to,
         float duration) {
  const float v[3] = {to.x, to.y, to.z};
  return Custom(
      3, v, duration,
      [get = std::move(get)](float* out) {
        Vector3 x = get();
        out[0] = x.x;
        out[1] = x.y;
        out[2] = x.z;
      },
      [set = std::move(set)](const float* in) { set(Vector3(in[0], in[1], in[2])); });
}

// The end value, the getter and the setter must agree on the r, g, b, a order, since the blend
// runs channel by channel.
Tween To(std::function<Color()> get, std::function<void(const Color&)> set, const Color& to, float duration) {
  const float v[4] = {to.r, to.g, to.b, to.a};
  return Custom(
      4, v, duration,
      [get = std::move(get)](float* out) {
        Color x = get();
        out[0] = x.r;
        out[1] = x.g;
        out[2] = x.b;
        out[3] = x.a;
      },
      [set = std::move(set)](const float* in) { set(Color(in[0], in[1], in[2], in[3])); });
}

}  // namespace Engine::Tweens
