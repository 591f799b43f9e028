#include "engine/render/Light.h"

#include <span>
#include <vector>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/Instantiate.h"

namespace Engine {

namespace {
const EnumEntry<LightType> kLightTypes[] = {{"Directional", LightType::Directional}, {"Point", LightType::Point}};
}
std::span<const EnumEntry<LightType>> EnumEntries(LightType*) { return kLightTypes; }

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("Type", &Light::Type).Field("Color", &Light::LightColor).Field("Intensity", &Light::Intensity);
}

Light* Light::MainDirectional() {
  std::vector<Light*> lights;
  FindObjectsOfType(lights);
  Light* best = nullptr;
  for (Light* l : lights) {
    if (!l->IsActiveAndEnabled() || l->Type != LightType::Directional) continue;
    if (best == nullptr || l->Intensity > best->Intensity) best = l;
  }
  return best;
}

}  // namespace Engine
