#pragma once
// Typed handles to the navigation world's agents and obstacles: a slot index and its
// generation, so a handle kept past its slot's release reads as gone instead of reaching a
// newer occupant. Generation 0 is the null handle.
#include <cstdint>

namespace Engine {

template <class Tag>
struct NavHandle {
  uint32_t index = 0;
  uint32_t generation = 0;

  bool IsNull() const { return generation == 0; }
  bool operator==(const NavHandle& o) const { return index == o.index && generation == o.generation; }
};

using NavAgentHandle = NavHandle<struct NavAgentTag>;
using NavObstacleHandle = NavHandle<struct NavObstacleTag>;

}  // namespace Engine
