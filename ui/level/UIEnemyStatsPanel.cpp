/*
 * Turns the signals about an enemy base into two texts and a visible or hidden panel. Both
 * handlers go through SetShow, which keeps the stored flag, the animator and the panel object in
 * step. Awake finds the animator and hides the panel, so it stays hidden until the first show
 * signal.
 */
#include "ui/level/UIEnemyStatsPanel.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

namespace {
const int kShow = Engine::Animator::StringToHash("show");
std::string Stat(int32_t done, int32_t total) { return std::to_string(done) + "/" + std::to_string(total); }
}  // namespace

void UIEnemyStatsPanel::Describe(Engine::TypeBuilder<UIEnemyStatsPanel>& t) {
  t.Base<SignalReceiver>()
      .Field("TextBuildingsStats", &UIEnemyStatsPanel::TextBuildingsStats)
      .Field("TextSoldiersStats", &UIEnemyStatsPanel::TextSoldiersStats)
      .Field("Panel", &UIEnemyStatsPanel::Panel);
}

void UIEnemyStatsPanel::Awake() {
  animator = Owner().GetComponent<Engine::Animator>();
  SetShown(Panel, false);
}

void UIEnemyStatsPanel::HandleSignal(const SignalShowEnemyBaseStats& s) {
  SetShow(true);
  // The signal counts what is still alive, so the subtraction gives the losses: 5 buildings with 2
  // alive read "3/5".
  SetText(TextBuildingsStats, Stat(s.TotalBuildings - s.AliveBuildings, s.TotalBuildings));
  SetText(TextSoldiersStats, Stat(s.TotalSoldiers - s.AliveSoldiers, s.TotalSoldiers));
}

void UIEnemyStatsPanel::HandleSignal(const SignalHideEnemyBaseStats&) { SetShow(false); }

void UIEnemyStatsPanel::SetShow(bool show) {
  shown = show;
  if (Engine::Animator* a = animator.Get()) a->SetBool(kShow, show);
  SetShown(Panel, show);
}

}  // namespace Corvans::UI
