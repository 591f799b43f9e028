// Building the squad from the level state: the formation's slots, the commander's skin, the
// squad size, the upgrades and passive abilities applied to every soldier, the weapons taken,
// and soldiers made, replaced and given back.
#include <string>

#include "battle/movement/AbsoluteMovementController.h"
#include "battle/movement/FollowController.h"
#include "battle/pool/CommonPool.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/squad/ControlGroup.h"
#include "core/registry/ToolBox.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "state/configs/ConfigBonusItems.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/ConfigSkins.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/SessionData.h"
#include "state/items/ItemSkin.h"

namespace Corvans::Controllers {

using Configs::AbilityType;
using Entities::EntitySoldier;
using Plovex::Common::ToolBox;

namespace {
constexpr float kSoldierRotationSpeed = 10;
// Put on the commander by SetUpCommander, over the soldier's value that SetUpSoldier gives to the
// whole squad.
constexpr float kCommanderRotationSpeed = 100;
constexpr float kPlaceholderValue = 10;  // attack and health of a new soldier until he is set up

// The child order under the parent becomes the slot order, and a slot's index is the index of the
// soldier who uses it. Clearing first lets the slots be collected again, and a null parent leaves
// the list empty.
void Children(Engine::SceneObject* parent, std::vector<Engine::Ref<Engine::SceneObject>>& out) {
  out.clear();
  if (parent == nullptr) return;
  for (size_t i = 0; i < parent->ChildCount(); ++i)
    out.emplace_back(parent->Child(i));
}

Movement::AbsoluteMovementController* MovementOf(EntitySoldier& s) {
  return s.Owner().GetComponent<Movement::AbsoluteMovementController>();
}
}  // namespace

void ControlGroup::TakeServices() {
  gameSettings = ToolBox::Get<Configs::GameSettings>();
  configMain = ToolBox::Get<Configs::ConfigMain>();
  dataHelper = ToolBox::Get<DataHelper>();
  pool = ToolBox::Get<Pool::CommonPool>();
  // A level has its session; a scene without a level controller may not.
  sessionData = ToolBox::Has<SessionData>() ? ToolBox::Get<SessionData>() : nullptr;
}

// The number of run slots caps the squad: UpdateSoldiers stops adding there and CreateSoldier
// refuses an index beyond them.
void ControlGroup::CollectSlots() {
  Children(TargetsParent.Get(), targetsRun);
  Children(TargetsAttackParent.Get(), targetsAttack);
  if (targetsRun.empty())
    logger.LogError("no run slots under TargetsParent: the squad has no room for soldiers");
  if (targetsAttack.size() < targetsRun.size())
    logger.LogError("fewer attack slots (" + std::to_string(targetsAttack.size()) + ") than run slots (" +
                    std::to_string(targetsRun.size()) +
                    "): soldiers beyond them keep their run slot in a fight");
}

// The debug switch wins over the player's saved skin, even when no debug skin is set. A null
// result is accepted by the callers' checks: the commander then comes from the pool like anybody
// else.
const Data::Items::ItemSkin* ControlGroup::ChooseCommanderSkin() const {
  const Configs::ConfigSkins* skins = configMain ? configMain->ConfigSkins.Get() : nullptr;
  if (skins == nullptr) return nullptr;
  if (skins->IsDebug) return skins->DebugSkin.Get();
  return dataHelper ? skins->GetSkinById(dataHelper->GameState().SkinsState.CurrentSkinId) : nullptr;
}

ControlGroup::Multipliers ControlGroup::AbilityMultipliers() const {
  Multipliers m;
  const Configs::ConfigBonusItems* items = configMain ? configMain->BonusItems.Get() : nullptr;
  if (items == nullptr || dataHelper == nullptr) return m;
  // A later entry of the same type replaces an earlier one.
  for (const auto& ability : dataHelper->LevelState().AbilityIndexes) {
    switch (ability.Type) {
      case AbilityType::ATACK:
        m.Attack = items->GetAbilityImpact(ability);
        break;
      case AbilityType::HEALTH:
        m.Health = items->GetAbilityImpact(ability);
        break;
      case AbilityType::WEAPON_SPEED:
        m.WeaponSpeed = items->GetAbilityImpact(ability);
        break;
      case AbilityType::MOVEMENT_SPEED:
        m.MovementSpeed = items->GetAbilityImpact(ability);
        break;
      default:
        break;
    }
  }
  return m;
}

// Brings the squad in line with the level state and may be called again at any time. It fills the
// missing places, replaces the fallen, sets everyone up at full health, and only then makes the
// commander special, because SetUpSoldier treats him like the rest. With saveRank false, a
// replaced soldier loses his record and with it his rank.
void ControlGroup::UpdateSoldiers(bool saveRank) {
  if (dataHelper == nullptr) return;
  const Data::Items::ItemSkin* skin = ChooseCommanderSkin();
  if (skin == nullptr)
    logger.LogError("no commander skin in the skins configuration: the commander keeps his own look");
  // Compared before the member is overwritten, and the member is set before any soldier is made,
  // because CreateSoldier reads it for index 0.
  const bool skinChanged = skin != currentCommanderSkin;
  currentCommanderSkin = skin;
  const Multipliers m = AbilityMultipliers();

  // This only adds; a smaller Number() removes nobody. With one soldier, three run slots and a
  // Number() of 5, two are made and then the shortage is logged.
  while (static_cast<int>(Soldiers.size()) < dataHelper->Number()) {
    if (Soldiers.size() >= targetsRun.size()) {
      if (!slotsShort)
        logger.LogError("the squad may have " + std::to_string(dataHelper->Number()) +
                        " soldiers but the formation has " + std::to_string(targetsRun.size()) +
                        " run slots");
      // Keeps the same shortage from being logged again on each later update.
      slotsShort = true;
      break;
    }
    EntitySoldier* created = CreateSoldier(static_cast<int>(Soldiers.size()));
    if (created == nullptr) break;  // logged by the pool
    Soldiers.emplace_back(created);
  }

  const std::vector<int>& weapons = dataHelper->LevelState().WeaponIndexes;
  size_t nextWeapon = 0;
  // Has to be stored before SetMaxSpeed below, which multiplies by it.
  moveSpeedFactor = m.MovementSpeed;
  for (size_t i = 0; i < Soldiers.size(); ++i) {
    EntitySoldier* s = Soldiers[i].Get();
    // Replaced are an empty place, a fallen soldier and, at index 0, a living commander whose skin
    // is no longer the chosen one.
    if (s == nullptr || s->Death || (i == 0 && skinChanged)) {
      if (s != nullptr) {
        // The id is read from the soldier, so this comes before he is given back. SetUpSoldier
        // then finds no record for this place and adds a new one.
        if (!saveRank)
          std::erase_if(dataHelper->LevelState().CorvanStates,
                        [id = s->CorvanState.SoldierId](const auto& r) { return r.SoldierId == id; });
        ReturnSolider(*s);
      }
      s = CreateSoldier(static_cast<int>(i));
      // Stored even when null, so the list does not keep the soldier just given back; the next
      // update tries this place again.
      Soldiers[i] = s;
      if (s == nullptr) continue;
    }
    SetUpSoldier(*s, static_cast<int>(i), m);
    // Soldier 1 takes the first weapon of the level, soldier 2 the second, and so on.
    if (i == 0 || nextWeapon >= weapons.size()) continue;
    const auto& list = configMain->BonusItems->Weapons;
    // The position moves on even when the index is bad, so one wrong entry costs one soldier his
    // weapon without shifting the others. With weapons {7, 0} and three in the list, soldier 1
    // logs the error and soldier 2 takes entry 0.
    const int index = weapons[nextWeapon++];
    if (index >= 0 && static_cast<size_t>(index) < list.size())
      s->SetWeapon(list[static_cast<size_t>(index)]);
    else
      logger.LogError("the level's weapon " + std::to_string(index) +
                      " is not among the bonus items' weapons");
  }

  if (gameSettings) SetMaxSpeed(gameSettings->MovingNormalSpeed);
  SetTargets(targetsRun, false);
  SetUpCommander();
  // Everyone is at full health here, so both totals agree and CalculateHealthState starts from 1
  // for a squad with health. Bookkeeping's thresholds can then be crossed anew.
  startTotalHealth = currentTotalHealth = CalculateTotalHealth();
}

void ControlGroup::SetUpSoldier(EntitySoldier& s, int index, const Multipliers& m) {
  // The id depends on the place, not on the object, which is how a replacement finds the record of
  // the soldier before him.
  const int id = kFirstSoldierId + index;
  Data::DataCorvanState* record = nullptr;
  if (!dataHelper->TryFindCorvanStateBy(id, record)) {
    // A kept record restores his rank; a removed one makes him start at rank 0.
    dataHelper->LevelState().CorvanStates.emplace_back(id);
    record = &dataHelper->LevelState().CorvanStates.back();
  }
  s.CorvanState = *record;
  // Worked out after the record is copied, since the recruits' bonus depends on the rank. With a
  // multiplier of 1.2, a base of 100 and an impact of 1.5, a rank 0 soldier gets 180 and a ranked
  // one 120.
  float health = m.Health * dataHelper->Health();
  if (s.GetRank() == 0) health *= dataHelper->GetAbilityImpact(AbilityType::TENACIOUS_RECRUITS);
  s.Attack = m.Attack * dataHelper->Attack();
  s.CurrentHealth = s.Health = health;
  s.ChooceRandomTarget = false;
  s.ReloadSpeedFactor = m.WeaponSpeed;
  if (Movement::AbsoluteMovementController* move = MovementOf(s)) {
    move->RotationSpeed = kSoldierRotationSpeed;
    move->FollowingSoldier = true;
  }
  if (Engine::SceneObject* sign = s.CommanderSign.Get()) sign->SetActive(false);
  s.UpdateRank(false);
}

// Runs after SetUpSoldier and undoes its common settings for index 0: the rotation speed, the
// following and the hidden sign.
void ControlGroup::SetUpCommander() {
  EntitySoldier* commander = Commander();
  if (commander == nullptr) return;
  // The level's weapons skip index 0, so the commander's weapon is set from his skin here.
  if (currentCommanderSkin && currentCommanderSkin->Weapon)
    commander->SetWeapon(currentCommanderSkin->Weapon);
  commander->Commander = true;
  if (Movement::AbsoluteMovementController* move = MovementOf(*commander)) {
    move->RotationSpeed = kCommanderRotationSpeed;
    move->Joystick = Joystick;
    move->FollowingSoldier = false;
  }
  // He is steered by the joystick, so his own following is switched off, while the squad's
  // controller follows him. That target is set on each update because the commander may be a new
  // object.
  if (Movement::FollowController* follow = commander->FollowController.Get()) follow->SetEnabled(false);
  if (Engine::SceneObject* sign = commander->CommanderSign.Get()) sign->SetActive(true);
  if (Movement::FollowController* squad = followController.Get()) squad->SetFollowObject(&commander->Owner());
}

// The caller must have checked that the index has a run slot and that the current skin has a
// template; both are used here unchecked.
EntitySoldier* ControlGroup::CreateSkinSoldier(int index) {
  Engine::SceneObject* slot = targetsRun[static_cast<size_t>(index)].Get();
  Engine::SceneObject* o = Engine::Instantiate(*currentCommanderSkin->TemplateGO, SoldiersParent.Get());
  auto* s = o->GetComponent<EntitySoldier>();
  if (s == nullptr) {
    logger.LogError("the skin " + currentCommanderSkin->SkinName + " has no soldier in its template");
    Engine::Destroy(o);
    return nullptr;
  }
  s->Init();
  if (slot)
    o->GetTransform().SetPositionAndRotation(slot->GetTransform().Position(),
                                             slot->GetTransform().Rotation());
  s->Death = false;
  // ReturnSolider reads this to destroy the object instead of handing it to the pool it never came
  // from.
  s->SpecialSkin = true;
  return s;
}

// Null means a bad index, no pool or a failed creation, and callers must expect it. Only index 0
// can get a skin's own template; a skin with Id 0 takes the pooled soldier.
EntitySoldier* ControlGroup::CreateSoldier(int index) {
  if (index < 0 || static_cast<size_t>(index) >= targetsRun.size()) return nullptr;
  EntitySoldier* s = nullptr;
  if (index == 0 && currentCommanderSkin && currentCommanderSkin->Id != 0 &&
      currentCommanderSkin->TemplateGO) {
    s = CreateSkinSoldier(index);
  } else if (pool != nullptr) {
    // Pooled soldiers all appear at the first run slot, whatever their index, and go to their own
    // slot through the follow target set below.
    const Engine::SceneObject* first = targetsRun[0].Get();
    const Engine::Vector3 at = first ? first->GetTransform().Position() : GetTransform().Position();
    s = pool->CreateSoldier(Pool::EntityType::CORVAN, SoldiersParent.Get(), at, kPlaceholderValue,
                            kPlaceholderValue);
    if (s) s->SpecialSkin = false;
  }
  if (s == nullptr) return nullptr;
  s->Commander = index == 0;
  if (Movement::FollowController* follow = s->FollowController.Get()) {
    // A pooled soldier may have served before, even as commander with his following switched off,
    // so the old target is dropped and the controller enabled again.
    follow->ForgetFollowObject();
    follow->SetFollowObject(targetsRun[static_cast<size_t>(index)].Get());
    follow->SetEnabled(true);
  }
  if (Movement::AbsoluteMovementController* move = MovementOf(*s))
    if (const Movement::AbsoluteMovementController* squad = movementController.Get())
      move->MaxSpeed = squad->MaxSpeed;
  // Counterpart of ReturnSolider, which switches the agent off.
  if (auto* agent = s->Owner().GetComponent<Engine::NavMeshAgent>()) agent->SetEnabled(true);
  return s;
}

// The soldier must not be used after this call: he is destroyed or belongs to the pool. The caller
// also has to overwrite his entry in Soldiers.
void ControlGroup::ReturnSolider(EntitySoldier& soldier) {
  if (auto* agent = soldier.Owner().GetComponent<Engine::NavMeshAgent>()) agent->SetEnabled(false);
  soldier.LeaveShelter();  // a live commander replaced for a new skin gives his spot back
  if (soldier.SpecialSkin)
    Engine::Destroy(&soldier.Owner());
  else if (pool != nullptr)
    pool->Return(Pool::EntityType::CORVAN, soldier.Owner());
}

void ControlGroup::SetMaxSpeed(float speed) {
  const float max = speed * moveSpeedFactor;
  if (Movement::AbsoluteMovementController* move = movementController.Get()) move->MaxSpeed = max;
  for (const auto& ref : Soldiers)
    if (EntitySoldier* s = ref.Get())
      if (Movement::AbsoluteMovementController* move = MovementOf(*s)) move->MaxSpeed = max;
}

}  // namespace Corvans::Controllers
