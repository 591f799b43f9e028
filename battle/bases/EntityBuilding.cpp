/*
 * Takes a building from intact to rubble. BulletAttack lowers the health, and the hit that uses it
 * up runs Destroyed, which switches the look, starts the timed explosions, pays the reward and
 * sends the signals other objects react to. The state flag and CurrentHealth together keep later
 * hits from repeating this. Sound, pool and session data are optional registry entries, and what
 * depends on a missing one is skipped.
 */
#include "battle/bases/EntityBuilding.h"

#include "battle/pool/CommonPool.h"
#include "battle/pool/MoneyFX.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsCombat.h"
#include "core/tools/Tools.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/RefCodec.h"
#include "engine/tween/Tweens.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/SessionData.h"

namespace Corvans::Entities {

using Plovex::Common::ToolBox;
using Plovex::Common::Tools;

namespace {
void Haptic(bool hard) {
  if (ToolBox::Has<Controllers::SoundController>())
    ToolBox::Get<Controllers::SoundController>()->PlayTaptic(hard ? Configs::TapticTypes::Hard
                                                                   : Configs::TapticTypes::Medium);
}

// Explode draws its index with a literal bound of 4, so that bound has to change along with this
// list.
constexpr Pool::EntityType kExplosionTypes[] = {Pool::EntityType::EXPLOSSION_1, Pool::EntityType::EXPLOSSION_2,
                                                Pool::EntityType::EXPLOSSION_3, Pool::EntityType::EXPLOSSION_4};
}  // namespace

void EntityBuilding::Describe(Engine::TypeBuilder<EntityBuilding>& t) {
  t.Field("DefaultState", &EntityBuilding::DefaultState)
      .Field("DestroiedState", &EntityBuilding::DestroiedState)
      .Field("ExplosionsCount", &EntityBuilding::ExplosionsCount)
      .Field("BaseIndex", &EntityBuilding::BaseIndex)
      .Field("Health", &EntityBuilding::Health)
      .Field("CurrentHealth", &EntityBuilding::CurrentHealth);
}

void EntityBuilding::Awake() {
  // A template authors its strength once; a fresh building starts whole.
  if (CurrentHealth <= 0) CurrentHealth = Health;
  SetState(true);
}

void EntityBuilding::SetState(bool intact) {
  // The flag changes even when a look object is missing, so the hit test does not depend on the
  // visuals.
  state = intact;
  if (Engine::SceneObject* o = DefaultState.Get()) o->SetActive(intact);
  if (Engine::SceneObject* o = DestroiedState.Get()) o->SetActive(!intact);
}

void EntityBuilding::BulletAttack(float attack, int soldierId) {
  // Both tests are needed: SetState(false) leaves CurrentHealth alone, so rubble may still have
  // health left.
  if (!state || Death()) return;
  CurrentHealth -= attack;
  // Health 10 under hits of 4 reads 6, 2, -2: the third hit destroys the building and a fourth
  // stops at the test above.
  if (Death()) Destroyed(soldierId);
}

void EntityBuilding::Destroyed(int soldierId) {
  // The look switches before the signals go out, so a receiver that asks State() already sees
  // rubble.
  SetState(false);
  FinalExplosions();
  PayReward();
  ToolBox::Signals().Send(SignalDeathBullet{soldierId});
  ToolBox::Signals().Send(SignalDestroyBuilding{BaseIndex});
  // The collider goes off but the object stays, since it shows the rubble and its timers still
  // have explosions to run.
  if (auto* collider = Owner().GetComponent<Engine::Collider>()) collider->SetEnabled(false);
}

void EntityBuilding::PayReward() {
  auto* data = ToolBox::Get<Controllers::DataHelper>();
  auto* config = ToolBox::Get<Configs::ConfigMain>();
  if (data == nullptr || config == nullptr) return;
  const Configs::ConfigBalance& balance = config->Balance();
  const bool bonus = ToolBox::Has<Controllers::SessionData>() && ToolBox::Get<Controllers::SessionData>()->BonusLevel;
  const float f = bonus ? balance.HelicopterLevelRewardFactor : 1.0f;
  // The cast drops the fraction: a reward of 7 with a factor of 1.25 gives 17.5, paid as 17.
  // Outside a bonus level the same 7 pays 14.
  const auto money = static_cast<int64_t>(
      f * 2 * static_cast<float>(balance.GetEnemyDeathReward(BaseIndex, data->CurrentLevel(), true)));
  // Credited before the checks for the pop-up, so a disabled world UI or a missing pool costs the
  // effect and not the money.
  data->AddMoney(money, "enemy_reward");
  const auto* settings = ToolBox::Get<Configs::GameSettings>();
  if ((settings && settings->DisableWorldUI) || !ToolBox::Has<Pool::CommonPool>()) return;
  if (Engine::SceneObject* fx = ToolBox::Get<Pool::CommonPool>()->Create(Pool::EntityType::MONEY_FX, true)) {
    if (auto* popUp = fx->GetComponent<Pool::MoneyFX>())
      popUp->InitInPosition(money, GetTransform().Position());
    else
      fx->GetTransform().SetPosition(GetTransform().Position());
  }
}

void EntityBuilding::FinalExplosions() {
  Haptic(Tools::Chance(0.5f));
  // The default count of 3 sets timers at 0, 0.4 and 0.8 seconds; a count of 0 sets none.
  for (int i = 0; i < ExplosionsCount; ++i)
    Tools::StartTimer(*this, static_cast<float>(i) * kExplosionStep, [this] { Explode(); });
}

void EntityBuilding::Explode() {
  Engine::Vector3 at = GetTransform().Position();
  if (auto* collider = Owner().GetComponent<Engine::Collider>()) {
    const Engine::Bounds b = collider->GetBounds();
    // A random spot within the collider's footprint at height 0. Without a collider the building's
    // own position is used.
    at = {Engine::Random::Range(b.Min().x, b.Max().x), 0, Engine::Random::Range(b.Min().z, b.Max().z)};
  }
  if (ToolBox::Has<Pool::CommonPool>())
    ToolBox::Get<Pool::CommonPool>()->CreateExplosion(kExplosionTypes[Engine::Random::Range(0, 4)], at);
  // One draw decides both effects: the hard haptic goes with the shake, the medium one with no
  // shake.
  const bool shake = Tools::Chance(0.5f);
  if (shake)
    if (Engine::Camera* camera = Engine::Camera::Main())
      Engine::Tweens::ShakePosition(camera->GetTransform(), 0.5f, 0.25f, 10, 90, true);
  Haptic(shake);
}

}  // namespace Corvans::Entities
