#pragma once
// The level's interface: it switches between the level's screens (game screen, upgrades,
// improvements, skin progress, base reward, death, level complete, bosses progress,
// missions) in answer to the signals of the level, and runs the sequence after a captured
// base: base reward, then skin progress or improvements, which lead on to the upgrades and
// back to the game screen. It has no state of its own beyond whether the squad stands in an
// upgrades zone: the visible screen is whatever the last signal chose.
#include "core/signals/IReceive.h"
#include "core/signals/SignalReceiver.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsEnemyBases.h"
#include "core/signals/SignalsImprovements.h"
#include "core/signals/SignalsLevel.h"
#include "core/signals/SignalsMenu.h"
#include "core/signals/SignalsModes.h"
#include "engine/math/Color.h"
#include "engine/routines/Task.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Corvans::UI {

class UIController : public Plovex::Controllers::SignalReceiver,
                     public Plovex::Common::IReceive<SignalUILoadingScreenClosed>,
                     public Plovex::Common::IReceive<SignalUIShowDialogUpgrades>,
                     public Plovex::Common::IReceive<SignalEnterUpgradesZone>,
                     public Plovex::Common::IReceive<SignalLeaveUpgradesZone>,
                     public Plovex::Common::IReceive<SignalUIHideDialogUpgrades>,
                     public Plovex::Common::IReceive<SignalEnemyBaseCompleted>,
                     public Plovex::Common::IReceive<SignalUIHideDialogSkinProgress>,
                     public Plovex::Common::IReceive<SignalGameOver>,
                     public Plovex::Common::IReceive<SignalLevelComplete>,
                     public Plovex::Common::IReceive<SignalUIShowDialogImprovements>,
                     public Plovex::Common::IReceive<SignalUIHideDialogImprovements>,
                     public Plovex::Common::IReceive<SignalRetreat>,
                     public Plovex::Common::IReceive<SignalUIRevive>,
                     public Plovex::Common::IReceive<SignalBeginExplosions>,
                     public Plovex::Common::IReceive<SignalUIGrenadeTutorial>,
                     public Plovex::Common::IReceive<SignalAbilityGrenade>,
                     public Plovex::Common::IReceive<SignalUIOnClickMissions> {
 public:
  static constexpr float kVictoryDelay = 0.2f;             // seconds of real time after a base
  static constexpr float kGrenadeBackgroundFadeIn = 0.8f;  // seconds
  static constexpr float kGrenadeBackgroundFadeOut = 0.5f;

  Engine::Ref<Engine::SceneObject> ButtonUpgrades;
  Engine::Ref<Engine::SceneObject> LevelProgressPanel;
  Engine::Ref<Engine::SceneObject> Vignette;
  Engine::Ref<Engine::SceneObject> GameScreen;
  Engine::Ref<Engine::SceneObject> UpgradesScreen;
  Engine::Ref<Engine::SceneObject> DeathScreen;
  Engine::Ref<Engine::SceneObject> BaseRewardScreen;
  Engine::Ref<Engine::SceneObject> ImprovementsScreen;
  Engine::Ref<Engine::SceneObject> LevelCompleteScreen;
  Engine::Ref<Engine::SceneObject> Tutorial;
  Engine::Ref<Engine::SceneObject> SkinProgressDialog;
  Engine::Ref<Engine::SceneObject> TutorialGrenadeBackground;  // carries an image
  // Objects holding an awaited dialog (IAsyncDialog); without one the step is skipped.
  Engine::Ref<Engine::SceneObject> DialogBossesProgress;
  Engine::Ref<Engine::SceneObject> DialogMissions;

  static void Describe(Engine::TypeBuilder<UIController>& t);
  void Awake() override;

  void OnClickUpgrades();
  void DisableAll();
  void ShowGameScreenOnly();
  void ShowRateUs();
  bool TutorialState() const;
  bool IsShowSkinProgressDialog() const;
  bool IsUpgradeZone() const { return isUpgradeZone; }

  void HandleSignal(const SignalUILoadingScreenClosed& signal) override;
  void HandleSignal(const SignalUIShowDialogUpgrades& signal) override;
  void HandleSignal(const SignalEnterUpgradesZone& signal) override;
  void HandleSignal(const SignalLeaveUpgradesZone& signal) override;
  void HandleSignal(const SignalUIHideDialogUpgrades& signal) override;
  void HandleSignal(const SignalEnemyBaseCompleted& signal) override;
  void HandleSignal(const SignalUIHideDialogSkinProgress& signal) override;
  void HandleSignal(const SignalGameOver& signal) override;
  void HandleSignal(const SignalLevelComplete& signal) override;
  void HandleSignal(const SignalUIShowDialogImprovements& signal) override;
  void HandleSignal(const SignalUIHideDialogImprovements& signal) override;
  void HandleSignal(const SignalRetreat& signal) override;
  void HandleSignal(const SignalUIRevive& signal) override;
  void HandleSignal(const SignalBeginExplosions& signal) override;
  void HandleSignal(const SignalUIGrenadeTutorial& signal) override;
  void HandleSignal(const SignalAbilityGrenade& signal) override;
  void HandleSignal(const UI::SignalUIOnClickMissions& signal) override;

 private:
  Engine::Task<> BaseCompleted(SignalEnemyBaseCompleted signal);
  Engine::Task<> LevelComplete(int reward);
  Engine::Task<> Missions();
  // The awaited dialog on `holder`, shown and waited for; at once when there is none.
  Engine::Task<> ShowAndWait(const Engine::Ref<Engine::SceneObject>& holder);

  Engine::Ref<Engine::SceneObject> Joystick;  // "Floating Joystick" under GameScreen
  bool isUpgradeZone = true;
  Engine::Color grenadeBackgroundColor;
  bool grenadeBackgroundColorKnown = false;
};

}  // namespace Corvans::UI
