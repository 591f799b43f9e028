#include <gtest/gtest.h>

#include <string>

#include "battle/pool/CommonPool.h"
#include "battle/pool/LevelUpFX.h"
#include "battle/pool/MoneyFX.h"
#include "core/helpers/Pool.h"
#include "engine/scene/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Object.h"
#include "tests/battle/BattleWorld.h"

using namespace BattleTests;
using Corvans::Pool::CommonPool;
using Corvans::Pool::EntityType;
using Plovex::Common::ToolBox;

namespace {
struct PoolWorld {
  BattleWorld w;
  PoolWorld() {
    w.Save(R"({"CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}]})");
    w.Open("Campaign_01");
    w.Frames(3);
  }
  CommonPool& Pool() { return *ToolBox::Get<CommonPool>(); }
  Engine::SceneObject& Parent() { return w.Find("[POOL]"); }
};
}  // namespace

// The mission scene's pool is filled when the scene starts; taking and returning reuse those
// copies without making scene objects, and a kind whose copies are all out gets a fresh one.
TEST(Pool, TheMissionScenesPoolIsFilledAtLoadAndReusesItsCopies) {
  PoolWorld p;
  // Every PoolTemplates count, made in advance; the squad of one has taken its commander out,
  // the level's two bases their five placed defenders.
  EXPECT_EQ(p.Parent().ChildCount(), 12u + 4 + 4 + 6 + 6 + 6 + 6 + 6 + 8 + (14 - 1) + 6 * 4 - 5);
  for (size_t i = 0; i < p.Parent().ChildCount(); ++i) EXPECT_FALSE(p.Parent().Child(i)->ActiveSelf());
  const size_t objects = Engine::ObjectTable::LiveCount();

  std::vector<Engine::SceneObject*> taken;
  for (int i = 0; i < 8; ++i) taken.push_back(p.Pool().Create(EntityType::EXPLOSSION_4, true));
  for (Engine::SceneObject* o : taken) {
    EXPECT_TRUE(o->ActiveSelf());
    EXPECT_EQ(o->Parent(), &p.Parent());
  }
  EXPECT_EQ(Engine::ObjectTable::LiveCount(), objects) << "all eight came from the pool";
  for (Engine::SceneObject* o : taken) p.Pool().Return(EntityType::EXPLOSSION_4, *o);
  p.Pool().Return(EntityType::EXPLOSSION_4, *taken[0]);  // returned twice, handed out once
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.Pool().Create(EntityType::EXPLOSSION_4, false), taken[static_cast<size_t>(i)]);

  Engine::SceneObject* fresh = p.Pool().Create(EntityType::EXPLOSSION_4, true);
  EXPECT_EQ(std::find(taken.begin(), taken.end(), fresh), taken.end()) << "the pool ran dry: a new copy";
  EXPECT_GT(Engine::ObjectTable::LiveCount(), objects);
  p.Pool().Return(EntityType::EXPLOSSION_4, *fresh);
  EXPECT_EQ(ToolBox::Get<Plovex::Helpers::Pool>()->IdleCount(*p.Pool().TemplateOf(EntityType::EXPLOSSION_4)), 1u)
      << "the fresh copy is kept once returned";

  TestSupport::LogCapture logs;
  EXPECT_EQ(p.Pool().Create(EntityType::ENEMY_8, true), nullptr);
  EXPECT_TRUE(logs.Contains("no pool template for ENEMY_8"));
}

// Pooled effects play when taken and go back by themselves: an explosion after its ReturnTime,
// a money pop-up after 1 s showing the amount, a rank-up pop-up after its animation.
TEST(Pool, PooledEffectsReturnThemselves) {
  PoolWorld p;
  Engine::SceneObject* explosion = p.Pool().CreateExplosion(EntityType::EXPLOSSION_2, {3, 0, 4});
  EXPECT_EQ(explosion->GetTransform().Position(), Engine::Vector3(3, 0, 4));
  p.w.Frames(1);
  EXPECT_GT(explosion->GetComponent<Engine::ParticleSystem>()->ParticleCount(), 0);
  p.w.Frames(88);
  EXPECT_TRUE(explosion->ActiveSelf());
  p.w.Frames(2);
  EXPECT_FALSE(explosion->ActiveSelf()) << "back after 1.5 s";

  auto* money = p.Pool().Create(EntityType::MONEY_FX, true)->GetComponent<Corvans::Pool::MoneyFX>();
  money->InitInPosition(1250, {1, 0, 1});
  EXPECT_EQ(money->TextMoney->GetText(), "1250");
  EXPECT_EQ(money->GetTransform().Position(), Engine::Vector3(1, 2.2f, 1));
  p.w.Frames(59);
  EXPECT_TRUE(money->Owner().ActiveSelf());
  p.w.Frames(2);
  EXPECT_FALSE(money->Owner().ActiveSelf()) << "back after 1 s";

  auto* rankUp = p.Pool().Create(EntityType::LEVEL_UP_FX, true)->GetComponent<Corvans::Pool::LevelUpFX>();
  rankUp->InitInPosition({0, 0, 0});
  p.w.Frames(130);  // 1 / 0.5 + 0.2 s
  EXPECT_TRUE(rankUp->Owner().ActiveSelf());
  p.w.Frames(4);
  EXPECT_FALSE(rankUp->Owner().ActiveSelf());
  // Started again while out, it stays out the full time of its latest start.
  rankUp = p.Pool().Create(EntityType::LEVEL_UP_FX, true)->GetComponent<Corvans::Pool::LevelUpFX>();
  rankUp->InitInPosition({0, 0, 0});
  p.w.Frames(60);
  rankUp->InitInPosition({0, 0, 0});
  p.w.Frames(100);
  EXPECT_TRUE(rankUp->Owner().ActiveSelf()) << "the first start's timer did nothing";
  p.w.Frames(40);
  EXPECT_FALSE(rankUp->Owner().ActiveSelf());
}
