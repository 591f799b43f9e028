#pragma once
// A guiding road that pulses: its mesh segments, sorted from near to far along z, blink from
// their resting colour to the same colour at full alpha in a wave that runs forward (towards
// higher z) while SetGoForward(true) holds. Switched off, every segment gets its resting
// colour back at once.
//
// When created, every segment gets its own copy of its material (its "_BaseColor" is what
// pulses). A segment or a material that is missing stops the set-up there; such a road never
// pulses, and says so once.
#include <vector>

#include "battle/controllers/ILevelRoad.h"
#include "core/tools/PlovexLogger.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Components {

class RoadColoring : public Engine::Component, public Controllers::ILevelRoad {
 public:
  static const char* const kColorProperty;  // "_BaseColor"

  std::vector<Engine::Ref<Engine::Renderer>> renderers;  // authored; sorted near to far when created
  std::vector<Engine::Color> Color1;                     // each segment's resting colour
  std::vector<Engine::Color> Color2;                     // the same at alpha 1
  float Speed = 8;
  bool isColorForward = false;
  std::vector<float> offsetForward;  // each segment's phase

  static void Describe(Engine::TypeBuilder<RoadColoring>& t);

  void SetGoForward(bool state) override;
  bool IsReady() const { return ready; }

  void Awake() override;
  void Update() override;

 private:
  bool ready = false;
  bool warned = false;
  Plovex::Common::PlovexLogger logger{"RoadColoring", true};
};

}  // namespace Corvans::Components
