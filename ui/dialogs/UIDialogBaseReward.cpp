/*
 * Runs the reward dialog as an awaitable step. Show() fills the texts, activates the object and
 * waits on dialogResult; OnClickContinue() pays Reward, hides the dialog and completes that result
 * with true. The waiting flag links the two, so a click counts only while a showing is open.
 */
#include "ui/dialogs/UIDialogBaseReward.h"

#include <string>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "state/controllers/DataHelper.h"
#include "state/controllers/ILevelController.h"
#include "ui/common/UIServices.h"

namespace Corvans::Data {

void UIDialogBaseReward::Describe(Engine::TypeBuilder<UIDialogBaseReward>& t) {
  t.Field("Reward", &UIDialogBaseReward::Reward)
      .Field("TextMissionName", &UIDialogBaseReward::TextMissionName)
      .Field("TextReward", &UIDialogBaseReward::TextReward)
      .Field("LevelProgressBar", &UIDialogBaseReward::LevelProgressBar)
      .Method("OnClickContinue", &UIDialogBaseReward::OnClickContinue);
}

Engine::Task<bool> UIDialogBaseReward::Show(int reward, bool simpleBase) {
  Reward = reward;
  if (Engine::UI::Text* text = TextReward.Get()) text->SetText(std::to_string(Reward));
  if (Engine::UI::Text* text = TextMissionName.Get())
    text->SetText(Controllers::ILevelController::GetMissionName());
  // Set in both directions, so a showing after a simple base brings the bar back.
  UI::SetShown(LevelProgressBar, !simpleBase);
  Owner().SetActive(true);
  // Renewed before waiting lets a click through, so the click completes the result awaited below.
  dialogResult = {};
  waiting = true;
  co_return co_await dialogResult.GetResult();
}

void UIDialogBaseReward::OnClickContinue() {
  // The reward is paid once per showing, however often the button is hit.
  if (!waiting) return;
  // Cleared before the payment, so a click raised during the calls below cannot pay again.
  waiting = false;
  Controllers::DataHelper& data = UI::GameData();
  data.AddMoney(Reward, "sublevel_complete");
  data.SendEnemyRewardAnalytics();
  UI::PlayUiClick();
  if (Controllers::ILevelController* level = UI::LevelController()) level->ShowRoad();
  Owner().SetActive(false);
  // Completed last, so the money is paid and the dialog hidden before the awaiting code goes on.
  dialogResult.Complete(true);
}

}  // namespace Corvans::Data
