#pragma once
// The rank stripes over a soldier's head: the first `rank` stripes are shown.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Components {

class RankBar : public Engine::Component {
 public:
  std::vector<Engine::Ref<Engine::SceneObject>> Straps;

  static void Describe(Engine::TypeBuilder<RankBar>& t);
  // The rank is clamped to 0 .. the number of stripes.
  void SetRank(int rank);
};

}  // namespace Corvans::Components
