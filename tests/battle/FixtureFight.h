#pragma once
// Stands in for the squad and the enemy bases where they hand soldiers their targets, so that
// placed soldiers fight as they would in a level: every 30 frames, and whenever a soldier of
// either side dies, each living soldier of one side is given the living soldiers of the other
// side within GameSettings.SearchEnemyRange (SetAttack), or loses its targets (ClearAttack).
// As the squad does, the commander loses his immunity once he is the last player soldier
// alive. Player soldiers are numbered 1000 + their order under the squad object, each with a
// record in the level state whose kills give his rank. Nothing else of the squad or the bases is here.
#include <vector>

#include "battle/soldiers/EntitySoldier.h"
#include "core/registry/ToolBox.h"
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsCombat.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"

namespace BattleTests {

class FixtureFight : public Plovex::Controllers::SignalReceiver,
                     public Plovex::Common::IReceive<Corvans::SignalDeathEnemy>,
                     public Plovex::Common::IReceive<Corvans::SignalDeathCorvan> {
 public:
  using Soldier = Corvans::Entities::EntitySoldier;
  Engine::Ref<Engine::SceneObject> Squad;    // parent of the player soldiers; the first commands
  Engine::Ref<Engine::SceneObject> Enemies;  // parent of the enemies

  static void Describe(Engine::TypeBuilder<FixtureFight>& t) {
    t.Base<Plovex::Controllers::SignalReceiver>()
        .Field("Squad", &FixtureFight::Squad)
        .Field("Enemies", &FixtureFight::Enemies);
  }

  // Numbers the squad as the squad would, and gives everyone targets.
  void Start() override {
    started = true;
    Collect();
    auto* data = Plovex::Common::ToolBox::Get<Corvans::Controllers::DataHelper>();
    for (size_t i = 0; i < players.size(); ++i) {
      Soldier* s = players[i].Get();
      const int id = 1000 + static_cast<int>(i);
      if (data && !data->FindCorvanStateBy(id)) data->LevelState().CorvanStates.emplace_back(id);
      s->CorvanState = data ? *data->FindCorvanStateBy(id)
                            : Corvans::Data::DataCorvanState(id);  // a kept record keeps his rank
      s->Commander = i == 0;
      if (Engine::SceneObject* sign = s->CommanderSign.Get()) sign->SetActive(i == 0);
      s->UpdateRank(false);
    }
    for (const auto& e : enemies)
      if (Soldier* s = e.Get()) s->RemoveImmunity();  // as a base's placed enemies start
    Hand();
  }

  void Update() override {
    if (Engine::Time::FrameCount() % 30 == 0) Hand();
  }
  void HandleSignal(const Corvans::SignalDeathEnemy&) override { Hand(); }
  void HandleSignal(const Corvans::SignalDeathCorvan&) override {
    if (Alive(players) == 1)
      Plovex::Common::ToolBox::Signals().Send(Corvans::SignalRemoveCommanderImmunity{});
    Hand();
  }

  int Alive(const std::vector<Engine::Ref<Soldier>>& side) const {
    int n = 0;
    for (const auto& r : side)
      if (Soldier* s = r.Get(); s && !s->Death) ++n;
    return n;
  }
  int AlivePlayers() const { return Alive(players); }
  int AliveEnemies() const { return Alive(enemies); }
  bool Started() const { return started; }
  bool Over() const { return started && (AlivePlayers() == 0 || AliveEnemies() == 0); }

 private:
  void Collect() {
    auto add = [](Engine::SceneObject* parent, std::vector<Engine::Ref<Soldier>>& out) {
      if (parent == nullptr) return;
      for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (auto* s = parent->Child(i)->GetComponent<Soldier>()) out.emplace_back(s);
    };
    add(Squad.Get(), players);
    add(Enemies.Get(), enemies);
    targets.reserve(players.size() + enemies.size());
  }

  void Hand() {
    const auto* settings = Plovex::Common::ToolBox::Get<Corvans::Configs::GameSettings>();
    const float range = settings ? settings->SearchEnemyRange : 14.0f;
    HandTo(players, enemies, range);
    HandTo(enemies, players, range);
  }

  void HandTo(const std::vector<Engine::Ref<Soldier>>& side, const std::vector<Engine::Ref<Soldier>>& others,
              float range) {
    for (const auto& r : side) {
      Soldier* s = r.Get();
      if (s == nullptr || s->Death) continue;
      targets.clear();
      const Engine::Vector3 at = s->GetTransform().Position();
      for (const auto& o : others)
        if (Soldier* t = o.Get();
            t && !t->Death && Engine::Vector3::Distance(at, t->GetTransform().Position()) <= range)
          targets.emplace_back(&t->Owner());
      if (targets.empty())
        s->ClearAttack();
      else
        s->SetAttack(targets);
    }
  }

  std::vector<Engine::Ref<Soldier>> players;
  std::vector<Engine::Ref<Soldier>> enemies;
  std::vector<Engine::Ref<Engine::SceneObject>> targets;
  bool started = false;
};

}  // namespace BattleTests
