#pragma once
// The target base's stats while the helicopter is over it: buildings destroyed and soldiers
// dead, each of its total. Shown through its animator's "show" flag.
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsEnemyBases.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Animator;
class SceneObject;
template <class T>
class TypeBuilder;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Corvans::UI {

class UIEnemyStatsPanel : public Plovex::Controllers::SignalReceiver,
                          public Plovex::Common::IReceive<SignalShowEnemyBaseStats>,
                          public Plovex::Common::IReceive<SignalHideEnemyBaseStats> {
 public:
  Engine::Ref<Engine::UI::Text> TextBuildingsStats;
  Engine::Ref<Engine::UI::Text> TextSoldiersStats;
  // Shown with the flag too, for a panel without animations of its own.
  Engine::Ref<Engine::SceneObject> Panel;

  static void Describe(Engine::TypeBuilder<UIEnemyStatsPanel>& t);
  void Awake() override;
  bool Shown() const { return shown; }

  void HandleSignal(const SignalShowEnemyBaseStats& signal) override;
  void HandleSignal(const SignalHideEnemyBaseStats& signal) override;

 private:
  void SetShow(bool show);

  Engine::Ref<Engine::Animator> animator;
  bool shown = false;
};

}  // namespace Corvans::UI
