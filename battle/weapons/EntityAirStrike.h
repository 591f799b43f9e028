#pragma once
// An air strike called onto a point: the strike object moves there, plays its sound, and its
// rows of explosion points (the children of ExplosionRowsParent's children, which move with
// it) go off row by row: row i StartDelay + RowDelay x i seconds after the call, each point an
// explosion on behalf of the air strike (source -2) with the strike's Attack, 0 when called
// without damage. StartDelay + RowDelay x rows seconds after the call it is gone. The delays
// are timers of this component: they run only while its object is active.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Configs {
class GameSettings;
}

namespace Corvans::Pool {
class CommonPool;
}

namespace Corvans::Entities {

class EntityAirStrike : public Engine::Component {
 public:
  static constexpr int kSourceId = -2;

  float StartDelay = 0;
  float RowDelay = 0;
  float Attack = 0;
  Engine::Ref<Engine::SceneObject> ExplosionRowsParent;

  static void Describe(Engine::TypeBuilder<EntityAirStrike>& t);

  void CallTo(const Engine::Vector3& point, bool isDamage);
  void Explosion(const Engine::Vector3& position);
  const std::vector<std::vector<Engine::Ref<Engine::SceneObject>>>& Rows() const { return rows; }

 private:
  void ExplodeRow(size_t row);

  std::vector<std::vector<Engine::Ref<Engine::SceneObject>>> rows;
  Configs::GameSettings* gameSettings = nullptr;
  Pool::CommonPool* pool = nullptr;
};

}  // namespace Corvans::Entities
