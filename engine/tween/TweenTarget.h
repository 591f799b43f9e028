#pragma once
// What a tween is "for", so that game code can kill, complete or ask about every tween of
// one thing: the object a transform tween moves, the component (camera, light, image) or
// the material whose property it drives, or any key a custom tween is given. Objects are
// keyed by their handle, so a new object never inherits a dead one's identity.
#include <cstdint>

#include "engine/scene/Object.h"

namespace Engine {

class Transform;

struct TweenTarget {
  enum class Kind : uint8_t { None, Object, Address };
  Kind kind = Kind::None;
  uint64_t key = 0;

  static TweenTarget Of(const Object* object) {
    if (object == nullptr) return {};
    ObjectHandle h = object->Handle();
    return {Kind::Object, (static_cast<uint64_t>(h.index) << 32) | h.generation};
  }
  // A transform's tweens belong to its object.
  static TweenTarget Of(const Transform& transform);
  // Anything else with a stable address (a material, a game record).
  static TweenTarget Of(const void* address) {
    return address ? TweenTarget{Kind::Address, reinterpret_cast<uintptr_t>(address)} : TweenTarget{};
  }

  explicit operator bool() const { return kind != Kind::None; }
  bool operator==(const TweenTarget& o) const { return kind == o.kind && key == o.key; }
};

}  // namespace Engine
