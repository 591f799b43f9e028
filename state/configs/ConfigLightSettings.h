#pragma once
// The menu's light for a kind of level.
#include "engine/data/Asset.h"
#include "engine/math/Color.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {

class ConfigLightSettings : public Engine::Asset {
 public:
  Engine::Color Color = Engine::Color::White();
  float Intensity = 0.8f;

  static void Describe(Engine::TypeBuilder<ConfigLightSettings>& t);
};

}  // namespace Corvans::Configs
