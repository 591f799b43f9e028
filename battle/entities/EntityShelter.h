#pragma once
// A piece of cover made of shelter spots (EntityShelterSign, its active descendants when it is
// created). While it stands, its navigation obstacle (the one among its children) is carved
// out of the mesh so that walkers go round it. When every spot is broken it shows its
// destroyed look (the animator's flag "isDestroyed"), stops carving and gives a medium haptic.
// Its enemy base hides it for good once the base is taken and repairs it on a revive.
#include <vector>

#include "core/tools/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
class NavMeshObstacle;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Entities {

class EntityShelterSign;

class EntityShelter : public Engine::Component {
 public:
  static void Describe(Engine::TypeBuilder<EntityShelter>& t);

  // Destroyed once every spot is broken.
  void CheckForDestroy();
  // Every spot goes (a taken base); the cover no longer stands in the way.
  void Hide();
  // Every spot back, free and without health; the cover stands again.
  void RepairShelter();

  bool Destroyed() const { return destroyed; }
  const std::vector<Engine::Ref<EntityShelterSign>>& ShelterSigns() const { return shelterSigns; }
  Engine::NavMeshObstacle* Obstacle() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void SetObstacle(bool carving);

  Engine::Ref<Engine::Animator> animator;
  std::vector<Engine::Ref<EntityShelterSign>> shelterSigns;
  Engine::Ref<Engine::NavMeshObstacle> obstacle;
  bool destroyed = false;
  std::vector<Plovex::Common::Event<>::Id> subscriptions;  // one per spot, to leave their OnDestroy
};

}  // namespace Corvans::Entities
