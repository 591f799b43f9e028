#pragma once
// The state of one tween inside the tween system (slots are reused; see TweenSystem). Only
// the tween module reads this; game code holds Tween handles.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/ComponentField.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenTarget.h"

namespace Engine {

class Material;
class SceneObject;

// What the tween writes.
enum class TweenProperty : uint8_t {
  Position,
  LocalPosition,
  LocalScale,
  Rotation,
  LocalRotation,
  Field,
  MaterialColor,
  MaterialFloat,
  Custom,
};

// How the value moves: straight from start to end, along the shortest rotation, turning to
// face a point, or through offsets from the start (punch and shake).
enum class TweenMotion : uint8_t { Lerp, Slerp, LookAt, Punch, Shake };

struct TweenData {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool alive = false;
  bool started = false;
  bool paused = false;
  bool unscaled = false;
  TweenProperty property = TweenProperty::Custom;
  TweenMotion motion = TweenMotion::Lerp;
  uint8_t channels = 1;
  uint8_t mask = 0xF;  // channels written; the others keep their current value
  Ease ease = Easing::Default;
  LoopType loopType = LoopType::Restart;
  int loops = 1;  // -1: endless
  float duration = 0;
  float delay = 0;
  double elapsed = 0;  // since creation, delay included (double: endless tweens run for hours)
  float from[4] = {};
  float to[4] = {};

  Ref<SceneObject> object;
  ComponentField field;
  std::shared_ptr<Material> material;
  int propertyId = 0;
  std::function<void(float*)> get;
  std::function<void(const float*)> set;
  Ref<Object> link;
  bool linked = false;
  TweenTarget target;

  // Look-at: the world point to face and the up direction.
  Vector3 lookAt;
  Vector3 up = Vector3::Up();
  // Punch and shake: the path, as offsets from the start and the end time of each segment.
  Vector3 strength;
  int vibrato = 10;
  float elasticity = 1;
  float randomness = 90;
  bool fadeOut = true;
  std::vector<Vector3> points;
  std::vector<float> ends;

  std::function<void()> onComplete;
};

}  // namespace Engine
