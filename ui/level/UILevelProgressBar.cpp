/*
 * Keeps a row of flags in step with the level controller and swaps it for the waves display or the
 * boss label as signals arrive. Refresh reads the captured bases from the controller, has Rebuild
 * recreate the row when the number of bases changes, and remembers the newest raised flag for the
 * punch animation. The boss fight flag overrides the rest: once it is set, Refresh and the wave
 * and leave handlers return at once.
 */
#include "ui/level/UILevelProgressBar.h"

#include "core/signals/SignalsEnemyBases.h"
#include "engine/scene/Template.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/controllers/ILevelController.h"
#include "ui/common/TextFormat.h"
#include "ui/common/UIItems.h"
#include "ui/common/UIProgressBar.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

void UILevelProgressBar::Describe(Engine::TypeBuilder<UILevelProgressBar>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("PunchAnimationScale", &UILevelProgressBar::PunchAnimationScale)
      .Field("PunchAnimationTime", &UILevelProgressBar::PunchAnimationTime)
      .Field("TemplateItemSimpleBase", &UILevelProgressBar::TemplateItemSimpleBase)
      .Field("TemplateItemEnemyBase", &UILevelProgressBar::TemplateItemEnemyBase)
      .Field("TemplateItemBoss", &UILevelProgressBar::TemplateItemBoss)
      .Field("ProgressLevels", &UILevelProgressBar::ProgressLevels)
      .Field("ProgressWaves", &UILevelProgressBar::ProgressWaves)
      .Field("BossLabel", &UILevelProgressBar::BossLabel)
      .Field("TextWavesProgress", &UILevelProgressBar::TextWavesProgress)
      .Field("WaveProgress", &UILevelProgressBar::WaveProgress)
      .Field("AnimateOnEnable", &UILevelProgressBar::AnimateOnEnable);
}

void UILevelProgressBar::OnEnabled() {
  Refresh();
  // Refresh has to come first, because it sets the flag index that this animation uses.
  if (AnimateOnEnable) AnimateLastCapturedFlag();
}

void UILevelProgressBar::HandleSignal(const SignalUIUpdateProgressBar& signal) {
  Refresh();
  if (!signal.SimpleBaseCaptured) AnimateLastCapturedFlag();
}

void UILevelProgressBar::Refresh() {
  if (bossFightMode) return;
  Controllers::ILevelController* level = LevelController();
  if (level == nullptr) return;
  int count = level->EnemyBaseCount();
  // The row is rebuilt only when the number of bases changes; otherwise the same items stay and
  // just their icons switch.
  if (count != enemyBasesCount) Rebuild(count);
  int captured = 0;
  for (int i = 0; i < count; ++i)
    if (level->IsBaseCompleted(i)) ++captured;
  // Flags fill from the left by count, not by which base fell: with bases 0 and 2 of 4 completed,
  // captured is 2, so flags 0 and 1 are raised and the newest index is 1.
  for (int i = 0; i < static_cast<int>(flags.size()); ++i)
    if (UIItemSimple* flag = flags[static_cast<size_t>(i)].Get())
      if (Engine::UI::Image* icon = flag->Icon.Get()) icon->Owner().SetActive(i < captured);
  if (captured > 0) lastCapturedFlag = captured - 1;
  SetShown(ProgressLevels, true);
  SetShown(ProgressWaves, false);
}

void UILevelProgressBar::Rebuild(int count) {
  Engine::SceneObject* parent = ProgressLevels.Get();
  // Returning here leaves enemyBasesCount unchanged, so the next Refresh tries the rebuild again.
  if (parent == nullptr) return;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    // Hidden at once: the destroy itself waits for the end of the frame.
    Engine::SceneObject* child = parent->Child(i);
    child->SetActive(false);
    Engine::Destroy(child);
  }
  flags.clear();
  // Not checked for null here: Refresh, the only caller, has already done so.
  Controllers::ILevelController* level = LevelController();
  for (int i = 0; i < count; ++i) {
    bool simple = level->IsSimpleBase(i);
    flags.emplace_back(AddItem(simple ? TemplateItemSimpleBase : TemplateItemEnemyBase));
    // The boss marker is a child of the row but is not put into flags, so that flags[i] still
    // belongs to base i.
    if (level->HasBoss(i)) AddItem(TemplateItemBoss);
  }
  enemyBasesCount = count;
}

UIItemSimple* UILevelProgressBar::AddItem(const Engine::AssetRef<Engine::Template>& tmpl) {
  if (!tmpl) return nullptr;
  Engine::SceneObject* item = Engine::Instantiate(*tmpl, ProgressLevels.Get());
  return item->GetComponent<UIItemSimple>();
}

void UILevelProgressBar::AnimateLastCapturedFlag() {
  // The index is -1 until a base has been captured, and nothing is animated then.
  if (lastCapturedFlag < 0 || lastCapturedFlag >= static_cast<int>(flags.size())) return;
  UIItemSimple* flag = flags[static_cast<size_t>(lastCapturedFlag)].Get();
  if (flag == nullptr || !flag->Icon) return;
  // The callback holds a Ref rather than the raw pointer, since a rebuild can destroy the item
  // before the tween ends.
  Engine::Ref<UIItemSimple> item(flag);
  Engine::Transform& icon = flag->Icon->GetTransform();
  Engine::Tweens::Kill(icon, true);
  float s = PunchAnimationScale;
  Engine::Tweens::PunchScale(icon, Engine::Vector3{s, s, s}, PunchAnimationTime, 1, 1)
      .SetUnscaledTime()
      .OnComplete([item] {
        if (UIItemSimple* f = item.Get()) f->GetTransform().SetLocalScale(Engine::Vector3::One());
      });
}

void UILevelProgressBar::HandleSignal(const SignalUIUpdateWavesProgress& signal) {
  if (bossFightMode) return;
  if (signal.WavesCount < 0) {
    SetShown(ProgressWaves, false);
    return;
  }
  SetShown(ProgressWaves, true);
  // Signals that change only the enemy count skip the text and its punch and move just the bar.
  // The field starts at -1, so wave 0 counts as a change.
  if (signal.CurrentWavesCount != waves) {
    waves = signal.CurrentWavesCount;
    if (Engine::UI::Text* text = TextWavesProgress.Get()) {
      // The current wave counts from 0 and is shown from 1: wave 0 of 3 passes 1 and 3 to the
      // text. A single wave needs no counter.
      if (signal.WavesCount > 1)
        text->SetText(FormatText(Localized("GameScreen.Wave"), {std::to_string(signal.CurrentWavesCount + 1),
                                                                std::to_string(signal.WavesCount)}));
      else
        text->SetText(Localized("ENEMY BASE"));
      Engine::Transform& t = text->GetTransform();
      Engine::Tweens::Kill(t, true);
      Engine::Tweens::PunchScale(t, Engine::Vector3{0.2f, 0.2f, 0.2f}, 0.5f, 1, 1).SetUnscaledTime();
    }
  }
  if (::UI::UIProgressBar* bar = WaveProgress.Get())
    bar->SetValue(signal.EnemiesOnWave > 0 ? static_cast<float>(signal.EnemiesOnWave - signal.EnemiesLeft) /
                                                 static_cast<float>(signal.EnemiesOnWave)
                                           : 0.0f);
  SetShown(ProgressLevels, false);
}

void UILevelProgressBar::HandleSignal(const SignalLeaveEnemyBase&) {
  if (bossFightMode) return;
  SetShown(ProgressLevels, true);
  SetShown(ProgressWaves, false);
  SetShown(BossLabel, false);
}

void UILevelProgressBar::HandleSignal(const SignalBossFight&) {
  // Nothing in this class clears the flag again, so later progress signals can't bring the other
  // displays back.
  bossFightMode = true;
  SetShown(ProgressLevels, false);
  SetShown(ProgressWaves, false);
  SetShown(BossLabel, true);
}

}  // namespace Corvans::UI
