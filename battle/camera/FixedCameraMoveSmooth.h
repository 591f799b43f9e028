#pragma once
// A finger-dragged camera kept inside set limits: the engine's drag mover on the same object
// moves it (dampening, sensitivity, presses over the interface ignored), and after that step
// this clamps it each frame. Type Z keeps the start height and clamps z to [MinPosition,
// MaxPosition]; type X clamps x to it and keeps the start height and depth. Both keep x inside
// [MinXPosition, MaxXPosition].
#include <span>

#include "engine/data/EnumEntry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Movement {

enum class MovingType { X = 0, Z = 1 };
std::span<const Engine::EnumEntry<MovingType>> EnumEntries(MovingType*);

class FixedCameraMoveSmooth : public Engine::Component {
 public:
  MovingType Type = MovingType::X;
  float MinPosition = 0;
  float MaxPosition = 0;
  float MinXPosition = 0;
  float MaxXPosition = 0;
  Engine::Vector3 startPosition;

  static void Describe(Engine::TypeBuilder<FixedCameraMoveSmooth>& t);

  // Where the limits put `position`.
  Engine::Vector3 Clamp(const Engine::Vector3& position) const;

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace Corvans::Movement
