#pragma once
// Tweens of component fields, materials and anything reachable through a getter and a
// setter. A field tween's target is its component, a material tween's its material.
//
//   Tweens::OrthoSize(camera, startSize, 0.5f).OnComplete([this] { EndPreview(); });
//   Tweens::MaterialColor(renderer.GetMaterialRef(), emissionId, shieldColor, 0.5f)
//       .SetEase(Ease::Linear).SetLoops(3, LoopType::Yoyo);
//   Tweens::Field(image, "FillAmount", 0.0f, timerTime);      // any described field
//   Tweens::Fade(image, "Color", 0.0f, 0.5f);                 // the alpha of a colour field
//
// Field tweens reach any described float, vector or colour field by name through the type
// registry, so components added later (interface images, sprites) need nothing here. A
// field that does not exist, or does not hold a value of the tween's kind, is logged and
// gives an inert handle.
#include <functional>
#include <string_view>

#include "engine/data/Asset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Camera;
class Component;
class Light;
class Material;

namespace Tweens {

Tween OrthoSize(Camera& camera, float to, float duration);
Tween LightColor(Light& light, const Color& to, float duration);
Tween LightIntensity(Light& light, float to, float duration);

// A colour or float property of a material ("_EmissionColor", "_BaseColor").
Tween MaterialColor(const AssetRef<Material>& material, int propertyId, const Color& to, float duration);
Tween MaterialColor(const AssetRef<Material>& material, std::string_view property, const Color& to,
                    float duration);
Tween MaterialFade(const AssetRef<Material>& material, int propertyId, float alpha, float duration);
Tween MaterialFloat(const AssetRef<Material>& material, int propertyId, float to, float duration);

Tween Field(Component& component, std::string_view field, float to, float duration);
Tween Field(Component& component, std::string_view field, const Vector2& to, float duration);
Tween Field(Component& component, std::string_view field, const Vector3& to, float duration);
Tween Field(Component& component, std::string_view field, const Color& to, float duration);
// Only the alpha of a colour field.
Tween Fade(Component& component, std::string_view colorField, float alpha, float duration);

// Through callables, for values that are not described fields. Such tweens have no target
// until given one (SetTarget) and live as long as their link (SetLink) or the scene.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween To(std::function<Vector3()> get, std::function<void(const Vector3&)> set, const Vector3& to,
         float duration);
Tween To(std::function<Color()> get, std::function<void(const Color&)> set, const Color& to, float duration);

}  // namespace Tweens
}  // namespace Engine
