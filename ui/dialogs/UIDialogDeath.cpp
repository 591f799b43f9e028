/*
 * Runs the choice between reviving and giving up. OnEnabled() sets up what belongs to one showing:
 * price, buttons, countdown and save list. Two clocks then run side by side: Update() counts the
 * seconds for the text, while a tween empties the timer image and reveals the no-thanks button
 * when it completes. Both revive buttons end in Revive(), which raises LevelNumber and announces
 * the revive by signal; OnClickNo() instead resets the level, saves and loads the menu.
 */
#include "ui/dialogs/UIDialogDeath.h"

#include <string>

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsCombat.h"
#include "core/signals/SignalsMenu.h"
#include "core/signals/SignalsMoney.h"
#include "engine/scene/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ads/AdService.h"
#include "services/analytics/Analytics.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/ILevelController.h"
#include "ui/common/TextFormat.h"
#include "ui/common/UIItems.h"
#include "ui/common/UIServices.h"

namespace Corvans::Data {

using Plovex::Common::ToolBox;
using UI::GameData;

void UIDialogDeath::Describe(Engine::TypeBuilder<UIDialogDeath>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("TimerStartTime", &UIDialogDeath::TimerStartTime)
      .Field("TimerBackground", &UIDialogDeath::TimerBackground)
      .Field("ImageTimer", &UIDialogDeath::ImageTimer)
      .Field("TextTimer", &UIDialogDeath::TextTimer)
      .Field("SaveListParent", &UIDialogDeath::SaveListParent)
      .Field("TemplateSaveListItem", &UIDialogDeath::TemplateSaveListItem)
      .Field("ButtonOnlyReviveHard", &UIDialogDeath::ButtonOnlyReviveHard)
      .Field("ButtonNoThanks", &UIDialogDeath::ButtonNoThanks)
      .Field("ButtonReviveOffer", &UIDialogDeath::ButtonReviveOffer)
      .Field("MaxOfferRevives", &UIDialogDeath::MaxOfferRevives)
      .Field("PriceColor", &UIDialogDeath::PriceColor)
      .Field("PriceColorShort", &UIDialogDeath::PriceColorShort)
      .Method("OnClickReviveHard", &UIDialogDeath::OnClickReviveHard)
      .Method("OnClickReviveOffer", &UIDialogDeath::OnClickReviveOffer)
      .Method("OnClickNo", &UIDialogDeath::OnClickNo);
}

void UIDialogDeath::Awake() {
  // The dialog's own handlers replace whatever the buttons were authored with.
  if (Engine::UI::Button* b = ButtonOnlyReviveHard.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { OnClickReviveHard(); });
  }
  if (Engine::UI::Button* b = ButtonNoThanks.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { OnClickNo(); });
  }
  if (Engine::UI::Button* b = ButtonReviveOffer.Get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] { OnClickReviveOffer(); });
  }
}

void UIDialogDeath::OnEnabled() {
  const Configs::ConfigBalanceHard* hard =
      ToolBox::Get<Configs::ConfigMain>()->Balance().ConfigBalanceHard.Get();
  // Has to be set before ShowPrice() and the shortage test below, which both read it. Without a
  // hard-currency balance the price is 0.
  reviveHardPrice = hard != nullptr ? hard->SpecialRevivePrice : 0;
  if (Engine::UI::Button* b = ButtonOnlyReviveHard.Get()) b->Owner().SetActive(true);
  ShowPrice();
  // The exact opposite of the comparison in ShowPrice(). With a price of 50, a player holding 50
  // sees the payable colour and no offer; one holding 49 sees the short colour, and the offer
  // while offerRevives is below its limit.
  const bool shortOfPrice = GameData().GameState().HardCurrency < reviveHardPrice;
  if (Engine::UI::Button* b = ButtonReviveOffer.Get())
    b->Owner().SetActive(shortOfPrice && offerRevives < MaxOfferRevives);

  if (Engine::UI::Button* b = ButtonNoThanks.Get()) b->Owner().SetActive(false);
  if (Engine::UI::Image* image = ImageTimer.Get()) {
    image->FillAmount = 1;
    // The callback keeps this reference and looks the button up again when it fires, so one that
    // resolves to null by then is skipped.
    Engine::Ref<Engine::UI::Button> noThanks = ButtonNoThanks;
    fillTween = Engine::Tweens::Field(*image, "FillAmount", 0.0f, TimerStartTime)
                    .SetEase(Engine::Ease::Linear)
                    .OnComplete([noThanks] {
                      if (Engine::UI::Button* b = noThanks.Get()) b->Owner().SetActive(true);
                    });
  }
  timer = TimerStartTime;
  lastRoundTime = static_cast<int>(TimerStartTime);
  if (Engine::UI::Text* text = TextTimer.Get()) text->SetText("");
  // The countdown starts over on every showing, its background with it.
  UI::SetShown(TimerBackground, true);

  BuildSaveList();
  ToolBox::Signals().Send(SignalEnterHealingZone{});
  GameData().SendEnemyRewardAnalytics();
}

// The tween belongs to one showing. Left running, it would go on lowering FillAmount against the
// tween that the next OnEnabled() starts.
void UIDialogDeath::OnDisabled() {
  fillTween.Kill();
}

void UIDialogDeath::Update() {
  if (timer >= 0) {
    timer -= Engine::Time::DeltaTime();
    // Truncation makes a 5 second countdown read 4, 3, 2, 1, 0: the first frame takes the timer
    // just below 5, which becomes 4. Whatever the last step writes is cleared by the block below
    // in the same frame.
    int round = static_cast<int>(timer);
    if (round != lastRoundTime) {
      lastRoundTime = round;
      if (Engine::UI::Text* text = TextTimer.Get()) text->SetText(std::to_string(round));
    }
  }
  // True on every later frame as well, so the text is tested first and not written again once it
  // is empty.
  if (timer < 0) {
    UI::SetShown(TimerBackground, false);
    if (Engine::UI::Text* text = TextTimer.Get(); text != nullptr && !text->GetText().empty())
      text->SetText("");
  }
}

void UIDialogDeath::ShowPrice() {
  Engine::UI::Button* button = ButtonOnlyReviveHard.Get();
  if (button == nullptr) return;
  UI::UIButtonSimple* label = button->Owner().GetComponent<UI::UIButtonSimple>();
  if (label == nullptr || !label->Text) return;
  label->Text->SetText(std::to_string(reviveHardPrice));
  label->Text->Color = GameData().GameState().HardCurrency >= reviveHardPrice ? PriceColor : PriceColorShort;
}

void UIDialogDeath::BuildSaveList() {
  Engine::SceneObject* parent = SaveListParent.Get();
  if (parent == nullptr || !TemplateSaveListItem) return;
  // The index only moves up, which relies on Destroy leaving the child list unchanged until the
  // loop is over. Hiding each old line first takes it out of view at once.
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    parent->Child(i)->SetActive(false);
    Engine::Destroy(parent->Child(i));
  }
  AddSaveLine("GameScreen.Progress");
  AddSaveLine("GameScreen.Ranks");
  const DataLevelState& level = GameData().LevelState();
  if (level.HasAbility(Configs::AbilityType::AID_KIT)) AddSaveLine("BonusItems.Aid");
  if (level.HasAbility(Configs::AbilityType::GRENADE)) AddSaveLine("BonusItems.Grenade");
  if (level.HasAbility(Configs::AbilityType::AIR_STRIKE)) AddSaveLine("BonusItems.Air");
}

// Uses the template and the parent without testing them; BuildSaveList() has checked both before
// it calls.
void UIDialogDeath::AddSaveLine(const char* key) {
  Engine::SceneObject* line = Engine::Instantiate(*TemplateSaveListItem, SaveListParent.Get());
  if (Engine::UI::Text* text = line->GetComponentInChildren<Engine::UI::Text>(true))
    text->SetText("+ " + UI::Localized(key));
}

void UIDialogDeath::OnClickReviveHard() {
  UI::PlayUiClick();
  // Charges the price cached by OnEnabled(), the same number the button shows.
  if (GameData().BuyHard(reviveHardPrice)) {
    Revive();
    return;
  }
  // Nothing changes; the button only shakes so the refusal is seen.
  if (Engine::UI::Button* b = ButtonOnlyReviveHard.Get()) {
    Engine::Transform& t = b->GetTransform();
    // Ends a shake that is still running, so quick taps do not stack punches on one transform.
    Engine::Tweens::Kill(t, true);
    Engine::Tweens::PunchPosition(t, Engine::Vector3{12, 0, 0}, 0.4f, 8, 0.5f);
  }
}

void UIDialogDeath::OnClickReviveOffer() {
  if (offerRevives >= MaxOfferRevives) return;
  UI::PlayUiClick();
  Controllers::AdService* ads = UI::Ads();
  if (ads == nullptr) return;
  ads->ShowRewardedVideo(GameData().NewContext(), Controllers::RewardedVideoPlacement::REVIVE,
                         [this](bool granted) {
                           if (!granted) return;
                           // Counted only when the video was granted, so one that was not does not
                           // use up the offer. OnEnabled() does not reset the count, so the limit
                           // spans several showings of this object.
                           ++offerRevives;
                           Revive();
                         });
}

void UIDialogDeath::Revive() {
  Controllers::DataHelper& data = GameData();
  DataLevelState& level = data.LevelState();
  // The number stops at 14: 13 still becomes 14, and 14 stays. It is raised before the signal goes
  // out, so the receivers read the new value.
  if (level.LevelNumber <= 13) level.LevelNumber += 1;
  ToolBox::Signals().Send(SignalUIRevive{});
  Controllers::Analytics::OnGameReviveSublevel(data.NewContext(), data.IsLevelRestarted());
}

// The order matters: the analytics and both discard signals read the level state, so they come
// before ResetLevelState() wipes it, and the save comes after, so that the reset level is what
// gets stored.
void UIDialogDeath::OnClickNo() {
  // Keeps a second tap from reporting the failure and loading the menu twice.
  if (leaving) return;
  leaving = true;
  Controllers::DataHelper& data = GameData();
  Controllers::Analytics::OnGameFailSublevel(data.NewContext(), data.IsLevelRestarted());
  UI::PlayUiClick();
  DataLevelState& level = data.LevelState();
  ToolBox::Signals().Send(
      Missions::SignalDiscardMissionEvent{Missions::MissionType::BUY_SOLDIERS, level.LevelNumber});
  ToolBox::Signals().Send(Missions::SignalDiscardMissionEvent{Missions::MissionType::COMPLETE_ENEMY_BASES,
                                                              level.NumberCompletedBasesOnLevel()});
  level.ResetLevelState();
  if (Controllers::ILevelController* controller = UI::LevelController()) {
    controller->SaveGameState();
    controller->ClearPools();
  } else {
    data.Save();
  }
  Engine::SceneManager::LoadScene(ToolBox::Get<Configs::GameSettings>()->IndexMenuScene);
}

}  // namespace Corvans::Data
