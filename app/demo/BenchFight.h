#pragma once
// The frame-budget benchmark scene's driver: a busy fight between two sides of figures built
// from primitive meshes (a bent body, head, helmet, gun and pack, with a health bar over the
// head), trading bullets across a field, with hit sparks and the in-level interface around
// it. As in the battle, figures and bullets have trigger colliders, and every figure asks its
// navigation agent for a path to where it goes each frame. It stands in for the battle until the battle's
// soldiers exist and then stays as the scene `scripts/measure-frames.sh --scene BenchFight` measures. No rule
// of the game is here: figures never die (their bars refill), so every frame is as busy as the last.
//
// Everything is made when the scene wakes (figures, a pool of bullets, a pool of hit sparks);
// frames afterwards only move, activate and deactivate what exists, and allocate nothing.
// The same seed gives the same fight.
#include <cstdint>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class NavMeshAgent;
class ParticleSystem;
class SceneObject;
class SkinnedMeshRenderer;
class Template;
template <class T>
class TypeBuilder;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Corvans::App::Demo {

class BenchFight : public Engine::Component {
 public:
  Engine::AssetRef<Engine::Template> SquadTemplate;
  Engine::AssetRef<Engine::Template> EnemyTemplate;
  Engine::AssetRef<Engine::Template> BulletTemplate;
  Engine::AssetRef<Engine::Template> HitTemplate;  // a particle system that is emitted into
  int32_t SquadCount = 14;
  int32_t EnemyCount = 46;
  Engine::Vector3 SquadCenter{0, 0, -7};
  Engine::Vector3 EnemyCenter{0, 0, 6};
  float Spacing = 1.6f;          // between neighbours of a row
  float RowSpacing = 2.4f;       // between rows (the camera looks down at 45 degrees)
  float FireInterval = 0.8f;     // seconds between one figure's shots
  float BulletSpeed = 24;        // units per second
  int32_t BulletPoolSize = 120;  // bullets in flight at most
  int32_t HitPoolSize = 40;      // sparks playing at most
  float Damage = 0.12f;          // of a full bar per hit
  Engine::Ref<Engine::UI::Text> KillsText;
  Engine::Ref<Engine::UI::Image> WaveFill;                // fills as the kills of a wave mount
  std::vector<Engine::Ref<Engine::UI::Image>> Cooldowns;  // ability timers, radial fills

  static void Describe(Engine::TypeBuilder<BenchFight>& t);
  void Awake() override;
  void Update() override;

 private:
  struct Figure {
    Engine::Ref<Engine::SceneObject> object;
    Engine::Ref<Engine::SceneObject> model;  // "Model": turned to face the other side; the bar is not
    Engine::Ref<Engine::SkinnedMeshRenderer> body;
    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Ref<Engine::SceneObject> fill;  // the bar's fill, scaled along x by health
    Engine::Vector3 home;
    float phase = 0;
    float nextShot = 0;
    float health = 1;
    bool squad = false;
  };
  struct Bullet {
    Engine::Ref<Engine::SceneObject> object;
    Engine::Vector3 from, to;
    float travelled = 0, length = 0;
    int target = -1;
  };

  void Spawn(const Engine::Template& tmpl, int count, const Engine::Vector3& center, int perRow, bool squad);
  void MoveFigure(Figure& f, float time);
  void Fire(int shooter);
  void MoveBullets(float dt);
  void Hit(int target);
  void ShowKills();

  std::vector<Figure> figures;
  std::vector<Bullet> bullets;
  std::vector<Engine::Ref<Engine::ParticleSystem>> sparks;
  size_t nextSpark = 0;
  int kills = 0;
  int squadCount = 0;
  float clock = 0;
  char killsLine[48] = {};
};

}  // namespace Corvans::App::Demo
