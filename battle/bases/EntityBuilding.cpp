#include "battle/bases/EntityBuilding.h"

#include "battle/pool/CommonPool.h"
#include "battle/pool/MoneyFX.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsCombat.h"
#include "core/tools/Tools.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/SessionData.h"

namespace Corvans::Entities {

using Plovex::Common::ToolBox;

void EntityBuilding::Describe(Engine::TypeBuilder<EntityBuilding>& t) {
  using B = EntityBuilding;
  t.Field("DefaultState", &B::DefaultState)
      .Field("DestroiedState", &B::DestroiedState)
      .Field("ExplosionsCount", &B::ExplosionsCount)
      .Field("BaseIndex", &B::BaseIndex)
      .Field("Health", &B::Health)
      .Field("CurrentHealth", &B::CurrentHealth);
}

void EntityBuilding::SetState(bool intact) {
  state = intact;
  if (Engine::SceneObject* o = DefaultState.Get()) o->SetActive(intact);
  if (Engine::SceneObject* o = DestroiedState.Get()) o->SetActive(!intact);
}

void EntityBuilding::BulletAttack(float attack, int soldierId) {
  if (!state) return;
  CurrentHealth -= attack;
  if (CurrentHealth > 0) return;
  SetState(false);
  Explode();
  PayReward();
  ToolBox::Signals().Send(SignalDeathBullet{soldierId});
  ToolBox::Signals().Send(SignalDestroyBuilding{BaseIndex});
  if (auto* collider = Owner().GetComponent<Engine::Collider>()) collider->SetEnabled(false);
}

void EntityBuilding::PayReward() {
  auto* main = ToolBox::Get<Configs::ConfigMain>();
  auto* data = ToolBox::Get<Controllers::DataHelper>();
  if (main == nullptr || data == nullptr || !data->HasGameState()) return;
  const Configs::ConfigBalance& balance = main->Balance();
  auto* session = ToolBox::Get<Controllers::SessionData>();
  const float f = session != nullptr && session->BonusLevel ? balance.HelicopterLevelRewardFactor : 1.0f;
  const auto reward =
      static_cast<int64_t>(f * 2.0f * static_cast<float>(balance.GetEnemyDeathReward(BaseIndex, data->CurrentLevel(), true)));
  data->AddMoney(reward, "enemy_reward");
  auto* settings = ToolBox::Get<Configs::GameSettings>();
  auto* pool = ToolBox::Get<Pool::CommonPool>();
  if (pool == nullptr || (settings != nullptr && settings->DisableWorldUI)) return;
  if (Engine::SceneObject* fx = pool->Create(Pool::EntityType::MONEY_FX, true))
    if (auto* money = fx->GetComponent<Pool::MoneyFX>()) money->InitInPosition(reward, GetTransform().Position());
}

void EntityBuilding::Explode() {
  auto* collider = Owner().GetComponent<Engine::Collider>();
  const Engine::Bounds bounds = collider ? collider->GetBounds() : Engine::Bounds(GetTransform().Position(), {});
  for (int i = 0; i < ExplosionsCount; ++i) {
    const Engine::Vector3 at{Engine::Random::Range(bounds.Min().x, bounds.Max().x), 0,
                             Engine::Random::Range(bounds.Min().z, bounds.Max().z)};
    const auto type = static_cast<Pool::EntityType>(
        static_cast<int>(Pool::EntityType::EXPLOSSION_1) + Engine::Random::Range(0, 4));
    Plovex::Common::Tools::StartTimer(*this, kExplosionInterval * static_cast<float>(i), [at, type] {
      if (auto* pool = ToolBox::Get<Pool::CommonPool>()) pool->CreateExplosion(type, at);
    });
  }
}

}  // namespace Corvans::Entities
