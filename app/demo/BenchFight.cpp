/*
 * Stages a mock fight that does not end: two groups sway in place, shoot at each other and refill
 * their health when it runs out. Awake puts both groups into one list, squad first, and fills the
 * pools of bullets and sparks. Each Update moves the figures, lets those whose timer has run out
 * fire, then advances the bullets, whose landings take health and feed the kill counter. Figures
 * are referred to by their index in that list, so its order and size must stay as Awake left them.
 */
#include "app/demo/BenchFight.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Corvans::App::Demo {

namespace {
constexpr float kGunHeight = 1.1f;  // where bullets leave and hit, above the feet
constexpr float kStrafe = 0.9f;     // how far a figure sways either side of its place
constexpr int kKillsPerWave = 40;

// The progress bar's fill of a figure: "Bar/Fill" under the figure.
Engine::SceneObject* FillOf(Engine::SceneObject& figure) {
  return figure.Find("Bar/Fill");
}
}  // namespace

void BenchFight::Describe(Engine::TypeBuilder<BenchFight>& t) {
  t.Field("SquadTemplate", &BenchFight::SquadTemplate)
      .Field("EnemyTemplate", &BenchFight::EnemyTemplate)
      .Field("BulletTemplate", &BenchFight::BulletTemplate)
      .Field("HitTemplate", &BenchFight::HitTemplate)
      .Field("SquadCount", &BenchFight::SquadCount)
      .Field("EnemyCount", &BenchFight::EnemyCount)
      .Field("SquadCenter", &BenchFight::SquadCenter)
      .Field("EnemyCenter", &BenchFight::EnemyCenter)
      .Field("Spacing", &BenchFight::Spacing)
      .Field("RowSpacing", &BenchFight::RowSpacing)
      .Field("FireInterval", &BenchFight::FireInterval)
      .Field("BulletSpeed", &BenchFight::BulletSpeed)
      .Field("BulletPoolSize", &BenchFight::BulletPoolSize)
      .Field("HitPoolSize", &BenchFight::HitPoolSize)
      .Field("Damage", &BenchFight::Damage)
      .Field("KillsText", &BenchFight::KillsText)
      .Field("WaveFill", &BenchFight::WaveFill)
      .Field("Cooldowns", &BenchFight::Cooldowns);
}

void BenchFight::Awake() {
  if (!SquadTemplate || !EnemyTemplate || !BulletTemplate || !HitTemplate) {
    Engine::Log::Error("BenchFight '" + Owner().Path() + "': a template is not set; no fight");
    return;
  }
  // A negative count adds nothing here, and Spawn's loop then makes no figures for it.
  figures.reserve(static_cast<size_t>(std::max(0, SquadCount) + std::max(0, EnemyCount)));
  Spawn(*SquadTemplate, SquadCount, SquadCenter, 7, true);
  // Must be read between the two spawns: indices below it are the squad, those from it on are
  // enemies, and Fire picks its targets by this split.
  squadCount = static_cast<int>(figures.size());
  Spawn(*EnemyTemplate, EnemyCount, EnemyCenter, 12, false);

  Engine::SceneObject* pool = Engine::CreateObject("Bullets", &Owner());
  // The pool's size caps the bullets in flight at once; a shot that finds none free is dropped.
  bullets.resize(static_cast<size_t>(std::max(0, BulletPoolSize)));
  for (Bullet& b : bullets) {
    Engine::SceneObject* o = Engine::Instantiate(*BulletTemplate, pool);
    o->SetActive(false);
    b.object = o;
  }
  // Only instances with a particle system enter the ring, so it may hold fewer than HitPoolSize;
  // Hit therefore wraps by the ring's own size.
  Engine::SceneObject* effects = Engine::CreateObject("Sparks", &Owner());
  for (int i = 0; i < HitPoolSize; ++i)
    if (auto* ps =
            Engine::Instantiate(*HitTemplate, effects)->GetComponentInChildren<Engine::ParticleSystem>())
      sparks.emplace_back(ps);
  ShowKills();
}

void BenchFight::Spawn(const Engine::Template& tmpl, int count, const Engine::Vector3& center, int perRow,
                       bool squad) {
  // Rounds up so a part row counts: 15 figures at 7 a row give (15 + 6) / 7 = 3 rows, the last
  // holding one, which inRow centres by itself.
  const int rows = (std::max(count, 0) + perRow - 1) / perRow;
  for (int i = 0; i < count; ++i) {
    const int row = i / perRow, column = i % perRow;
    const int inRow = std::min(perRow, count - row * perRow);
    // Rows stagger by half a place so the figures behind are seen between those in front.
    const float x =
        (static_cast<float>(column) - 0.5f * static_cast<float>(inRow - 1) + 0.5f * (row % 2)) * Spacing;
    // The sign mirrors the squad's rows, so row 0 is the front one on both sides: with three rows
    // it lies one RowSpacing ahead of the centre, the way its side faces.
    const float z =
        (static_cast<float>(row) - 0.5f * static_cast<float>(rows - 1)) * RowSpacing * (squad ? -1.0f : 1.0f);
    Figure f;
    f.home = center + Engine::Vector3(x, 0, z);
    Engine::SceneObject* o = Engine::Instantiate(tmpl, f.home, Engine::Quaternion::Identity(), &Owner());
    f.object = o;
    f.model = o->Find("Model");
    f.body = o->GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    f.agent = o->GetComponent<Engine::NavMeshAgent>();
    f.fill = FillOf(*o);
    // A random phase keeps the figures from swaying and running in step.
    f.phase = Engine::Random::Range(0.0f, 2 * Engine::Mathf::PI);
    // First shots are spread over one interval rather than all falling in the same frame.
    f.nextShot = Engine::Random::Range(0.0f, FireInterval);
    f.squad = squad;
    figures.push_back(f);
  }
}

void BenchFight::Update() {
  const float dt = Engine::Time::DeltaTime();
  clock += dt;
  for (size_t i = 0; i < figures.size(); ++i) {
    Figure& f = figures[i];
    MoveFigure(f, clock);
    f.nextShot -= dt;
    if (f.nextShot <= 0) {
      // Adding to the timer instead of setting it carries the overshoot into the next wait, so the
      // rate of fire does not sag with long frames. A figure fires at most once a frame, and a
      // shot that Fire drops is not retried.
      f.nextShot += FireInterval * Engine::Random::Range(0.8f, 1.2f);
      Fire(static_cast<int>(i));
    }
  }
  // Runs after the firing, so a new bullet already covers its first stretch in this frame.
  MoveBullets(dt);
  // Each timer fills and starts over on its own period: 3 seconds for the first, 5 for the second,
  // 7 for the third.
  for (size_t i = 0; i < Cooldowns.size(); ++i)
    if (Engine::UI::Image* timer = Cooldowns[i].Get())
      timer->FillAmount = std::fmod(clock / (3.0f + 2.0f * static_cast<float>(i)), 1.0f);
}

void BenchFight::MoveFigure(Figure& f, float time) {
  Engine::SceneObject* o = f.object.Get();
  if (o == nullptr) return;
  const float sway = std::sin(time * 0.9f + f.phase);
  const Engine::Vector3 at = f.home + Engine::Vector3(sway * kStrafe, 0, 0);
  // Facing the other side, turned a little with the sway.
  const float yaw = (f.squad ? 0.0f : 180.0f) + 20.0f * std::cos(time * 0.9f + f.phase);
  // The position is set outright from the sway; the agent is sent to the mirrored point on the
  // other side of home, so its destination changes as the figure moves.
  o->GetTransform().SetPosition(at);
  if (Engine::NavMeshAgent* agent = f.agent.Get())
    agent->SetDestination(f.home - Engine::Vector3(sway * kStrafe, 0, 0));
  // Only the model turns, which leaves the health bar under the figure facing as it was.
  if (Engine::SceneObject* model = f.model.Get())
    model->GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, yaw, 0));
  if (Engine::SkinnedMeshRenderer* body = f.body.Get()) {
    Engine::SkinPose pose;
    pose.Pose = Engine::BodyPose::Run;
    pose.NormalizedTime = time * 1.6f + f.phase;
    pose.NextPose = Engine::BodyPose::Aim;
    pose.Blend = 0.5f + 0.5f * std::sin(time * 0.5f + f.phase);
    body->SetPose(pose);
  }
  if (Engine::SceneObject* fill = f.fill.Get()) {
    Engine::Vector3 s = fill->GetTransform().LocalScale();
    // Health serves directly as the bar's width; the floor keeps a sliver showing and the scale
    // above zero.
    s.x = std::max(f.health, 0.02f);
    fill->GetTransform().SetLocalScale(s);
  }
}

void BenchFight::Fire(int shooter) {
  const Figure& from = figures[static_cast<size_t>(shooter)];
  const int enemies = static_cast<int>(figures.size()) - squadCount;
  if (squadCount == 0 || enemies == 0) return;
  // With 14 in the squad, a squad shooter draws from index 14 upwards and an enemy from 0 to 13.
  const int target =
      from.squad ? squadCount + Engine::Random::Range(0, enemies) : Engine::Random::Range(0, squadCount);
  auto free = std::find_if(bullets.begin(), bullets.end(), [](const Bullet& b) { return b.target < 0; });
  if (free == bullets.end()) return;  // every bullet is in flight
  Engine::SceneObject* o = free->object.Get();
  Engine::SceneObject* a = from.object.Get();
  Engine::SceneObject* b = figures[static_cast<size_t>(target)].object.Get();
  // Checked before the bullet is touched, so a shot given up here leaves its slot free.
  if (o == nullptr || a == nullptr || b == nullptr) return;
  const Engine::Vector3 lift(0, kGunHeight, 0);
  free->from = a->GetTransform().Position() + lift;
  // The end point is fixed now, and the bullet does not follow a target that sways on. It hits all
  // the same, because the landing goes by the target's index.
  free->to = b->GetTransform().Position() + lift;
  free->length = (free->to - free->from).Magnitude();
  free->travelled = 0;
  // Marks the slot as taken; MoveBullets frees it by setting -1 again.
  free->target = target;
  o->GetTransform().SetPositionAndRotation(free->from,
                                           Engine::Quaternion::LookRotation(free->to - free->from));
  o->SetActive(true);
}

void BenchFight::MoveBullets(float dt) {
  for (Bullet& b : bullets) {
    if (b.target < 0) continue;
    Engine::SceneObject* o = b.object.Get();
    b.travelled += BulletSpeed * dt;
    // A bullet whose object is gone lands at once, so its hit still counts and its slot comes
    // back.
    if (o == nullptr || b.travelled >= b.length) {
      if (o != nullptr) o->SetActive(false);
      Hit(b.target);
      b.target = -1;
      continue;
    }
    // The share of the way covered: 5 units of a 20-unit flight put the bullet a quarter along the
    // line.
    const float t = b.length > 0 ? b.travelled / b.length : 1.0f;
    o->GetTransform().SetPosition(b.from + (b.to - b.from) * t);
  }
}

void BenchFight::Hit(int target) {
  Figure& f = figures[static_cast<size_t>(target)];
  f.health -= Damage;
  // Damage beyond zero is not carried over. At 0.25 a hit, a full figure goes down on the fourth,
  // and kills of either side add to the same count.
  if (f.health <= 0) {
    f.health = 1;  // back on its feet: the fight stays as busy as it was
    ++kills;
    ShowKills();
  }
  if (sparks.empty()) return;
  Engine::ParticleSystem* ps = sparks[nextSpark].Get();
  // The ring moves on before the null checks, so a lost effect costs one burst and does not block
  // the rest. With many hits close together, the oldest effect is moved and reused.
  nextSpark = (nextSpark + 1) % sparks.size();
  Engine::SceneObject* o = f.object.Get();
  if (ps == nullptr || o == nullptr) return;
  ps->GetTransform().SetPosition(o->GetTransform().Position() + Engine::Vector3(0, kGunHeight, 0));
  ps->Emit(10);
}

void BenchFight::ShowKills() {
  // Awake calls this too, so the counter reads 0 before the first kill. The wave bar restarts
  // every 40 kills: 39 fill it to 0.975, 40 empty it.
  if (Engine::UI::Text* text = KillsText.Get()) {
    // Written in place: a kill in a steady frame builds no string.
    char* end = std::to_chars(killsLine, killsLine + sizeof killsLine - 1, kills).ptr;
    // The characters carry no terminator, so the length is passed along with them.
    text->SetText(std::string_view(killsLine, static_cast<size_t>(end - killsLine)));
  }
  if (Engine::UI::Image* fill = WaveFill.Get())
    fill->FillAmount = static_cast<float>(kills % kKillsPerWave) / kKillsPerWave;
}

}  // namespace Corvans::App::Demo
