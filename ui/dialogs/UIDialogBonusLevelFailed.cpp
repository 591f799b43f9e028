/*
 * Suspends the caller of Show() until one of two buttons answers; both go through Answer(), which
 * lets the first click of a showing through and drops the rest.
 */
#include "ui/dialogs/UIDialogBonusLevelFailed.h"

#include "core/tools/Tools.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

void UIDialogBonusLevelFailed::Describe(Engine::TypeBuilder<UIDialogBonusLevelFailed>& t) {
  t.Field("ShowNoThanksDelay", &UIDialogBonusLevelFailed::ShowNoThanksDelay)
      .Field("ButtonNoThanks", &UIDialogBonusLevelFailed::ButtonNoThanks)
      .Method("OnClickRestart", &UIDialogBonusLevelFailed::OnClickRestart)
      .Method("OnClickSkip", &UIDialogBonusLevelFailed::OnClickSkip);
}

Engine::Task<bool> UIDialogBonusLevelFailed::Show() {
  Owner().SetActive(true);
  SetShown(ButtonNoThanks, false);
  // The timer callback holds its own copy of the reference, so it uses no member of the dialog
  // when it fires.
  Engine::Ref<Engine::SceneObject> button = ButtonNoThanks;
  Plovex::Common::Tools::StartTimer(*this, ShowNoThanksDelay, [button] { SetShown(button, true); });
  dialogResult = {};
  waiting = true;
  co_return co_await dialogResult.GetResult();
}

void UIDialogBonusLevelFailed::OnClickRestart() { Answer(true); }
void UIDialogBonusLevelFailed::OnClickSkip() { Answer(false); }

void UIDialogBonusLevelFailed::Answer(bool restart) {
  if (!waiting) return;
  // Cleared before Complete, so a caller resumed by it already finds Waiting() false.
  waiting = false;
  PlayUiClick();
  dialogResult.Complete(restart);
}

}  // namespace Corvans::UI
