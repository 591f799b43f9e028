/*
 * Plays one step of the boss series as a coroutine: the slots are first drawn as they stood before
 * the win, then after a delay the new one is marked and CurrentBoss is raised. CurrentBoss is both
 * the count of beaten bosses and the index of the next, which ties FillSlots() and Show()
 * together. OnClickContinue() hides the dialog and completes the result that Show() ends on.
 */
#include "ui/dialogs/UIDialogBossesProgress.h"

#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "engine/routines/Awaiters.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigBosses.h"
#include "state/configs/ConfigMain.h"
#include "state/controllers/DataHelper.h"
#include "state/data/DataGameState3.h"
#include "ui/common/UIServices.h"
#include "ui/dialogs/UIBossItem.h"

namespace Corvans::UI {

using Plovex::Common::ToolBox;

void UIDialogBossesProgress::Describe(Engine::TypeBuilder<UIDialogBossesProgress>& t) {
  using D = UIDialogBossesProgress;
  t.Field("BossItems", &D::BossItems)
      .Field("SpriteUnknownBoss", &D::SpriteUnknownBoss)
      .Field("UnknownBossName", &D::UnknownBossName)
      .Field("ShowLastXDelay", &D::ShowLastXDelay)
      .Method("OnClickContinue", &D::OnClickContinue);
}

// With currentBoss 2, slots 0 and 1 are marked beaten and slot 2 is not. If there are four slots,
// the last is then masked, since 4 is not 2 + 1; at currentBoss 3 it keeps its own picture.
void UIDialogBossesProgress::FillSlots(int currentBoss) {
  const auto& bosses = ToolBox::Get<Configs::ConfigMain>()->ConfigBosses->Bosses;
  for (size_t i = 0; i < BossItems.size(); ++i) {
    UIBossItem* slot = BossItems[i].Get();
    if (slot == nullptr) continue;
    const Configs::BossCharacterConfig* boss = i < bosses.size() ? bosses[i].Get() : nullptr;
    if (boss != nullptr) slot->Set(boss->Avatar, boss->Name);
    slot->SetBeaten(static_cast<int>(i) < currentBoss);
  }
  // The final boss stays hidden unless he is the one being beaten now.
  if (!BossItems.empty() && static_cast<int>(BossItems.size()) != currentBoss + 1)
    if (UIBossItem* last = BossItems.back().Get()) last->Set(SpriteUnknownBoss, UnknownBossName);
}

Engine::Task<bool> UIDialogBossesProgress::Show() {
  Controllers::DataHelper& data = GameData();
  const Configs::BossCharacterConfig* boss = nullptr;
  if (!data.TryGetCurrentBoss(boss) || boss == nullptr) co_return true;
  // Kept in a local, so the slot marked and the number stored after the delay both come from the
  // value FillSlots() drew.
  const int beaten = data.GameState().BossesState.CurrentBoss;
  FillSlots(beaten);
  if (Controllers::SoundController* sounds = Sounds()) sounds->PlayVictory();
  Owner().SetActive(true);
  dialogResult = {};
  waiting = true;
  co_await Engine::WaitForSecondsRealtime(ShowLastXDelay);
  if (static_cast<size_t>(beaten) < BossItems.size())
    if (UIBossItem* slot = BossItems[static_cast<size_t>(beaten)].Get()) slot->SetBeaten(true);
  GameData().GameState().BossesState.CurrentBoss = beaten + 1;
  // Reached with beaten at 2; the second delay separates the new mark from the reveal.
  if (beaten + 1 == 3) {
    co_await Engine::WaitForSecondsRealtime(ShowLastXDelay);
    const auto& bosses = ToolBox::Get<Configs::ConfigMain>()->ConfigBosses->Bosses;
    if (!BossItems.empty() && !bosses.empty())
      if (UIBossItem* last = BossItems.back().Get(); last && bosses.back())
        last->Set(bosses.back()->Avatar, bosses.back()->Name);
  }
  co_return co_await dialogResult.GetResult();
}

void UIDialogBossesProgress::OnClickContinue() {
  if (!waiting) return;
  waiting = false;
  PlayUiClick();
  Owner().SetActive(false);
  dialogResult.Complete(true);
}

}  // namespace Corvans::UI
