/*
 * Blends each segment between two stored colours by a sine of game time. Awake checks the
 * segments, sorts them, then fills Color1, Color2 and offsetForward by the same index as
 * renderers, so the four lists must keep the same order and length. SetGoForward is the switch
 * that Update obeys, and neither touches a material until Awake has set ready.
 */
#include "battle/camera/RoadColoring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RefCodec.h"
#include "engine/time/Time.h"

namespace Corvans::Components {

const char* const RoadColoring::kColorProperty = "_BaseColor";

namespace {
// Positions along the road are compared to the centimetre: segments laid at the same z keep
// their authored order.
long long Centimetres(const Engine::Ref<Engine::Renderer>& r) {
  // Whole numbers also keep the sort's ordering consistent, which a float comparison with a
  // tolerance would not: z = 1.231 and z = 1.234 both give 123 and count as equal.
  return std::llround(r->GetTransform().Position().z * 100.0f);
}
}  // namespace

void RoadColoring::Describe(Engine::TypeBuilder<RoadColoring>& t) {
  t.Field("renderers", &RoadColoring::renderers).Field("Speed", &RoadColoring::Speed);
}

void RoadColoring::Awake() {
  const size_t n = renderers.size();
  Color1.assign(n, Engine::Color());
  Color2.assign(n, Engine::Color());
  offsetForward.assign(n, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    Engine::Renderer* r = renderers[i].Get();
    // This check has to come before the sort, whose comparison dereferences every segment without
    // a null test.
    if (r == nullptr || r->GetMaterial() == nullptr) {
      logger.LogError("road " + Owner().Path() + ": segment " + std::to_string(i) +
                      (r == nullptr ? " is missing" : " has no material") + "; the road does not pulse");
      return;
    }
  }
  std::stable_sort(renderers.begin(), renderers.end(),
                   [](const auto& a, const auto& b) { return Centimetres(a) < Centimetres(b); });
  const int materialColor = Engine::Material::PropertyToID(kColorProperty);
  for (size_t i = 0; i < n; ++i) {
    Color1[i] = renderers[i]->GetMaterial()->GetColor(materialColor);
    Color2[i] = Color1[i];
    Color2[i].a = 1;
    // The phase falls from near to far: four segments get 3π/2, π, π/2 and 0. A larger phase
    // reaches its peak sooner, so the nearest segment leads and the blink travels forward, with
    // one full cycle spread over the road.
    offsetForward[i] =
        static_cast<float>(n - 1 - i) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(n);
  }
  ready = true;
}

void RoadColoring::SetGoForward(bool state) {
  isColorForward = state;
  if (!ready) {
    if (state && !warned) logger.LogError("road " + Owner().Path() + " was not set up: it cannot pulse");
    warned = warned || state;
    return;
  }
  // Switching on needs no more than the flag, since the next Update does the colouring.
  if (state) return;
  const int materialColor = Engine::Material::PropertyToID(kColorProperty);
  for (size_t i = 0; i < renderers.size(); ++i)
    if (Engine::Renderer* r = renderers[i].Get()) r->GetMaterial()->SetColor(materialColor, Color1[i]);
}

void RoadColoring::Update() {
  if (!isColorForward || !ready) return;
  static const int materialColor = Engine::Material::PropertyToID(kColorProperty);
  const float time = static_cast<float>(Engine::Time::GameTime());
  for (size_t i = 0; i < renderers.size(); ++i) {
    Engine::Renderer* r = renderers[i].Get();
    if (r == nullptr) continue;
    // Scaled by Speed, the sine is a sharp blink rather than a soft wave.
    const float t = Engine::Mathf::Clamp01((Speed * std::sin(time * Speed + offsetForward[i]) + 1) / 2);
    // At Speed 8 a sine of 0.125 already gives t = 1 and -0.125 gives t = 0, so the blend happens
    // only in the narrow band between them.
    r->GetMaterial()->SetColor(materialColor, Engine::Color::Lerp(Color1[i], Color2[i], t));
  }
}

}  // namespace Corvans::Components
