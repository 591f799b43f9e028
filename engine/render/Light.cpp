/*
 * Registers enabled lights with the RendererRegistry and picks the brightest directional one.
 * Without a registry the pick runs over lights gathered by FindObjectsOfType, with the same
 * filter.
 */
#include "engine/render/Light.h"

#include <span>
#include <vector>

#include "engine/data/TypeBuilder.h"
#include "engine/render/RendererRegistry.h"
#include "engine/scene/Instantiate.h"

namespace Engine {

namespace {
const EnumEntry<LightType> kLightTypes[] = {{"Directional", LightType::Directional}, {"Point", LightType::Point}};
}
// The pointer argument only selects the overload for LightType; its value is not read.
std::span<const EnumEntry<LightType>> EnumEntries(LightType*) { return kLightTypes; }

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("Type", &Light::Type).Field("Color", &Light::LightColor).Field("Intensity", &Light::Intensity);
}

namespace {
template <class List>
Light* Brightest(const List& lights) {
  Light* best = nullptr;
  for (Light* l : lights) {
    if (!l->IsActiveAndEnabled() || l->Type != LightType::Directional) continue;
    // On equal intensity the earlier light in the list stays.
    if (best == nullptr || l->Intensity > best->Intensity) best = l;
  }
  return best;
}
}  // namespace

Light* Light::MainDirectional() {
  // An installed registry is the final word: if it has no suitable light the result is null, with
  // no search of the objects.
  if (RendererRegistry* registry = RendererRegistry::Current()) return Brightest(registry->Lights());
  std::vector<Light*> lights;
  FindObjectsOfType(lights);
  return Brightest(lights);
}

Light::~Light() {
  if (RendererRegistry* registry = RendererRegistry::Current()) registry->Remove(*this);
}

void Light::OnEnable() {
  if (RendererRegistry* registry = RendererRegistry::Current()) registry->Add(*this);
}

void Light::OnDisable() {
  if (RendererRegistry* registry = RendererRegistry::Current()) registry->Remove(*this);
}

}  // namespace Engine
