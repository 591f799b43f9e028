#pragma once
// Stands in for an enemy base where it meets the squad, until the bases are built: a trigger
// area (its own collider) with placed enemies (the soldiers under its child "Enemies"), as a
// base without waves. It does to the squad what a base does:
//  - at its first frame it hands the shelters under Shelters' children to the squad
//    (AddShelters) and wakes its enemies (its base index, no immunity);
//  - the squad object (tag "Corvans") entering it: the squad's EnterEnemyBase(), then
//    SignalEnterEnemyBase with its completed flag; leaving it: LeaveEnemyBase(), then
//    SignalLeaveEnemyBase, and its enemies stop attacking;
//  - every 30 frames and after each death, while not completed: with the squad inside, each
//    living enemy within GameSettings.SearchEnemyRange of the squad object is given the
//    squad's living soldiers (the commander left out while another lives), the others none;
//  - when its last enemy dies with the squad inside it completes: its shelters hidden, then
//    SignalSetImmunityCorvan, SignalRetreat (false), SignalEnemyBaseCompleted.
// Nothing else of a base (waves, boss, barrier, rewards, saving) is here.
#include <vector>

#include "battle/entities/EntityShelter.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/squad/ControlGroup.h"
#include "core/registry/ToolBox.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/RefCodec.h"
#include "engine/time/Time.h"
#include "state/configs/GameSettings.h"

namespace BattleTests {

class FixtureBaseArea : public Plovex::Controllers::SignalReceiver,
                        public Plovex::Common::IReceive<Corvans::SignalDeathEnemy>,
                        public Plovex::Common::IReceive<Corvans::SignalDeathCorvan> {
 public:
  using Soldier = Corvans::Entities::EntitySoldier;
  int BaseIndex = 0;
  bool Completed = false;
  Engine::Ref<Engine::SceneObject> Shelters;  // its children hold the base's shelters

  static void Describe(Engine::TypeBuilder<FixtureBaseArea>& t) {
    t.Base<Plovex::Controllers::SignalReceiver>()
        .Field("BaseIndex", &FixtureBaseArea::BaseIndex)
        .Field("Completed", &FixtureBaseArea::Completed)
        .Field("Shelters", &FixtureBaseArea::Shelters);
  }

  Corvans::Controllers::ControlGroup* Squad() const {
    return Plovex::Common::ToolBox::Get<Corvans::Controllers::ControlGroup>();
  }
  bool Inside() const { return inside; }
  int AliveEnemies() const {
    int n = 0;
    for (const auto& r : enemies)
      if (const Soldier* s = r.Get(); s && !s->Death) ++n;
    return n;
  }
  const std::vector<Engine::Ref<Corvans::Entities::EntityShelter>>& BaseShelters() const { return shelters; }

  void Start() override {
    if (Engine::SceneObject* parent = Owner().Find("Enemies"))
      for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (Soldier* s = parent->Child(i)->GetComponent<Soldier>()) {
          s->BaseIndex = BaseIndex;
          s->RemoveImmunity();
          enemies.emplace_back(s);
        }
    if (Engine::SceneObject* parent = Shelters.Get()) {
      std::vector<Corvans::Entities::EntityShelter*> found;
      for (size_t i = 0; i < parent->ChildCount(); ++i)
        parent->Child(i)->GetComponentsInChildren(found);
      for (auto* s : found)
        shelters.emplace_back(s);
    }
    if (auto* squad = Squad()) squad->AddShelters(shelters);
    targets.reserve(16);
  }

  void OnTriggerEnter(Engine::Collider& other) override {
    if (inside || !other.Owner().CompareTag("Corvans")) return;
    inside = true;
    if (auto* squad = Squad()) squad->EnterEnemyBase();
    Plovex::Common::ToolBox::Signals().Send(Corvans::SignalEnterEnemyBase{Completed});
    UpdateAttackTargets();
  }
  void OnTriggerExit(Engine::Collider& other) override {
    if (!inside || !other.Owner().CompareTag("Corvans")) return;
    inside = false;
    if (auto* squad = Squad()) squad->LeaveEnemyBase();
    Plovex::Common::ToolBox::Signals().Send(Corvans::SignalLeaveEnemyBase{Completed});
    UpdateAttackTargets();
  }

  void Update() override {
    if (Engine::Time::FrameCount() % 30 == 0) UpdateAttackTargets();
  }
  void HandleSignal(const Corvans::SignalDeathEnemy& signal) override {
    if (signal.BaseIndex != BaseIndex) return;
    UpdateAttackTargets();
    if (inside && !Completed && AliveEnemies() == 0) Complete();
  }
  void HandleSignal(const Corvans::SignalDeathCorvan&) override { UpdateAttackTargets(); }

 private:
  void UpdateAttackTargets() {
    if (Completed) return;
    auto* squad = Squad();
    targets.clear();
    if (inside && squad != nullptr) {
      int alive = 0;
      for (size_t i = 0; i < squad->Soldiers.size(); ++i)
        if (const Soldier* s = squad->Soldiers[i].Get(); s && !s->Death) ++alive;
      for (const auto& r : squad->Soldiers)
        if (Soldier* s = r.Get(); s && !s->Death && !(alive > 1 && s->Commander))
          targets.emplace_back(&s->Owner());
    }
    const auto* settings = Plovex::Common::ToolBox::Get<Corvans::Configs::GameSettings>();
    const Engine::Vector3 at = squad ? squad->GetTransform().Position() : Engine::Vector3();
    for (const auto& r : enemies) {
      Soldier* s = r.Get();
      if (s == nullptr || s->Death) continue;
      const bool near =
          Engine::Vector3::Distance(at, s->GetTransform().Position()) <= settings->SearchEnemyRange;
      if (!targets.empty() && near)
        s->SetAttack(targets);
      else
        s->ClearAttack();
    }
  }

  void Complete() {
    Completed = true;
    for (const auto& r : shelters)
      if (auto* s = r.Get()) s->Hide();
    auto& bus = Plovex::Common::ToolBox::Signals();
    bus.Send(Corvans::SignalSetImmunityCorvan{});
    bus.Send(Corvans::SignalRetreat{false});
    bus.Send(Corvans::SignalEnemyBaseCompleted{BaseIndex, 0, true});
  }

  std::vector<Engine::Ref<Soldier>> enemies;
  std::vector<Engine::Ref<Corvans::Entities::EntityShelter>> shelters;
  std::vector<Engine::Ref<Engine::SceneObject>> targets;
  bool inside = false;
};

}  // namespace BattleTests
