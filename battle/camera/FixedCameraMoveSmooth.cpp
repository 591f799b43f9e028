/*
 * Corrects a position that something else has already moved. Awake records the start point;
 * LateUpdate then passes the current position through Clamp and writes it back only when the
 * result differs. Clamp reads startPosition, so its results hold only once Awake has run.
 */
#include "battle/camera/FixedCameraMoveSmooth.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/CameraDragMover.h"
#include "engine/scene/SceneObject.h"

namespace Corvans::Movement {

std::span<const Engine::EnumEntry<MovingType>> EnumEntries(MovingType*) {
  static const Engine::EnumEntry<MovingType> entries[] = {{"X", MovingType::X}, {"Z", MovingType::Z}};
  return entries;
}

void FixedCameraMoveSmooth::Describe(Engine::TypeBuilder<FixedCameraMoveSmooth>& t) {
  using F = FixedCameraMoveSmooth;
  t.Field("Type", &F::Type)
      .Field("MinPosition", &F::MinPosition)
      .Field("MaxPosition", &F::MaxPosition)
      .Field("MinXPosition", &F::MinXPosition)
      .Field("MaxXPosition", &F::MaxXPosition);
}

void FixedCameraMoveSmooth::Awake() {
  startPosition = GetTransform().Position();
  if (Owner().GetComponent<Engine::CameraDragMover>() == nullptr)
    Engine::Log::Warning("FixedCameraMoveSmooth on '" + Owner().Path() +
                         "' has no CameraDragMover beside it: nothing drags it");
}

Engine::Vector3 FixedCameraMoveSmooth::Clamp(const Engine::Vector3& position) const {
  Engine::Vector3 p = position;
  p.y = startPosition.y;
  if (Type == MovingType::Z) {
    // The limits may be authored in either order: std::clamp is undefined when its low bound
    // exceeds its high one, so they are sorted first. With 10 and -5, z = 12 becomes 10.
    p.z = std::clamp(p.z, std::min(MinPosition, MaxPosition), std::max(MinPosition, MaxPosition));
  } else {
    p.x = std::clamp(p.x, std::min(MinPosition, MaxPosition), std::max(MinPosition, MaxPosition));
    p.z = startPosition.z;
  }
  // For type X this is a second clamp on x, so it wins where the two ranges disagree: x = 8 passes
  // 0..10 above, then 0..5 here makes it 5.
  p.x = std::clamp(p.x, std::min(MinXPosition, MaxXPosition), std::max(MinXPosition, MaxXPosition));
  return p;
}

// The drag mover steps in the input phase, before Update: this runs after it.
void FixedCameraMoveSmooth::LateUpdate() {
  const Engine::Vector3 p = GetTransform().Position();
  const Engine::Vector3 clamped = Clamp(p);
  if (clamped != p) GetTransform().SetPosition(clamped);
}

}  // namespace Corvans::Movement
