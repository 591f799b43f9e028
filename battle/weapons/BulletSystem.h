#pragma once
// The battle scene's bullets: launches them, moves every bullet in flight once per frame and
// takes back the ones that hit or flew too far. Bullets are pooled per template for the whole
// scene (the pools only grow), so continuous fire makes no objects once the pools have grown.
// Registered in the service registry when created; one per battle scene.
//
// A bullet in flight is taken back after the frame's walk once it has flown for more than 1 s
// and stands farther than GameSettings.MaxBulletDistance from the point it was aimed at; a hit
// takes it back at once (EntityBullet).
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/tools/PlovexLogger.h"
#include "engine/data/Asset.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
class Template;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::Configs {
class GameSettings;
}

namespace Corvans::Entities {
class EntityBullet;
}

namespace Corvans::Controllers {

class BulletSystem : public Engine::Component {
 public:
  static constexpr float kMinFlightTime = 1;  // seconds before the distance rule applies

  static void Describe(Engine::TypeBuilder<BulletSystem>& t);

  // Launches one bullet of `bulletTemplate` from `from` towards `target`; tagged `bulletTag`
  // ("CorvanBullet" or "EnemyBullet"), it deals `attack` on behalf of `soldierId`.
  void Shoot(const Engine::Vector3& from, const Engine::Vector3& target, std::string_view bulletTag,
             float attack, float speed, const Engine::AssetRef<Engine::Template>& bulletTemplate,
             int soldierId);
  // An idle bullet of the template, now in flight and active (made when none is idle).
  Entities::EntityBullet* CreateBullet(const Engine::AssetRef<Engine::Template>& bulletTemplate);
  // A new inactive copy of the template under this object, idle.
  Engine::SceneObject* InstantiateBullet(const Engine::AssetRef<Engine::Template>& bulletTemplate);
  // Deactivates a bullet in flight and makes it idle; a bullet not in flight is left alone.
  void ReturnBullet(const Engine::Template* bulletTemplate, Entities::EntityBullet& bullet);

  size_t InFlight() const { return usedBulletsList.size(); }
  size_t Idle() const { return availableBulletsList.size(); }
  const std::vector<Engine::Ref<Entities::EntityBullet>>& BulletsInFlight() const { return usedBulletsList; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using BulletList = std::vector<Engine::Ref<Engine::SceneObject>>;
  struct Pools {
    BulletList used;
    BulletList available;
  };
  static void Erase(BulletList& list, const Engine::SceneObject* bullet);
  static void Erase(std::vector<Engine::Ref<Entities::EntityBullet>>& list,
                    const Entities::EntityBullet* bullet);

  Configs::GameSettings* gameSettings = nullptr;
  // Keyed by template: the maps of in-flight and idle bullets, as one entry per template.
  std::unordered_map<const Engine::Template*, Pools> bulletsMap;
  std::vector<Engine::Ref<Entities::EntityBullet>> usedBulletsList;  // launch order
  std::vector<Engine::Ref<Entities::EntityBullet>> availableBulletsList;
  std::vector<Entities::EntityBullet*> returning;  // scratch of the frame's walk
  Plovex::Common::PlovexLogger logger{"BulletSystem", true};
};

}  // namespace Corvans::Controllers
