/*
 * Parks the caller of Show() on dialogResult until a click completes it, with waiting letting one
 * answer through per showing.
 */
#include "ui/dialogs/UIDialogBonusLevelComplete.h"

#include <string>

#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

void UIDialogBonusLevelComplete::Describe(Engine::TypeBuilder<UIDialogBonusLevelComplete>& t) {
  t.Field("StarsReward", &UIDialogBonusLevelComplete::StarsReward)
      .Field("TextReward", &UIDialogBonusLevelComplete::TextReward)
      .Method("OnClickContinue", &UIDialogBonusLevelComplete::OnClickContinue);
}

Engine::Task<bool> UIDialogBonusLevelComplete::Show(int64_t reward) {
  Owner().SetActive(true);
  SetShown(StarsReward, reward > 0);
  SetText(TextReward, std::to_string(reward));
  // A new result for each showing, so that an answer given earlier is not the one awaited here.
  dialogResult = {};
  waiting = true;
  co_return co_await dialogResult.GetResult();
}

void UIDialogBonusLevelComplete::OnClickContinue() {
  // Also drops clicks that come before Show() has run.
  if (!waiting) return;
  waiting = false;
  PlayUiClick();
  dialogResult.Complete(true);
}

}  // namespace Corvans::UI
