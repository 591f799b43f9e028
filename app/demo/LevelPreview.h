#pragma once
// A designer's preview of the level interface before the battle is in place: it stands in for
// the level controller (bases with and without bosses, the level's configuration and session)
// and for the squad (its size from the upgrades, soldiers that fall and recover), and plays the
// interface through a level by its buttons: intro, improvements and upgrades, radio messages,
// waves, a grenade from the ability bar, a retreat, a captured base with its reward, fallen
// soldiers and their recovery, a death and revive, the pause dialog, a bonus offer and the
// level's end. It never writes the save: the player's progress is only borrowed.
// `corvans --scene LevelPreview`; Space runs the next step at once.
#include <initializer_list>
#include <vector>

#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsLevel.h"
#include "engine/data/Asset.h"
#include "engine/routines/Task.h"
#include "engine/scene/Ref.h"
#include "state/controllers/ILevelController.h"
#include "state/controllers/ISquad.h"

namespace Engine {
class SceneObject;
class Template;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::App::Demo {

struct PreviewBase {
  bool Simple = false;
  bool Boss = false;
  static void Describe(Engine::TypeBuilder<PreviewBase>& t);
};

class LevelPreview : public Plovex::Controllers::SignalReceiver,
                     public Controllers::ILevelController,
                     public Controllers::ISquad,
                     public Plovex::Common::IReceive<SignalUILoadingScreenClosed> {
 public:
  std::vector<PreviewBase> Bases;
  int StepFrames = 180;  // frames between the steps of the preview
  Engine::Ref<Engine::SceneObject> Interface;
  Engine::AssetRef<Engine::Template> Offer;  // the bonus-offer dialog

  static void Describe(Engine::TypeBuilder<LevelPreview>& t);
  void Awake() override;
  void Update() override;
  void HandleSignal(const SignalUILoadingScreenClosed& signal) override;

  int EnemyBaseCount() const override { return static_cast<int>(Bases.size()); }
  bool IsSimpleBase(int index) const override { return Bases[static_cast<size_t>(index)].Simple; }
  bool HasBoss(int index) const override { return Bases[static_cast<size_t>(index)].Boss; }
  bool IsBaseCompleted(int index) const override;
  void ShowRoad() override {}
  void SaveGameState() override;
  void ClearPools() override {}

  void UpdateSoldiers(bool) override { deadSoldiers = 0; }
  int SoldiersCount() const override;
  int DeathSoldiersCount() const override { return deadSoldiers; }

 private:
  // Runs one step; the frames until the next.
  int RunStep(int step);
  // Taps the first of the paths whose object is shown.
  bool TapShown(std::initializer_list<const char*> paths);
  bool Tap(const char* path);
  bool Tap(Engine::SceneObject* root, const char* path);
  Engine::SceneObject* OfferRoot();
  Engine::Task<> ShowOffer();
  Engine::SceneObject* Find(const char* path) const;

  int step = 0;
  long long nextStepFrame = 0;
  int deadSoldiers = 0;
  Engine::Ref<Engine::SceneObject> offer;
};

}  // namespace Corvans::App::Demo
