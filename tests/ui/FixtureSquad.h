#pragma once
// The squad's part that the interface meets, for tests: it registers itself under ISquad,
// rebuilds its soldiers from the game state as the squad does (size, attack and health with
// their passive abilities; dead soldiers replaced), answers a recovery by reviving, and counts
// the ability signals it receives.
#include <vector>

#include "core/registry/ToolBox.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsImprovements.h"
#include "engine/data/TypeBuilder.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/ISquad.h"

namespace UITests {

class FixtureSquad : public Plovex::Controllers::SignalReceiver,
                     public Corvans::Controllers::ISquad,
                     public Plovex::Common::IReceive<Corvans::SignalUpgradeCharacter>,
                     public Plovex::Common::IReceive<Corvans::UI::SignalOnClickButtonRecovery>,
                     public Plovex::Common::IReceive<Corvans::SignalAbilityGrenade>,
                     public Plovex::Common::IReceive<Corvans::SignalAbilityAirStrike>,
                     public Plovex::Common::IReceive<Corvans::SignalAbilityAidKit> {
 public:
  struct Soldier {
    float Attack = 0;
    float Health = 0;
    bool Death = false;
  };
  std::vector<Soldier> Soldiers;
  int updates = 0, recoveries = 0, grenades = 0, airStrikes = 0, aidKits = 0;

  static void Describe(Engine::TypeBuilder<FixtureSquad>& t) {
    t.Base<Plovex::Controllers::SignalReceiver>();
  }
  void Awake() override {
    Plovex::Common::ToolBox::AddAs<Corvans::Controllers::ISquad>(this);
    UpdateSoldiers(false);
    updates = 0;
  }

  void UpdateSoldiers(bool) override {
    ++updates;
    auto& data = *Plovex::Common::ToolBox::Get<Corvans::Controllers::DataHelper>();
    while (static_cast<int>(Soldiers.size()) < data.Number())
      Soldiers.push_back({});
    for (Soldier& s : Soldiers) {
      s.Death = false;
      s.Attack = data.GetAbilityImpact(Corvans::Configs::AbilityType::ATACK) * data.Attack();
      s.Health = data.GetAbilityImpact(Corvans::Configs::AbilityType::HEALTH) * data.Health();
    }
  }
  int SoldiersCount() const override { return static_cast<int>(Soldiers.size()); }
  int DeathSoldiersCount() const override {
    int n = 0;
    for (const Soldier& s : Soldiers)
      n += s.Death ? 1 : 0;
    return n;
  }
  // Soldiers 1..n fall (the commander stands).
  void Kill(int n) {
    for (int i = 1; i <= n && i < static_cast<int>(Soldiers.size()); ++i)
      Soldiers[static_cast<size_t>(i)].Death = true;
  }

  void HandleSignal(const Corvans::SignalUpgradeCharacter&) override { UpdateSoldiers(false); }
  void HandleSignal(const Corvans::UI::SignalOnClickButtonRecovery&) override {
    ++recoveries;
    UpdateSoldiers(false);
  }
  void HandleSignal(const Corvans::SignalAbilityGrenade&) override { ++grenades; }
  void HandleSignal(const Corvans::SignalAbilityAirStrike&) override { ++airStrikes; }
  void HandleSignal(const Corvans::SignalAbilityAidKit&) override { ++aidKits; }
};

}  // namespace UITests
