// Bullets (tags, the first valid victim, sweeps, the distance rule, pooling), grenades, air
// strikes, explosions and shooting targets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/weapons/EntityAim.h"
#include "battle/weapons/EntityAirStrike.h"
#include "battle/weapons/EntityExplosion.h"
#include "battle/weapons/EntityGrenade.h"
#include "battle/weapons/Explosions.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Template.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "tests/battle/SoldierWorld.h"

using namespace BattleTests;
using Corvans::Entities::AimState;
using Corvans::Entities::EntityAim;
using Corvans::Entities::EntityExplosion;
using Engine::Vector3;
using Type = SoldierWorld::Type;

namespace {
Engine::AssetRef<Engine::Template> Load(SoldierWorld& r, const std::string& path) {
  return Engine::AssetRef<Engine::Template>(r.w.engine.Rt().Assets().LoadTemplate(path));
}
void Shoot(SoldierWorld& r, const Vector3& from, const Vector3& to, const char* tag, float attack = 10,
           float speed = 40, const char* bullet = "templates/bullets/BulletRank0.json",
           int soldierId = 1000) {
  r.Bullets().Shoot(from, to, tag, attack, speed, Load(r, bullet), soldierId);
}
// The explosions' damage objects now in the scene.
int Explosions(SoldierWorld&) {
  std::vector<EntityExplosion*> found;
  Engine::FindObjectsOfType(found);
  return static_cast<int>(found.size());
}
}  // namespace

// Tags decide who is hit: a squad bullet hits enemies and passes through player soldiers, an
// enemy bullet the other way round; a dead victim lets it through, an immune one stops it
// unharmed. The bullet hit goes back to the pool at once.
TEST(Weapons, ABulletHitsTheFirstValidVictimOnItsSide) {
  struct Case {
    const char* name;
    const char* tag;
    int first;  // what stands first on the path: 0 a player soldier, 1 a dead enemy, 2 an immune enemy
    float firstHealth, lastHealth;  // after the shot, of the first and of a living enemy behind it
    bool lastIsPlayer;
  };
  const Case cases[] = {{"squad bullet through a player soldier", "CorvanBullet", 0, 100, 30, false},
                        {"squad bullet through a dead enemy", "CorvanBullet", 1, 0, 30, false},
                        {"squad bullet stopped by an immune enemy", "CorvanBullet", 2, 40, 40, false},
                        {"enemy bullet through an enemy", "EnemyBullet", 3, 40, 90, true}};
  for (const Case& c : cases) {
    SoldierWorld r;
    SoldierWorld::Soldier* first = c.first == 0   ? &r.Player({0, 0, 3}, 1)
                                   : c.first == 3 ? &r.Enemy({0, 0, 3})
                                                  : &r.Enemy({0, 0, 3}, Type::ENEMY_1, 40, 6, c.first == 2);
    if (c.first == 1) first->BulletAttack(100, -2);
    SoldierWorld::Soldier& last = c.lastIsPlayer ? r.Player({0, 0, 7}, 2) : r.Enemy({0, 0, 7});
    last.CurrentHealth = last.Health = c.lastIsPlayer ? 100 : 40;
    Shoot(r, {0, 0.9f, 0}, {0, 0.9f, 10}, c.tag);
    r.Seconds(0.5f);
    EXPECT_FLOAT_EQ(first->CurrentHealth, c.firstHealth) << c.name;
    EXPECT_FLOAT_EQ(last.CurrentHealth, c.lastHealth) << c.name;
    EXPECT_EQ(r.Bullets().InFlight(), 0u) << c.name << ": stopped by a victim";
  }
}

// A bullet swept along its path hits a soldier it crosses within one frame; one that hits
// nothing flies on until it has flown 1 s and stands more than MaxBulletDistance (20) from the
// point it was aimed at. Bullets are made once per template and reused.
TEST(Weapons, BulletsAreSweptRecycledByTheDistanceRuleAndPooled) {
  SoldierWorld r;
  auto& enemy = r.Enemy({0, 0, 12});
  Shoot(r, {0, 0.9f, 0}, {0, 0.9f, 12}, "CorvanBullet", 10, 900);  // 15 units a frame
  r.Frames(4);
  EXPECT_FLOAT_EQ(enemy.CurrentHealth, 30);

  Shoot(r, {20, 0.9f, 0}, {20, 0.9f, 1}, "CorvanBullet", 10, 10);  // aimed 1 unit away, 10 a second
  r.Seconds(2);
  EXPECT_EQ(r.Bullets().InFlight(), 1u) << "19 from its aim after 2 s";
  r.Seconds(0.3f);
  EXPECT_EQ(r.Bullets().InFlight(), 0u) << "beyond 20";
  Shoot(r, {20, 0.9f, 0}, {20, 0.9f, 1}, "CorvanBullet", 10, 40);
  r.Seconds(0.9f);
  EXPECT_EQ(r.Bullets().InFlight(), 1u) << "35 away, but not yet a second in flight";
  r.Seconds(0.2f);
  EXPECT_EQ(r.Bullets().InFlight(), 0u);

  const size_t made = r.w.Find("[BULLETS]").ChildCount();
  EXPECT_EQ(made, 1u) << "one bullet of this look served every shot";
  const size_t objects = Engine::ObjectTable::LiveCount();
  for (int i = 0; i < 5; ++i)
    Shoot(r, {-20, 0.9f, 0}, {-20, 0.9f, 30}, "EnemyBullet", 1, 40, "templates/bullets/BulletEnemy.json", -1);
  EXPECT_EQ(r.Bullets().InFlight(), 5u);
  EXPECT_GT(Engine::ObjectTable::LiveCount(), objects) << "a new look fills its own pool";
  r.Seconds(2);
  const size_t grown = Engine::ObjectTable::LiveCount();
  for (int i = 0; i < 5; ++i)
    Shoot(r, {-20, 0.9f, 0}, {-20, 0.9f, 30}, "EnemyBullet", 1, 40, "templates/bullets/BulletEnemy.json", -1);
  EXPECT_EQ(Engine::ObjectTable::LiveCount(), grown) << "the five come back for the next five shots";
  EXPECT_EQ(r.Bullets().InFlight() + r.Bullets().Idle(), 6u);
}

// A grenade follows its parabola (apex Height at half its ThrowTime) and lands where it ends:
// the blast there is the thrower's, so his kill counts; it is gone a second later.
TEST(Weapons, AGrenadeLandsWhereItsParabolaEndsAndCreditsTheThrower) {
  SoldierWorld r;
  auto& commander = r.Player({0, 0, 0}, 0);
  auto& enemy = r.Enemy({4, 0, 8});
  Engine::SceneObject* o =
      Engine::Instantiate(*r.Settings().TemplateGrenade, {0, 0, 0}, Engine::Quaternion::Identity());
  auto* grenade = o->GetComponent<Corvans::Entities::EntityGrenade>();
  Engine::Ref<Engine::SceneObject> ref(o);
  r.Frames(10);
  EXPECT_EQ(o->GetTransform().Position(), Vector3(0, 0, 0)) << "not thrown: it does nothing";
  grenade->Throw({0, 0, 0}, {4, 0, 8}, 1000);
  r.Frames(30);  // half of its second
  const Vector3 mid = o->GetTransform().Position();
  EXPECT_NEAR(mid.x, 2, 1e-3f);
  EXPECT_NEAR(mid.z, 4, 1e-3f);
  EXPECT_NEAR(mid.y, grenade->Height, 1e-3f);
  EXPECT_EQ(Explosions(r), 0);
  r.Frames(31);
  EXPECT_LT(Vector3::Distance(o->GetTransform().Position(), Vector3(4, 0, 8)), 1e-4f);
  EXPECT_FALSE(grenade->Flying());
  ASSERT_EQ(Explosions(r), 1);
  r.Frames(2);
  EXPECT_TRUE(enemy.Death) << "60 on 40";
  EXPECT_EQ(commander.CorvanState.KillCount, 1);
  EXPECT_EQ(r.signals->Count("DeathBullet 1000"), 1u);
  r.Seconds(1.1f);
  EXPECT_FALSE(ref) << "destroyed a second after the blast";
}

// A blast hurts the enemies inside its volume when it goes off, none of the squad, and nobody
// who walks in later; it shakes the camera and is gone after ExplosionLifeTime. A shooting
// target it reaches falls to its destroyed look.
TEST(Weapons, AnExplosionHurtsOnlyEnemiesInsideItAtTheMomentItFires) {
  SoldierWorld r;
  auto& inside = r.Enemy({1, 0, 10});
  auto& outside = r.Enemy({5, 0, 10});
  auto& later = r.Enemy({9, 0, 10});
  auto& squad = r.Player({-1, 0, 10}, 1);
  auto aim = Load(r, "templates/targets/Aim.json");
  auto* target =
      Engine::Instantiate(*aim, {0, 0, 11.5f}, Engine::Quaternion::Identity())->GetComponent<EntityAim>();
  target->Init(0, 100);
  target->ChangeState();
  Engine::Transform& camera = Engine::Camera::Main()->GetTransform();
  const Vector3 cameraAt = camera.Position();

  EntityExplosion* blast = Corvans::Entities::CreateExplosion({0, 0, 10}, 1000, 25);
  Engine::Ref<EntityExplosion> ref(blast);
  r.Frames(1);
  EXPECT_FLOAT_EQ(inside.CurrentHealth, 15);
  EXPECT_FLOAT_EQ(outside.CurrentHealth, 40) << "beyond the volume's 2.8";
  EXPECT_FLOAT_EQ(squad.CurrentHealth, 100) << "blasts hurt only enemies";
  EXPECT_EQ(target->State, AimState::DESTROYED);
  EXPECT_FLOAT_EQ(target->Health, 75);
  r.Frames(5);
  EXPECT_NE(camera.Position(), cameraAt) << "shaking";
  later.GetTransform().SetPosition({0.5f, 0, 10});
  r.Frames(5);
  EXPECT_FLOAT_EQ(later.CurrentHealth, 40) << "it went off before he came";
  r.Seconds(0.6f);
  EXPECT_EQ(camera.Position(), cameraAt) << "the shake is over";
  r.Seconds(2.5f);
  EXPECT_FALSE(ref) << "gone after ExplosionLifeTime";
}

// An air strike centred on its point: row i goes off StartDelay + RowDelay x i after the call,
// each point a blast on behalf of the air strike (-2, no kill credit), and the strike is gone
// after the last row. Called outside a base it deals nothing, yet still knocks down targets.
TEST(Weapons, AnAirStrikesRowsGoOffOneAfterAnother) {
  SoldierWorld r;
  auto& soldier = r.Player({0, 0, -20}, 0);
  Engine::SceneObject* o = Engine::Instantiate(*r.Settings().TemplateAirStrike);
  auto* strike = o->GetComponent<Corvans::Entities::EntityAirStrike>();
  Engine::Ref<Engine::SceneObject> ref(o);
  const float start = strike->StartDelay, step = strike->RowDelay, attack = strike->Attack;
  auto& victim = r.Enemy({30, 0, 40 + 6});  // on a point of row 0 (z + 6)
  victim.CurrentHealth = victim.Health = 1000;
  const double called = Engine::Time::RealtimeSinceStartup();
  auto until = [&](float seconds) {
    while (Engine::Time::RealtimeSinceStartup() - called < seconds)
      r.Frames(1);
  };
  strike->CallTo({30, 0, 40}, true);
  ASSERT_EQ(strike->Rows().size(), 4u);
  EXPECT_EQ(strike->Rows()[2][0]->GetTransform().Position(), Vector3(24, 0, 38))
      << "the pattern moved onto the point";
  const int perRow = static_cast<int>(strike->Rows()[0].size());
  for (int row = 0; row < 4; ++row) {
    until(start + step * static_cast<float>(row) - 0.05f);
    EXPECT_EQ(Explosions(r), perRow * row) << "before row " << row;
    until(start + step * static_cast<float>(row) + 0.05f);
    EXPECT_EQ(Explosions(r), perRow * (row + 1)) << "row " << row;
  }
  const float lost = 1000 - victim.CurrentHealth;
  EXPECT_GT(lost, 0);
  EXPECT_FLOAT_EQ(std::fmod(lost, attack), 0) << "each blast that reached him dealt the strike's attack";
  EXPECT_EQ(soldier.CorvanState.KillCount, 0);
  until(start + step * 4 + 0.05f);
  EXPECT_FALSE(ref) << "gone after the last row";

  auto* harmless = Engine::Instantiate(*r.Settings().TemplateAirStrike)
                       ->GetComponent<Corvans::Entities::EntityAirStrike>();
  auto& bystander = r.Enemy({-30, 0, 46});
  auto* target = Engine::Instantiate(*Load(r, "templates/targets/Aim.json"), {-27, 0, 46},
                                     Engine::Quaternion::Identity())
                     ->GetComponent<EntityAim>();
  target->Init(0, 100);
  target->ChangeState();
  harmless->CallTo({-30, 0, 40}, false);
  r.Seconds(start + 0.1f);
  EXPECT_EQ(harmless->Attack, 0);
  EXPECT_FLOAT_EQ(bystander.CurrentHealth, 40);
  EXPECT_EQ(target->State, AimState::DESTROYED);
  EXPECT_FALSE(target->Death);
}

// A shooting target ignores hits until it is activated; then it takes them until it dies,
// which counts as the shooter's kill and its base's enemy death, pays the tutorial's target
// reward with its pop-up, and puts it down again. A dead target takes nothing more.
TEST(Weapons, AShootingTargetTakesHitsOnlyWhileActivated) {
  SoldierWorld r;
  auto* target =
      Engine::Instantiate(*Load(r, "templates/targets/Aim.json"), {0, 0, 5}, Engine::Quaternion::Identity())
          ->GetComponent<EntityAim>();
  auto* animator = target->Owner().GetComponent<Engine::Animator>();
  EXPECT_TRUE(target->IsDeath()) << "dead until set up";
  target->Init(4, 30);
  EXPECT_EQ(target->State, AimState::DIACTIVATED);
  target->BulletAttack(20, 1000);
  EXPECT_FLOAT_EQ(target->Health, 30) << "deactivated";
  target->ChangeState();
  EXPECT_EQ(target->State, AimState::ACTIVATED);
  EXPECT_TRUE(animator->GetBool("activate"));
  r.Frames(30);
  EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Up"));

  const int64_t money = r.Data().GameState().Money;
  Shoot(r, {0, 0.9f, 0}, {0, 0.9f, 5}, "CorvanBullet", 20);
  r.Frames(20);
  EXPECT_FLOAT_EQ(target->Health, 10);
  Shoot(r, {0, 0.9f, 0}, {0, 0.9f, 5}, "CorvanBullet", 20);
  r.Frames(20);
  EXPECT_TRUE(target->Death);
  EXPECT_EQ(target->State, AimState::DIACTIVATED);
  EXPECT_FALSE(animator->GetBool("activate"));
  EXPECT_EQ(r.signals->heard, (std::vector<std::string>{"DeathBullet 1000", "DeathEnemy 4", "Money 10"}));
  EXPECT_EQ(r.Data().GameState().Money - money, 10) << "TutotorialAimReward x the money multiplier";
  EXPECT_EQ(r.Showing(Type::MONEY_FX), 1);

  target->ChangeState();
  target->BulletAttack(50, 1000);
  target->SetDestroyState();
  EXPECT_EQ(r.signals->heard.size(), 3u) << "paid once";
  EXPECT_NE(target->State, AimState::DESTROYED) << "the dead are not knocked down again";
}
