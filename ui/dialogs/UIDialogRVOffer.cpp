/*
 * Offers a bonus and hands the player's choice to the caller of Show(). Both buttons end in
 * CloseDialog(), which completes the result and hides the dialog; taking the offer gets there only
 * through a granted rewarded video. The open flag ties them together: Show() sets it and the first
 * answer clears it.
 */
#include "ui/dialogs/UIDialogRVOffer.h"

#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "services/ads/AdService.h"
#include "state/controllers/DataHelper.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI::Dialogs {

void UIDialogRVOffer::Describe(Engine::TypeBuilder<UIDialogRVOffer>& t) {
  t.Field("TextTitle", &UIDialogRVOffer::TextTitle)
      .Field("TextBody", &UIDialogRVOffer::TextBody)
      .Field("ButtonNoThanks", &UIDialogRVOffer::ButtonNoThanks)
      .Method("OnClickNoThanks", &UIDialogRVOffer::OnClickNoThanks)
      .Method("OnClickShowRV", &UIDialogRVOffer::OnClickShowRV);
}

Engine::Task<bool> UIDialogRVOffer::Show(std::string title, std::string body) {
  if (Engine::UI::Text* text = TextTitle.Get()) text->SetText(title);
  if (Engine::UI::Text* text = TextBody.Get()) text->SetText(body);
  SetShown(ButtonNoThanks, false);
  Owner().SetActive(true);
  // Only this copy is captured, so the timer callback uses no member of the dialog.
  Engine::Ref<Engine::SceneObject> noThanks = ButtonNoThanks;
  Plovex::Common::Tools::StartTimer(*this, kNoThanksDelay, [noThanks] { SetShown(noThanks, true); });
  dialogResult = {};
  open = true;
  co_return co_await dialogResult.GetResult();
}

void UIDialogRVOffer::OnClickShowRV() {
  if (!open) return;
  Controllers::AdService* ads = Ads();
  if (ads == nullptr) return;
  // The dialog stays open while the video runs, so one that is not granted leaves it waiting for
  // another try or a refusal.
  ads->ShowRewardedVideo(GameData().NewContext(), Controllers::RewardedVideoPlacement::START_BONUS_LEVEL,
                         [this](bool granted) {
                           if (granted) CloseDialog(true);
                         });
}

void UIDialogRVOffer::OnClickNoThanks() {
  CloseDialog(false);
}

void UIDialogRVOffer::CloseDialog(bool result) {
  // One answer per showing: a late tap on the other button changes nothing.
  if (!open) return;
  open = false;
  dialogResult.Complete(result);
  Owner().SetActive(false);
  PlayUiClick();
}

}  // namespace Corvans::UI::Dialogs
