#pragma once
// Lines drawn over the scene this frame, in world space, by the GPU renderer after the world
// and under the interface (the debug layer's colliders and paths). Whoever owns one fills it
// before the renderer's render phase and clears it as the frame starts; at most one exists per
// runtime. It allocates nothing once it has grown to the frame's size.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

struct OverlayLine {
  Vector3 a, b;
  uint32_t color = 0;  // RGBA8, red in the lowest byte
};

class OverlayLines {
 public:
  OverlayLines();
  ~OverlayLines();
  OverlayLines(const OverlayLines&) = delete;
  OverlayLines& operator=(const OverlayLines&) = delete;

  // The one that exists, or null.
  static OverlayLines* Current();

  void Clear() { lines_.clear(); }
  void Add(const Vector3& a, const Vector3& b, uint32_t color) { lines_.push_back({a, b, color}); }
  std::span<const OverlayLine> Lines() const { return lines_; }

 private:
  std::vector<OverlayLine> lines_;
};

}  // namespace Engine
