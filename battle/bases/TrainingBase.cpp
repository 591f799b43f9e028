/*
 * Leads the squad through one range of the tutorial. Entering the trigger shows the current wave
 * through staggered timers, each death signal for this range checks whether that wave is down, and
 * the last wave leads to BaseComplete. The wave index, the squad's presence and the completion
 * flag decide what a signal may do, while showGeneration disarms timers left from an earlier
 * showing. Ranges are chained by BaseIndex: the completion signal of one lights the road of the
 * next.
 */
#include "battle/bases/TrainingBase.h"

#include "battle/camera/RoadColoring.h"
#include "battle/entities/EntityShelter.h"
#include "battle/soldiers/EntitySoldier.h"
#include "battle/squad/ControlGroup.h"
#include "battle/weapons/EntityAim.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsImprovements.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/scene/RefCodec.h"
#include "services/analytics/Analytics.h"
#include "state/configs/ConfigBalance.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/ConfigMessages.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::Controllers {

using Engine::SceneObject;
using Entities::EntityAim;
using Plovex::Common::ToolBox;
using Plovex::Common::Tools;

void TrainingWave::Describe(Engine::TypeBuilder<TrainingWave>& t) {
  t.Field("ShowDealy", &TrainingWave::ShowDealy).Field("Aims", &TrainingWave::Aims);
}

int TrainingWave::AliveCount() const {
  int n = 0;
  // An aim whose reference reads null is not counted, so a destroyed one does not hold up its
  // wave.
  for (const auto& r : Aims)
    if (const EntityAim* a = r.Get(); a && !a->Death) ++n;
  return n;
}

void TrainingBase::Describe(Engine::TypeBuilder<TrainingBase>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("BaseIndex", &TrainingBase::BaseIndex)
      .Field("AimHealth", &TrainingBase::AimHealth)
      .Field("TrainingWaves", &TrainingBase::TrainingWaves)
      .Field("Road", &TrainingBase::Road);
}

void TrainingBase::Start() {
  baseStopper = Owner().Find("BaseStopper");
  dataHelper = ToolBox::Get<DataHelper>();
  settings = ToolBox::Get<Configs::GameSettings>();
  controlGroup = ToolBox::Has<ControlGroup>() ? ToolBox::Get<ControlGroup>() : nullptr;
  if (!Road) Road = Owner().GetComponent<Components::RoadColoring>();
  // The first range has no predecessor whose completion signal could light its road, so it does
  // this itself.
  if (BaseIndex == 0) ColourRoad(true);
  if (SceneObject* parent = Owner().Find("Shelters")) {
    std::vector<Entities::EntityShelter*> found;
    for (size_t i = 0; i < parent->ChildCount(); ++i) parent->Child(i)->GetComponentsInChildren(found);
    std::vector<Engine::Ref<Entities::EntityShelter>> shelters(found.begin(), found.end());
    if (ControlGroup* squad = Squad()) squad->AddShelters(shelters);
  }
}

void TrainingBase::ColourRoad(bool on) {
  if (Components::RoadColoring* road = Road.Get()) road->SetGoForward(on);
}

// ---- the squad in the range ------------------------------------------------------------------

void TrainingBase::OnTriggerEnter(Engine::Collider& other) {
  // The flag lets one tagged collider start the visit; further ones entering after it would
  // otherwise show the wave again.
  if (corvansOnBase || !other.Owner().CompareTag("Corvans")) return;
  ColourRoad(false);
  corvansOnBase = true;
  if (ControlGroup* squad = Squad()) squad->EnterEnemyBase();
  // A completed range still reports the entry, with its flag, but shows no wave.
  ToolBox::Signals().Send(SignalEnterEnemyBase{complete});
  if (complete) return;
  ShowWave();
  // Entering again replays the wave, while the message and the analytics event below go out once.
  if (wasFirstInput) return;
  wasFirstInput = true;
  if (BaseIndex == 0) {
    if (const auto* messages = ToolBox::Get<Configs::ConfigMessages>()) messages->SendMessage(messages->TutorialShootingLine);
    if (dataHelper) Analytics::OnTutorialStopLine1(dataHelper->NewContext());
  } else if (BaseIndex == 1 && dataHelper) {
    Analytics::OnTutorialStopLine2(dataHelper->NewContext());
  }
}

void TrainingBase::OnTriggerExit(Engine::Collider& other) {
  if (!corvansOnBase || !other.Owner().CompareTag("Corvans")) return;
  // Cleared before the clean-up hits below: a death signal they cause then stops at the
  // corvansOnBase test in HandleSignal and does not advance the wave.
  corvansOnBase = false;
  ++showGeneration;
  if (ControlGroup* squad = Squad()) {
    squad->LeaveEnemyBase();
    for (const auto& r : squad->Soldiers)
      if (Entities::EntitySoldier* s = r.Get()) s->ClearAttack();
  }
  if (complete || currentWave >= static_cast<int>(TrainingWaves.size())) return;
  for (const auto& r : TrainingWaves[static_cast<size_t>(currentWave)].Aims)
    if (EntityAim* a = r.Get()) a->BulletAttack(kCleanUpHit, kCleanUpSource);
}

void TrainingBase::ShowWave() {
  if (currentWave >= static_cast<int>(TrainingWaves.size())) return;
  const TrainingWave& wave = TrainingWaves[static_cast<size_t>(currentWave)];
  lastWave = currentWave + 1 == static_cast<int>(TrainingWaves.size());
  // Each timer keeps the number it was started with. The first showing is 1, leaving raises the
  // counter to 2 and coming back to 3, so a late timer that holds 1 no longer matches and cannot
  // flip an aim of the new showing.
  const unsigned generation = ++showGeneration;
  for (size_t i = 0; i < wave.Aims.size(); ++i) {
    EntityAim* aim = wave.Aims[i].Get();
    if (aim == nullptr) continue;
    // The whole wave is initialised up front and only the pop-ups are staggered: a delay of 0.5
    // brings up aims 0, 1 and 2 at 0, 0.5 and 1 second.
    aim->Init(BaseIndex, AimHealth);
    Engine::Ref<EntityAim> ref = aim;
    Tools::StartTimer(*this, wave.ShowDealy * static_cast<float>(i), [this, ref, generation] {
      // By the time this runs the aim may be destroyed, the squad may have left or the aim may be
      // up already; each of these cases is passed over.
      if (EntityAim* a = ref.Get(); a && generation == showGeneration && a->State == Entities::AimState::DIACTIVATED)
        a->ChangeState();
    });
  }
  // Sent once per showing, one delay after it begins, however many aims the wave has.
  Tools::StartTimer(*this, wave.ShowDealy, [] { ToolBox::Signals().Send(SignalGeneratedEnemies{}); });
}

// ---- deaths and completion -------------------------------------------------------------------

void TrainingBase::HandleSignal(const SignalDeathEnemy& signal) {
  // The range test on currentWave protects the indexing below.
  if (signal.BaseIndex != BaseIndex || complete || currentWave >= static_cast<int>(TrainingWaves.size())) return;
  const TrainingWave& wave = TrainingWaves[static_cast<size_t>(currentWave)];
  // Runs on the death that leaves a single aim standing: with three aims in the last wave, that is
  // the second death.
  if (BaseIndex == 1 && lastWave && wave.AliveCount() == 1) StartGrenadeTutorial();
  if (!wave.Complete() || !corvansOnBase) return;
  if (!lastWave) {
    // Advanced before the call, because ShowWave takes both the wave and lastWave from this index.
    ++currentWave;
    ShowWave();
  } else {
    BaseComplete();
  }
}

void TrainingBase::StartGrenadeTutorial() {
  // The squad is held back so that the last aim is left for the grenade. Nothing in this class
  // lifts the stop again.
  if (ControlGroup* squad = Squad()) squad->SetStopAttack(true);
  if (dataHelper) {
    auto& level = dataHelper->LevelState();
    // Added if absent, so the ability is not listed twice, and before the signals, so their
    // receivers find it in the level state.
    if (!level.HasAbility(Configs::AbilityType::GRENADE)) level.AbilityIndexes.emplace_back(Configs::AbilityType::GRENADE);
  }
  ToolBox::Signals().Send(UI::SignalUIUpdateAbilities{});
  ToolBox::Signals().Send(SignalUIGrenadeTutorial{});
}

void TrainingBase::BaseComplete() {
  if (SceneObject* stopper = baseStopper.Get()) stopper->SetActive(false);
  // Set before the signal, so a receiver that asks Complete() gets the new answer; later deaths
  // are ignored from here on.
  complete = true;
  ToolBox::Signals().Send(SignalTrainingBaseCompleted{BaseIndex});
  const auto* messages = ToolBox::Get<Configs::ConfigMessages>();
  if (BaseIndex == 0) {
    if (messages) messages->SendMessage(messages->TutorialGoNextPosition);
    return;
  }
  if (messages) messages->SendMessage(messages->TutorialNiceWork);
  // Gives the message time before the level ends: a CommonShowTime of 2 waits 3 seconds, and
  // without the messages config the wait is 0.
  const float wait = (messages ? messages->CommonShowTime : 0) * 1.5f;
  Tools::StartTimer(*this, wait, [] {
    const auto* config = ToolBox::Get<Configs::ConfigMain>();
    ToolBox::Signals().Send(SignalLevelComplete{config ? config->Balance().TutorialLevelReward : 0});
  });
}

void TrainingBase::HandleSignal(const SignalTrainingBaseCompleted& signal) {
  // The range with index 1 answers the completion of index 0; a range's own signal does not match.
  if (signal.BaseIndex == BaseIndex - 1) ColourRoad(true);
}

}  // namespace Corvans::Controllers
