#pragma once
// A light. The renderer uses one directional light (the brightest enabled one) for shading.
#include "engine/data/EnumEntry.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

enum class LightType { Directional = 0, Point = 1 };
std::span<const EnumEntry<LightType>> EnumEntries(LightType*);

class Light : public Component {
 public:
  LightType Type = LightType::Directional;
  Color LightColor = Color::White();
  float Intensity = 1.0f;

  static void Describe(TypeBuilder<Light>& t);
  // The light the renderer shades with: the enabled directional light of highest intensity.
  // Allocation-free while a RendererRegistry is installed.
  static Light* MainDirectional();

  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;
};

}  // namespace Engine
