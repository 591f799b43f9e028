/*
 * Gives hard currency for a rewarded video once per interval. The waiting period rests on one
 * timestamp in the game state, LastTimeHardForReward: Available() compares it with the clock,
 * UpdateView() draws the outcome every frame, and OnGetBtn() renews it after a granted video.
 * Awake() switches the object off when the settings do not enable the feature, and otherwise loads
 * the balance that Interval() and Value() read.
 */
#include "ui/dialogs/UIShopHardForRewardButton.h"

#include "core/registry/ToolBox.h"
#include "core/tools/DateTimeHelper.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "services/ads/AdService.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "ui/common/TextFormat.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

using Plovex::Common::ToolBox;

void UIShopHardForRewardButton::Describe(Engine::TypeBuilder<UIShopHardForRewardButton>& t) {
  t.Field("AvailableLayer", &UIShopHardForRewardButton::AvailableLayer)
      .Field("TimerLayer", &UIShopHardForRewardButton::TimerLayer)
      .Field("GetButton", &UIShopHardForRewardButton::GetButton)
      .Field("TimerCounter", &UIShopHardForRewardButton::TimerCounter)
      .Field("RewardValueActive", &UIShopHardForRewardButton::RewardValueActive)
      .Field("RewardValueInactive", &UIShopHardForRewardButton::RewardValueInactive)
      .Method("OnGetBtn", &UIShopHardForRewardButton::OnGetBtn);
}

// The reward texts are set before the first frame draws them.
void UIShopHardForRewardButton::Awake() {
  const auto* settings = ToolBox::Get<Configs::GameSettings>();
  if (settings == nullptr || !settings->HardForReward) {
    Owner().SetActive(false);
    return;
  }
  balance = ToolBox::Get<Configs::ConfigMain>()->Balance().ConfigBalanceHard;
  const std::string value = std::to_string(Value());
  if (Engine::UI::Text* text = RewardValueActive.Get()) text->SetText(value);
  if (Engine::UI::Text* text = RewardValueInactive.Get()) text->SetText(value);
}

void UIShopHardForRewardButton::OnEnable() {
  UpdateView();
}

void UIShopHardForRewardButton::Update() {
  UpdateView();
}

// Without a balance the interval is 0, so the button is available as soon as the clock reaches the
// stored time.
int64_t UIShopHardForRewardButton::Interval() const {
  return balance ? balance->HardForRewardTimerInterval : 0;
}
int64_t UIShopHardForRewardButton::Value() const {
  return balance ? balance->HardForRewardValue : 0;
}

// With an interval of 3600 and a last reward at 1000, the clock at 4599 gives 3599 and the answer
// is no, with 1 second left to show; at 4600 it is yes.
bool UIShopHardForRewardButton::Available() const {
  return Helpers::DateTimeHelper::CurrentTimeSeconds() - GameData().GameState().LastTimeHardForReward >=
         Interval();
}

void UIShopHardForRewardButton::UpdateView() {
  const bool available = Available();
  // This runs every frame, so each object is switched only when its state differs.
  if (IsShown(AvailableLayer) != available) SetShown(AvailableLayer, available);
  if (IsShown(GetButton) != available) SetShown(GetButton, available);
  if (available) {
    // No running countdown has this value, so the next one writes its text on its first frame.
    shownSeconds = -1;
    return;
  }
  const int64_t left = Interval() + GameData().GameState().LastTimeHardForReward -
                       Helpers::DateTimeHelper::CurrentTimeSeconds();
  // The text changes once a second; the frames in between write nothing.
  if (left == shownSeconds) return;
  shownSeconds = left;
  HoursMinutesSeconds(left, counter);
  if (Engine::UI::Text* text = TimerCounter.Get()) text->SetText(counter);
}

void UIShopHardForRewardButton::OnGetBtn() {
  // Asks the clock again, since the button's visibility dates from the last UpdateView().
  if (!Available()) return;
  PlayUiClick();
  Controllers::AdService* ads = Ads();
  if (ads == nullptr) return;
  ads->ShowRewardedVideo(
      GameData().NewContext(), Controllers::RewardedVideoPlacement::SHOP_GET_HARD, [this](bool granted) {
        if (!granted) return;
        Controllers::DataHelper& data = GameData();
        // Stamped only once the video is granted, so one that is not costs no waiting time. It
        // comes before AddHard(), so whatever that sets off already sees the new period.
        data.GameState().LastTimeHardForReward = Helpers::DateTimeHelper::CurrentTimeSeconds();
        data.AddHard(Value(), "shop_hard_for_reward");
        UpdateView();
      });
}

}  // namespace Corvans::UI
