#pragma once
// A bullet in flight: where it was launched and aimed, the damage it deals and on whose
// behalf. Its trigger volume (continuous, so a fast bullet cannot cross a soldier within one
// step) hits a collider tagged "Enemy" when the bullet is tagged "CorvanBullet", and one
// tagged "Player" when it is tagged "EnemyBullet", if that object's victim is not dead: the
// victim takes the attack and the bullet goes back to the bullet system. Anything else it
// passes through.
#include "engine/data/Asset.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Controllers {
class BulletSystem;
}

namespace Corvans::Entities {

class EntityBullet : public Engine::Component {
 public:
  Engine::Vector3 From;
  Engine::Vector3 Target;
  float Attack = 0;
  int SoldierId = 0;
  float StartTime = 0;  // game time at launch
  float BulletSpeed = 0;

  static void Describe(Engine::TypeBuilder<EntityBullet>& t);

  // The template this bullet was made from, which keys its pool. Set by the bullet system: a
  // template file cannot name itself, so a template's key is the template.
  const Engine::AssetRef<Engine::Template>& OriginalTemplate() const { return originalTemplate; }
  void SetOriginalTemplate(const Engine::AssetRef<Engine::Template>& t) { originalTemplate = t; }

  // Whether a collider of the object `other` is one this bullet hits.
  bool Hits(const Engine::SceneObject& other) const;

  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Controllers::BulletSystem* BulletSystemOf();

  Engine::AssetRef<Engine::Template> originalTemplate;
  Engine::Ref<Controllers::BulletSystem> bulletSystem;
};

}  // namespace Corvans::Entities
