#include "ui/level/UILoadingScreen.h"

#include "core/registry/ToolBox.h"
#include "core/signals/SignalsLevel.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/RefCodec.h"
#include "engine/routines/Awaiters.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "ui/common/TextFormat.h"
#include "ui/common/UIServices.h"

namespace Corvans::UI {

using Plovex::Common::ToolBox;

void UILoadingScreen::Describe(Engine::TypeBuilder<UILoadingScreen>& t) {
  t.Base<Plovex::Controllers::SignalReceiver>()
      .Field("CommonLoadingScreen", &UILoadingScreen::CommonLoadingScreen)
      .Field("Body", &UILoadingScreen::Body)
      .Field("BodyPanelBoss", &UILoadingScreen::BodyPanelBoss)
      .Field("ButtonGo", &UILoadingScreen::ButtonGo)
      .Field("TextMissionName", &UILoadingScreen::TextMissionName)
      .Field("TextBossName", &UILoadingScreen::TextBossName)
      .Field("ImageBossIcon", &UILoadingScreen::ImageBossIcon)
      .Method("OnClickGo", &UILoadingScreen::OnClickGo);
}

void UILoadingScreen::Awake() {
  SetShown(CommonLoadingScreen, true);
  SetShown(Body, false);
}

// The level configuration is registered by the level controller when it wakes; by the first
// frame every object of the scene has.
void UILoadingScreen::Start() {
  StartRoutine(Intro());
}

Engine::Task<> UILoadingScreen::Intro() {
  std::string key;
  if (ToolBox::Has<Configs::ConfigLevel>()) {
    key = ToolBox::Get<Configs::ConfigLevel>()->MissionName;
    mainLevel = GameData().CurrentLevel() > 0;
  } else if (ToolBox::Has<Configs::ConfigBonusLevel>()) {
    key = ToolBox::Get<Configs::ConfigBonusLevel>()->MissionName;
  } else {
    logger.LogError("Unknown mission name");
    OnClickGo();
    co_return;
  }
  if (Engine::UI::Text* text = TextMissionName.Get()) text->SetText(Localized(key));
  // No boss series is configured in this build, so no level has a current boss.
  SetShown(BodyPanelBoss, false);
  SetShown(ButtonGo, mainLevel);

  co_await Engine::WaitForSecondsRealtime(kCoverTime);
  SetShown(CommonLoadingScreen, false);
  SetShown(Body, true);
  if (mainLevel) co_return;  // the go button closes it
  float wait =
      ToolBox::Has<Configs::GameSettings>() ? ToolBox::Get<Configs::GameSettings>()->LoadingScreenTime : 2.0f;
  co_await Engine::WaitForSecondsRealtime(wait);
  OnClickGo();
}

void UILoadingScreen::OnClickGo() {
  // The level starts once: a second tap (or the timer after a tap) must not start it again.
  if (closed) return;
  closed = true;
  SetShown(Body, false);
  // Closing before the cover lifted (a scene without a level configuration) lifts it too.
  SetShown(CommonLoadingScreen, false);
  ToolBox::Signals().Send(SignalUILoadingScreenClosed{});
}

void UILoadingScreen::HandleSignal(const SignalUIShowLoadingScreen&) {
  SetShown(CommonLoadingScreen, true);
}

}  // namespace Corvans::UI
