/*
 * Keeps a reward countdown on screen. Enabling the component and the update signal both lead to
 * Refresh, which arms the timer; Update then adds up frame time and calls Tick about once a
 * second, and Tick disarms it when the save no longer offers the reward.
 */
#include "ui/level/UIRewardTimer.h"

#include "core/signals/SignalsMoney.h"
#include "core/tools/DateTimeHelper.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/controllers/DataHelper.h"
#include "ui/common/TextFormat.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

void UIRewardTimer::Describe(Engine::TypeBuilder<UIRewardTimer>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("Body", &UIRewardTimer::Body)
      .Field("TimerImage", &UIRewardTimer::TimerImage)
      .Field("TimerLabel", &UIRewardTimer::TimerLabel);
}

void UIRewardTimer::Awake() {
  SetShown(Body, false);
}

void UIRewardTimer::OnEnabled() {
  Refresh();
}

void UIRewardTimer::HandleSignal(const SignalUpdateRewardTimer&) {
  Refresh();
}

void UIRewardTimer::Refresh() {
  // Without a reward nothing changes here; a countdown already running is closed by its own next
  // Tick.
  if (!GameData().GameState().MissionsState.RewardIsAvailable()) return;
  SetShown(Body, true);
  timerEnabled = true;
  currentSecond = 0;
  Tick();
}

void UIRewardTimer::Update() {
  if (!timerEnabled) return;
  currentSecond += Engine::Time::DeltaTime();
  if (currentSecond < 1) return;
  // Dropping the remainder causes no drift in the label, since Tick reads the clock anew.
  currentSecond = 0;
  Tick();
}

void UIRewardTimer::Tick() {
  const Missions::DataMissionsSave& missions = GameData().GameState().MissionsState;
  if (!missions.RewardIsAvailable()) {
    SetShown(Body, false);
    timerEnabled = false;
    return;
  }
  int64_t now = Helpers::DateTimeHelper::CurrentTimeSeconds();
  MinutesSeconds(missions.EndTimeRewardUsing - now, label);
  if (Engine::UI::Text* text = TimerLabel.Get()) text->SetText(label);
  int64_t span = missions.EndTimeRewardUsing - missions.StartTimeRewardUsing;
  // The fill grows with elapsed time: 30 s into a 120 s span gives 0.25. An empty or negative span
  // gives 1 and avoids the division.
  if (Engine::UI::Image* image = TimerImage.Get())
    image->FillAmount =
        span > 0 ? static_cast<float>(now - missions.StartTimeRewardUsing) / static_cast<float>(span) : 1.0f;
}

}  // namespace Corvans::UI
