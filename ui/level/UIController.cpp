/*
 * Decides which screen of the level is visible, in answer to signals from the game and the
 * dialogs. Most changes first hide everything through DisableAll and then show what the new state
 * needs. Sequences that have to wait for a delay or a dialog run as routines. After a captured
 * base the chain is base reward, improvements, upgrades, then the game screen, each link after the
 * reward being started by the signal that closes the previous dialog.
 */
#include "ui/level/UIController.h"

#include "core/registry/ToolBox.h"
#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/routines/Awaiters.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigMessages.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/SessionData.h"
#include "ui/common/IAsyncDialog.h"
#include "ui/common/UIServices.h"
#include "ui/dialogs/UIDialogBaseReward.h"
#include "ui/dialogs/UIDialogLevelComplete.h"

namespace Corvans::UI {

using Plovex::Common::ToolBox;

void UIController::Describe(Engine::TypeBuilder<UIController>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("ButtonUpgrades", &UIController::ButtonUpgrades)
      .Field("LevelProgressPanel", &UIController::LevelProgressPanel)
      .Field("Vignette", &UIController::Vignette)
      .Field("GameScreen", &UIController::GameScreen)
      .Field("UpgradesScreen", &UIController::UpgradesScreen)
      .Field("DeathScreen", &UIController::DeathScreen)
      .Field("BaseRewardScreen", &UIController::BaseRewardScreen)
      .Field("ImprovementsScreen", &UIController::ImprovementsScreen)
      .Field("LevelCompleteScreen", &UIController::LevelCompleteScreen)
      .Field("Tutorial", &UIController::Tutorial)
      .Field("SkinProgressDialog", &UIController::SkinProgressDialog)
      .Field("TutorialGrenadeBackground", &UIController::TutorialGrenadeBackground)
      .Field("DialogBossesProgress", &UIController::DialogBossesProgress)
      .Field("DialogMissions", &UIController::DialogMissions)
      .Method("OnClickUpgrades", &UIController::OnClickUpgrades);
}

void UIController::Awake() {
  // Taken as true until SignalLeaveUpgradesZone says otherwise.
  isUpgradeZone = true;
  DisableAll();
  // Joystick is not among the described fields but looked up by name, so renaming the object in
  // the scene breaks the link.
  if (Engine::SceneObject* screen = GameScreen.Get()) Joystick = screen->Find("Floating Joystick");
}

// Leaves out the vignette, the level progress panel, the joystick and the grenade tutorial
// background: these keep their state across screen changes and are switched by their own handlers.
void UIController::DisableAll() {
  for (const auto* screen : {&GameScreen, &DeathScreen, &UpgradesScreen, &BaseRewardScreen,
                             &ImprovementsScreen, &LevelCompleteScreen, &Tutorial, &ButtonUpgrades,
                             &SkinProgressDialog, &DialogBossesProgress, &DialogMissions})
    SetShown(*screen, false);
}

void UIController::ShowGameScreenOnly() {
  DisableAll();
  SetShown(GameScreen, true);
}

// Serves the button, SignalUIShowDialogUpgrades and the closing of the improvements dialog alike,
// so the click sound is heard in all three cases.
void UIController::OnClickUpgrades() {
  DisableAll();
  SetShown(UpgradesScreen, true);
  PlayUiClick();
}

void UIController::ShowRateUs() {
  ToolBox::Signals().Send(SignalShowAndroidInappReview{});
}

bool UIController::TutorialState() const {
  return GameData().TutorialLevel();
}

// The skins configuration (the order of skins won by progress) is not part of this build's
// configuration, so there is no skin to make progress towards.
bool UIController::IsShowSkinProgressDialog() const {
  return false;
}

void UIController::HandleSignal(const SignalUILoadingScreenClosed&) {
  // The two conditions are independent and may both hold, in which case their effects add up. When
  // neither does, the screens stay as they are and only the progress bar signal goes out.
  if (GameData().LevelState().NumberCompletedBasesOnLevel() > 0) {
    SetShown(GameScreen, true);
    SetShown(ButtonUpgrades, true);
    SetShown(Tutorial, true);
  }
  if (TutorialState()) {
    SetShown(GameScreen, true);
    SetShown(Tutorial, true);
    SetShown(LevelProgressPanel, false);
  }
  ToolBox::Signals().Send(SignalUIUpdateProgressBar{false});
}

void UIController::HandleSignal(const SignalUIShowDialogUpgrades&) {
  OnClickUpgrades();
}

void UIController::HandleSignal(const SignalEnterUpgradesZone&) {
  // Recorded even in the tutorial, where the button stays hidden, because BaseCompleted reads the
  // flag later.
  isUpgradeZone = true;
  SetShown(ButtonUpgrades, !TutorialState());
}

void UIController::HandleSignal(const SignalLeaveUpgradesZone&) {
  isUpgradeZone = false;
  SetShown(ButtonUpgrades, false);
}

void UIController::HandleSignal(const SignalUIHideDialogUpgrades&) {
  ShowGameScreenOnly();
  SetShown(ButtonUpgrades, true);
  Controllers::SessionData* session = Session();
  // The movement hint and the start message are only for a player who has not moved yet; a missing
  // session counts as not moved.
  if (session != nullptr && session->MovingStarted) return;
  SetShown(Tutorial, true);
  if (ToolBox::Has<Configs::ConfigMessages>()) {
    const Configs::ConfigMessages& messages = *ToolBox::Get<Configs::ConfigMessages>();
    messages.SendMessage(messages.StartLevelCommon);
  }
}

void UIController::HandleSignal(const SignalEnemyBaseCompleted& signal) {
  StartRoutine(BaseCompleted(signal));
}

// The signal is taken by value because the routine goes on after the handler has returned; a
// reference could be left dangling at the first wait.
Engine::Task<> UIController::BaseCompleted(SignalEnemyBaseCompleted signal) {
  DisableAll();
  // An exact comparison, so the request is made at the second completed base and not at later
  // ones.
  if (GameData().AllCompletedBases() == 2) ShowRateUs();
  co_await Engine::WaitForSecondsRealtime(kVictoryDelay);
  if (Controllers::SoundController* sounds = Sounds()) sounds->PlayVictory();
  // A simple base skips the reward. Otherwise the routine stops here until the reward dialog is
  // done, so the improvements do not appear over it; a missing screen or dialog component lets it
  // go straight on.
  if (!signal.SimpleBase) {
    if (Engine::SceneObject* screen = BaseRewardScreen.Get())
      if (auto* dialog = screen->GetComponent<Data::UIDialogBaseReward>())
        co_await dialog->Show(signal.Reward, signal.SimpleBase);
  }
  // SignalBeginExplosions hides the joystick and DisableAll does not touch it, so it has to be
  // switched back on here for when the game screen returns.
  SetShown(Joystick, true);
  // DisableAll hid the button above; the flag tells whether the player is still in the zone,
  // including any change during the waits.
  SetShown(ButtonUpgrades, isUpgradeZone);
  if (IsShowSkinProgressDialog())
    SetShown(SkinProgressDialog, true);
  else
    SetShown(ImprovementsScreen, true);
}

void UIController::HandleSignal(const SignalUIHideDialogSkinProgress&) {
  // Leads to the same screen as the other branch of BaseCompleted, so the chain continues either
  // way.
  DisableAll();
  SetShown(ImprovementsScreen, true);
}

void UIController::HandleSignal(const SignalGameOver&) {
  DisableAll();
  SetShown(DeathScreen, true);
}

void UIController::HandleSignal(const SignalLevelComplete& signal) {
  // A bonus level's controller answers its finish with the bonus dialogs of its own.
  if (Controllers::SessionData* session = Session(); session != nullptr && session->BonusLevel) return;
  StartRoutine(LevelComplete(signal.Reward));
}

Engine::Task<> UIController::LevelComplete(int reward) {
  DisableAll();
  // The level complete screen waits until the bosses dialog has finished.
  co_await ShowAndWait(DialogBossesProgress);
  if (Engine::SceneObject* screen = LevelCompleteScreen.Get()) {
    // Set before the screen is activated, so the dialog already has the amount when its enabling
    // code runs.
    if (auto* dialog = screen->GetComponent<Data::UIDialogLevelComplete>()) dialog->Reward = reward;
    screen->SetActive(true);
  }
}

void UIController::HandleSignal(const SignalUIShowDialogImprovements&) {
  DisableAll();
  SetShown(ImprovementsScreen, true);
}

void UIController::HandleSignal(const SignalUIHideDialogImprovements&) {
  // Closing the improvements opens the upgrades; the game screen returns only when those are
  // closed too.
  OnClickUpgrades();
}

void UIController::HandleSignal(const SignalRetreat& signal) {
  // The message and the sounds belong to the start of a retreat; its end just removes the
  // vignette.
  if (signal.Status) {
    if (ToolBox::Has<Configs::ConfigMessages>()) {
      const Configs::ConfigMessages& messages = *ToolBox::Get<Configs::ConfigMessages>();
      messages.SendMessage(messages.Retreat);
    }
    if (Controllers::SoundController* sounds = Sounds()) {
      sounds->PlayRadioRetreat();
      sounds->PlayUiDialog();
    }
  }
  SetShown(Vignette, signal.Status);
}

void UIController::HandleSignal(const SignalUIRevive&) {
  ShowGameScreenOnly();
}

void UIController::HandleSignal(const SignalBeginExplosions&) {
  SetShown(Joystick, false);
}

void UIController::HandleSignal(const SignalUIGrenadeTutorial&) {
  Engine::SceneObject* background = TutorialGrenadeBackground.Get();
  if (background == nullptr) return;
  background->SetActive(true);
  Engine::UI::Image* image = background->GetComponent<Engine::UI::Image>();
  if (image == nullptr) return;
  // Finishing a running tween comes before the colour is read, otherwise a half-faded alpha would
  // be remembered as the full one.
  Engine::Tweens::Kill(image, true);
  grenadeBackgroundColor = image->Color;
  grenadeBackgroundColorKnown = true;
  Engine::Color faded = image->Color;
  faded.a = 0;
  // Starts fully transparent and fades up to the remembered colour: an authored alpha of 0.6 goes
  // from 0 to 0.6.
  image->Color = faded;
  Engine::Tweens::Field(*image, "Color", grenadeBackgroundColor, kGrenadeBackgroundFadeIn).SetUnscaledTime();
}

void UIController::HandleSignal(const SignalAbilityGrenade&) {
  Engine::SceneObject* background = TutorialGrenadeBackground.Get();
  if (background == nullptr) return;
  Engine::UI::Image* image = background->GetComponent<Engine::UI::Image>();
  if (image == nullptr) return;
  // A fade-in still under way ends where it was going, so the colour put back is the full one.
  Engine::Tweens::Kill(image, true);
  // Without an earlier tutorial signal there is no remembered colour, and the image's current one
  // serves instead.
  Engine::Color before = grenadeBackgroundColorKnown ? grenadeBackgroundColor : image->Color;
  // The completion runs later, when the image may be gone, so it holds a Ref and checks it instead
  // of keeping the raw pointer.
  Engine::Ref<Engine::UI::Image> ref(image);
  Engine::Tweens::Fade(*image, "Color", 0.0f, kGrenadeBackgroundFadeOut)
      .SetUnscaledTime()
      .OnComplete([ref, before] {
        if (Engine::UI::Image* i = ref.Get()) {
          // The full colour is put back as the object is switched off, so the next showing does
          // not start from alpha 0.
          i->Color = before;
          i->Owner().SetActive(false);
        }
      });
}

void UIController::HandleSignal(const UI::SignalUIOnClickMissions&) {
  StartRoutine(Missions());
}

Engine::Task<> UIController::Missions() {
  // Must be read before DisableAll, which hides this button; read afterwards it would be false and
  // the button would not come back.
  bool upgradesShown = IsShown(ButtonUpgrades);
  DisableAll();
  co_await ShowAndWait(DialogMissions);
  ShowGameScreenOnly();
  SetShown(ButtonUpgrades, upgradesShown);
  if (GameData().NeedToReward()) ToolBox::Signals().Send(UI::SignalUIHideButtonMissions{});
}

// A missing object or one without an IAsyncDialog finishes at once, and the caller carries on as
// if the dialog had been closed. The object is not activated here; that is left to the dialog's
// Show.
Engine::Task<> UIController::ShowAndWait(const Engine::Ref<Engine::SceneObject>& holder) {
  Engine::SceneObject* object = holder.Get();
  if (object == nullptr) co_return;
  IAsyncDialog* dialog = object->GetComponent<IAsyncDialog>();
  if (dialog == nullptr) co_return;
  co_await dialog->Show();
}

}  // namespace Corvans::UI
