// The squad's active abilities: the commander's grenade, the air strike and the aid kit. The
// grenade and the air strike need a living commander.
#include "battle/soldiers/EntitySoldier.h"
#include "battle/squad/ControlGroup.h"
#include "battle/weapons/EntityAirStrike.h"
#include "battle/weapons/EntityGrenade.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "engine/core/Random.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "services/analytics/Analytics.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::Controllers {

using Engine::SceneObject;
using Engine::Vector3;
using Entities::EntitySoldier;
using Plovex::Common::ToolBox;

namespace {
void MissionEvent(Missions::MissionType type) {
  ToolBox::Signals().Send(Missions::SignalMissionEvent{type});
}
}  // namespace

// A missing commander and a dead one both refuse, and the grenade and the air strike ask here
// before they dereference Commander(). The aid kit handler does not ask.
bool ControlGroup::CanUseAbility() const {
  const EntitySoldier* commander = Commander();
  return commander != nullptr && !commander->Death;
}

void ControlGroup::ThrowGrenade() {
  if (!CanUseAbility()) return;
  EntitySoldier& commander = *Commander();
  const Vector3 from = commander.GetTransform().Position();
  // The reference is to the foundEnemies member, which the next FindEnemies call clears and
  // refills. Range is measured from the squad's own position, while the throw starts at the
  // commander.
  const auto& found = FindEnemies();
  // With nobody in range, the grenade lands kGrenadeAhead along the world Z axis, whichever way
  // the commander faces.
  Vector3 to = from + Vector3{0, 0, kGrenadeAhead};
  if (!found.empty())
    if (const SceneObject* target =
            found[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(found.size())))].Get())
      to = target->GetTransform().Position();
  // Checked before anything is made, so a missing template ends the throw without a use being
  // counted or a mission event being sent.
  const Engine::Template* tmpl = gameSettings ? gameSettings->TemplateGrenade.Get() : nullptr;
  if (tmpl == nullptr) {
    logger.LogError("GameSettings.TemplateGrenade is not set: no grenade is thrown");
    return;
  }
  SceneObject* grenade = Engine::Instantiate(*tmpl, from, Engine::Quaternion::Identity());
  if (auto* g = grenade->GetComponent<Entities::EntityGrenade>())
    g->Throw(from, to, commander.CorvanState.SoldierId);
  else
    logger.LogError("the grenade template has no EntityGrenade");
  if (dataHelper) Analytics::OnGameUseGrenade(dataHelper->NewContext());
  MissionEvent(Missions::MissionType::KILL_ENEMIES_GRENADE);
}

void ControlGroup::CallAirStrike() {
  if (!CanUseAbility()) return;
  const Engine::Template* tmpl = gameSettings ? gameSettings->TemplateAirStrike.Get() : nullptr;
  if (tmpl == nullptr) {
    logger.LogError("GameSettings.TemplateAirStrike is not set: no air strike comes");
    return;
  }
  SceneObject* strike = Engine::Instantiate(*tmpl);
  // Outside a fight it strikes ahead of the commander, and hurts only inside a base.
  Vector3 point = Commander()->GetTransform().Position() + Vector3{0, 0, kAirStrikeAhead};
  bool isDamage = insideEnemyBase;
  int counted = 0;
  Vector3 sum;
  // nearEnemies is what the last SearchEnemiesAndAttack left, not a fresh search, so some refs may
  // have gone since. They are skipped, and the sum is divided by counted, not by the list's size.
  // Enemies at (2, 1, 10) and (6, 3, 20) give the point (4, 0, 15).
  for (const auto& ref : nearEnemies)
    if (const SceneObject* enemy = ref.Get()) {
      sum = sum + enemy->GetTransform().Position();
      ++counted;
    }
  if (counted > 0) {
    point = sum / static_cast<float>(counted);
    point.y = 0;
    isDamage = true;
  }
  if (auto* s = strike->GetComponent<Entities::EntityAirStrike>())
    s->CallTo(point, isDamage);
  else
    logger.LogError("the air strike template has no EntityAirStrike");
  if (dataHelper) Analytics::OnGameUseAirforce(dataHelper->NewContext());
  MissionEvent(Missions::MissionType::USE_AIR_STRIKE);
}

void ControlGroup::HandleSignal(const SignalAbilityAidKit&) {
  // With the first flag false, Healing fills up the living only and never looks at the second one.
  Healing(false, false);
  if (dataHelper) Analytics::OnGameUseAidHelp(dataHelper->NewContext());
  MissionEvent(Missions::MissionType::USE_AID_KIT);
}

}  // namespace Corvans::Controllers
