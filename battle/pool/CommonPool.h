#pragma once
// The battle scene's pool of soldiers, enemies and short-lived effects, by kind. Registered by
// the scene start-up, which initialises it: every kind of PoolTemplates gets its copies made
// in advance under the scene object "[POOL]". Taking a kind whose copies are all in use makes
// a fresh one. Cleared before a level scene is left.
#include <unordered_map>
#include <vector>

#include "battle/pool/EntityType.h"
#include "battle/pool/PoolTemplate.h"
#include "core/registry/INeedInitialization.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/Asset.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Plovex::Helpers {
class Pool;
}

namespace Corvans::Entities {
class EntitySoldier;
}

namespace Corvans::Pool {

class CommonPool : public Engine::Asset, public Plovex::Common::INeedInitialization {
 public:
  std::vector<PoolTemplate> PoolTemplates;

  static void Describe(Engine::TypeBuilder<CommonPool>& t);

  void Initialize() override;
  // A copy of the kind's template under "[POOL]", active or not; null (and an error in the log)
  // for a kind the pool has no template for.
  Engine::SceneObject* Create(EntityType type, bool isActive);
  Engine::SceneObject* CreateExplosion(EntityType type, const Engine::Vector3& position);
  // A soldier of the kind, set up (Init) under `parent` at `position` with the given attack and
  // full health. Null (and an error) when the kind's template has no soldier.
  Entities::EntitySoldier* CreateSoldier(EntityType type, Engine::SceneObject* parent, const Engine::Vector3& position,
                                         float attack, float health);
  void Return(EntityType type, Engine::SceneObject& object);
  void Clear();

  const Engine::Template* TemplateOf(EntityType type) const;
  Engine::SceneObject* Parent() const { return parent.Get(); }

 private:
  Plovex::Helpers::Pool* pool = nullptr;  // the scene's Pool; both live as long as the registry
  Engine::Ref<Engine::SceneObject> parent;
  std::unordered_map<EntityType, Engine::AssetRef<Engine::Template>> templatesMap;
  Plovex::Common::PlovexLogger logger{"CommonPool", true};
};

}  // namespace Corvans::Pool
