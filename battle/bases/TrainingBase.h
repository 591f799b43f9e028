#pragma once
// A shooting range of the tutorial level: pop-up targets (EntityAim, tagged "Enemy", under the
// level's "Enemies" so the squad finds them) appear wave after wave while the squad stands in
// the range's trigger. Range 0 teaches moving and shooting; range 1 teaches the grenade on its
// last wave and ends the tutorial level. Its barrier (the child "BaseStopper") opens when its
// last wave is down, and the next range's road lights up.
//
// Leaving a range during a wave knocks that wave's targets down (a hit of kCleanUpHit from the
// range's clean-up source: active ones pay their reward) without advancing the wave; entering
// again shows the same wave anew. Target pop-ups and the end of the level are timers of this
// component. Main thread only.
#include <vector>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Corvans::Components {
class RoadColoring;
}

namespace Corvans::Entities {
class EntityAim;
class EntityShelter;
}  // namespace Corvans::Entities

namespace Corvans::Configs {
class GameSettings;
}

namespace Corvans::Controllers {

class ControlGroup;
class DataHelper;

struct TrainingWave {
  float ShowDealy = 0.5f;  // seconds between two targets popping up
  std::vector<Engine::Ref<Entities::EntityAim>> Aims;

  static void Describe(Engine::TypeBuilder<TrainingWave>& t);
  bool Complete() const { return AliveCount() == 0; }
  int AliveCount() const;
};

class TrainingBase : public Plovex::Controllers::SignalReceiver,
                     public Plovex::Common::IReceive<SignalDeathEnemy>,
                     public Plovex::Common::IReceive<SignalTrainingBaseCompleted> {
 public:
  static constexpr float kCleanUpHit = 1000;
  static constexpr int kCleanUpSource = 1500;

  int BaseIndex = 0;
  float AimHealth = 10;
  std::vector<TrainingWave> TrainingWaves;
  // The range's road: authored, else the RoadColoring on the range's own object.
  Engine::Ref<Components::RoadColoring> Road;

  static void Describe(Engine::TypeBuilder<TrainingBase>& t);

  void ShowWave();
  void BaseComplete();
  void StartGrenadeTutorial();

  bool Complete() const { return complete; }
  bool SquadInside() const { return corvansOnBase; }
  int CurrentWave() const { return currentWave; }

  void HandleSignal(const SignalDeathEnemy& signal) override;
  void HandleSignal(const SignalTrainingBaseCompleted& signal) override;

  void Start() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  void ColourRoad(bool on);
  ControlGroup* Squad() const { return controlGroup.Get(); }

  Engine::Ref<Engine::SceneObject> baseStopper;
  DataHelper* dataHelper = nullptr;
  Engine::Ref<ControlGroup> controlGroup;
  Configs::GameSettings* settings = nullptr;
  int currentWave = 0;
  bool corvansOnBase = false;
  bool complete = false;
  bool wasFirstInput = false;
  bool lastWave = false;
  unsigned showGeneration = 0;  // pop-ups of a wave shown before the last leave do nothing
};

}  // namespace Corvans::Controllers
