/*
 * Keeps every bullet in two records at once, a pool per template in bulletsMap and a scene-wide
 * list, and moves it between the idle and in-flight sides of both together. Shoot gets a bullet
 * from CreateBullet, which has InstantiateBullet make one when the template's idle pool is empty,
 * and then fills in the flight data. Update walks usedBulletsList, and ReturnBullet, called from
 * there or by a bullet that hit, undoes what CreateBullet did.
 */
#include "battle/weapons/BulletSystem.h"

#include <algorithm>

#include "battle/weapons/EntityBullet.h"
#include "core/registry/ToolBox.h"
#include "engine/scene/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "state/configs/GameSettings.h"

namespace Corvans::Controllers {

using Entities::EntityBullet;
using Plovex::Common::ToolBox;

void BulletSystem::Describe(Engine::TypeBuilder<BulletSystem>&) {}

void BulletSystem::Awake() {
  ToolBox::Add(this);
  gameSettings = ToolBox::Get<Configs::GameSettings>();
}

void BulletSystem::OnDestroy() {
  // Only this system's own entry: a second one in the scene was refused by the registry.
  if (ToolBox::Has<BulletSystem>() && ToolBox::Get<BulletSystem>() == this) ToolBox::Remove<BulletSystem>();
}

void BulletSystem::Shoot(const Engine::Vector3& from, const Engine::Vector3& target,
                         std::string_view bulletTag, float attack, float speed,
                         const Engine::AssetRef<Engine::Template>& bulletTemplate, int soldierId) {
  if (!bulletTemplate) {
    logger.LogError("a shot without a bullet template: nothing is fired");
    return;
  }
  EntityBullet* bullet = CreateBullet(bulletTemplate);
  if (bullet == nullptr) return;
  Engine::SceneObject& o = bullet->Owner();
  Engine::Transform& t = o.GetTransform();
  t.SetPosition(from);
  // Update flies the bullet along its forward axis, so this turn sets the course. With target
  // equal to from there is no direction to face, and a pooled bullet keeps the rotation of its
  // last flight.
  if (target != from) t.LookAt(target);
  // A pooled bullet may still carry the tag of its previous shot, and EntityBullet::Hits picks its
  // victims by that tag. The check avoids building a string when the tag already matches.
  if (!o.CompareTag(bulletTag)) o.SetTag(std::string(bulletTag));
  bullet->From = from;
  bullet->Target = target;
  bullet->Attack = attack;
  bullet->SoldierId = soldierId;
  // Reset on each launch, since Update counts the minimum flight time from it and a reused bullet
  // holds an old value.
  bullet->StartTime = static_cast<float>(Engine::Time::GameTime());
  bullet->BulletSpeed = speed;
}

EntityBullet* BulletSystem::CreateBullet(const Engine::AssetRef<Engine::Template>& bulletTemplate) {
  Pools& pools = bulletsMap[bulletTemplate.Get()];
  // InstantiateBullet appends to this same map entry, so one pass is enough to end the loop. The
  // pools reference stays valid because unordered_map does not move its elements when it grows.
  while (pools.available.empty()) {
    if (InstantiateBullet(bulletTemplate) == nullptr) return nullptr;
  }
  Engine::SceneObject* o = pools.available.front().Get();
  pools.available.erase(pools.available.begin());
  // The dead entry has already been dropped, so each further call sees a shorter pool: with a dead
  // and a live entry, the second call returns the live one.
  if (o == nullptr) return CreateBullet(bulletTemplate);  // destroyed from outside: take another
  auto* bullet = o->GetComponent<EntityBullet>();
  Erase(availableBulletsList, bullet);
  pools.used.emplace_back(o);
  usedBulletsList.emplace_back(bullet);
  bullet->SetOriginalTemplate(bulletTemplate);
  o->SetParent(&Owner());
  o->SetActive(true);
  return bullet;
}

Engine::SceneObject* BulletSystem::InstantiateBullet(
    const Engine::AssetRef<Engine::Template>& bulletTemplate) {
  Engine::SceneObject* o = Engine::Instantiate(*bulletTemplate, &Owner(), Engine::CopyActivation::Inactive);
  auto* bullet = o->GetComponent<EntityBullet>();
  if (bullet == nullptr) {
    logger.LogError("the bullet template " + bulletTemplate->Path() +
                    " has no EntityBullet: nothing is fired");
    Engine::Destroy(o);
    return nullptr;
  }
  bullet->SetOriginalTemplate(bulletTemplate);
  Pools& pools = bulletsMap[bulletTemplate.Get()];
  pools.available.emplace_back(o);
  availableBulletsList.emplace_back(bullet);
  return o;
}

void BulletSystem::ReturnBullet(const Engine::Template* bulletTemplate, EntityBullet& bullet) {
  auto it = bulletsMap.find(bulletTemplate);
  if (it == bulletsMap.end()) return;
  Pools& pools = it->second;
  Engine::SceneObject& o = bullet.Owner();
  const auto inFlight =
      std::find_if(pools.used.begin(), pools.used.end(),
                   [&](const Engine::Ref<Engine::SceneObject>& r) { return r.Get() == &o; });
  // Adding a bullet that is already idle would list it twice, and two later shots would then share
  // one object.
  if (inFlight == pools.used.end()) return;
  o.SetActive(false);
  pools.used.erase(inFlight);
  Erase(usedBulletsList, &bullet);
  pools.available.emplace_back(&o);
  availableBulletsList.emplace_back(&bullet);
}

void BulletSystem::Update() {
  const float dt = Engine::Time::DeltaTime();
  const float now = static_cast<float>(Engine::Time::GameTime());
  // Without settings the limit falls back to 20 units.
  const float maxDistance = gameSettings ? gameSettings->MaxBulletDistance : 20.0f;
  // ReturnBullet erases from usedBulletsList, which would invalidate the walk below, so bullets to
  // take back are collected first. Clearing the member keeps its capacity from frame to frame.
  returning.clear();
  for (const Engine::Ref<EntityBullet>& ref : usedBulletsList) {
    EntityBullet* bullet = ref.Get();
    if (bullet == nullptr) continue;
    Engine::Transform& t = bullet->GetTransform();
    t.SetPosition(t.Position() + t.Forward() * (bullet->BulletSpeed * dt));
    // A target 50 units away is beyond a limit of 20 right at launch, so distance is ignored at
    // first. At speed 30 the bullet is within 20 units when the first second is over, and is taken
    // back about 20 units past the target.
    if (now - bullet->StartTime > kMinFlightTime &&
        Engine::Vector3::Distance(t.Position(), bullet->Target) > maxDistance)
      returning.push_back(bullet);
  }
  for (EntityBullet* bullet : returning)
    ReturnBullet(bullet->OriginalTemplate().Get(), *bullet);
  // Bullets destroyed from outside (never by this system) leave the list.
  std::erase_if(usedBulletsList, [](const Engine::Ref<EntityBullet>& r) { return !r; });
}

void BulletSystem::Erase(BulletList& list, const Engine::SceneObject* bullet) {
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const Engine::Ref<Engine::SceneObject>& r) { return r.Get() == bullet; });
  if (it != list.end()) list.erase(it);
}

// Removes the first match and shifts the rest down, so the order of the list is kept; a bullet
// that is not in it changes nothing.
void BulletSystem::Erase(std::vector<Engine::Ref<EntityBullet>>& list, const EntityBullet* bullet) {
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const Engine::Ref<EntityBullet>& r) { return r.Get() == bullet; });
  if (it != list.end()) list.erase(it);
}

}  // namespace Corvans::Controllers
