#include "app/placeholders/Placeholders.h"

#include <algorithm>

#include "battle/controllers/BaseGameController.h"
#include "core/registry/ToolBox.h"
#include "core/signals/SignalsMenu.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/scene/RefCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/analytics/Analytics.h"
#include "services/sound/SoundController.h"
#include "platform/localization/Localization.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/data/DataUserSettings.h"

namespace Corvans::App {

void SplashProgress::Describe(Engine::TypeBuilder<SplashProgress>& t) {
  t.Field("Bar", &SplashProgress::Bar).Field("Duration", &SplashProgress::Duration);
}

void SplashProgress::Start() { startedAt = Engine::Time::RealtimeSinceStartup(); }

void SplashProgress::Update() {
  if (Engine::UI::Image* bar = Bar.Get()) {
    double t = Duration > 0 ? (Engine::Time::RealtimeSinceStartup() - startedAt) / Duration : 1.0;
    bar->FillAmount = static_cast<float>(std::clamp(t, 0.0, 1.0));
  }
}

namespace {
void ShowSoundSwitch(Engine::UI::Text* label) {
  if (label == nullptr) return;
  const bool on = Data::DataUserSettings::GetBool(Data::DataUserSettings::SOUND, true);
  label->SetText(on ? "Sound: On" : "Sound: Off");
}

// The menu's launch events: the install on a first launch, else the day-one retention check;
// the session of this launch numbered; the day's first session.
void ReportLaunch(Plovex::Common::PlovexLogger& logger, const Controllers::DataHelper* data) {
  using Controllers::Analytics;
  if (Analytics::FirstLaunch()) {
    logger.LogDebug("First Launch");
    Analytics::OnInstall(data ? data->GameState().Money : 0);
  } else {
    Analytics::OnStartAnySecondSession();
  }
  Analytics::GetSessionId();
  Analytics::OnDaySession();
}
}  // namespace

void MenuPlaceholder::Describe(Engine::TypeBuilder<MenuPlaceholder>& t) {
  t.Field("Summary", &MenuPlaceholder::Summary)
      .Field("SoundLabel", &MenuPlaceholder::SoundLabel)
      .Field("Notice", &MenuPlaceholder::Notice)
      .Method("OnClickSound", &MenuPlaceholder::OnClickSound)
      .Method("OnClickPlay", &MenuPlaceholder::OnClickPlay);
}

void MenuPlaceholder::Awake() {
  if (!Plovex::Common::ToolBox::Has<Configs::GameSettings>()) return;
  auto* settings = Plovex::Common::ToolBox::Get<Configs::GameSettings>();
  Plovex::Common::ToolBox::Add(std::make_shared<Data::RemoteConfigs>(settings->LoadRemoteConfig()));
}

void MenuPlaceholder::Start() {
  static Plovex::Common::PlovexLogger logger("MenuPlaceholder", true);
  ShowSoundSwitch(SoundLabel.Get());
  Controllers::DataHelper* data = Plovex::Common::ToolBox::Has<Controllers::DataHelper>()
                                      ? Plovex::Common::ToolBox::Get<Controllers::DataHelper>()
                                      : nullptr;
  ReportLaunch(logger, data);
  if (data == nullptr) return;
  std::string line = "Level " + std::to_string(data->MainLevelIndex()) + "    Money " +
                     std::to_string(data->GameState().Money) + "    Gems " + std::to_string(data->GameState().HardCurrency);
  logger.LogDebug("menu placeholder: ", line);
  if (Engine::UI::Text* summary = Summary.Get()) summary->SetText(line);
  const Configs::ConfigLevel* level =
      Plovex::Common::ToolBox::Has<Configs::ConfigMain>()
          ? Plovex::Common::ToolBox::Get<Configs::ConfigMain>()->Levels().At(data->CurrentLevel())
          : nullptr;
  if (Engine::UI::Text* notice = Notice.Get(); notice && level)
    notice->SetText("Next: " + std::string(Platform::Localization::Localize(level->MissionName)));
}

namespace {
Plovex::Common::PlovexLogger& PlaceholderLogger() {
  static Plovex::Common::PlovexLogger logger("MenuPlaceholder", true);
  return logger;
}
}  // namespace

void MenuPlaceholder::OnClickPlay() {
  using Plovex::Common::ToolBox;
  if (ToolBox::Has<Controllers::SoundController>()) ToolBox::Get<Controllers::SoundController>()->PlayUi();
  if (!ToolBox::Has<Controllers::DataHelper>() || !ToolBox::Has<Configs::ConfigMain>()) return;
  const int current = ToolBox::Get<Controllers::DataHelper>()->CurrentLevel();
  const Configs::ConfigLevel* level = ToolBox::Get<Configs::ConfigMain>()->Levels().At(current);
  std::string problem;
  if (level == nullptr) problem = "Level " + std::to_string(current) + " is not in the level order";
  else if (!Engine::SceneManager::LoadScene(level->SceneName)) problem = "The scene " + level->SceneName + " is not in this build yet";
  if (problem.empty()) return;
  PlaceholderLogger().LogError(problem);
  if (Engine::UI::Text* notice = Notice.Get()) notice->SetText(problem);
}

void LevelPlaceholder::Describe(Engine::TypeBuilder<LevelPlaceholder>& t) {
  t.Base<SignalReceiver>()
      .Field("Title", &LevelPlaceholder::Title)
      .Field("Level", &LevelPlaceholder::Level)
      .Field("Hint", &LevelPlaceholder::Hint)
      .Method("OnClickMenu", &LevelPlaceholder::OnClickMenu);
}

void LevelPlaceholder::HandleSignal(const SignalStartMoving&) {
  if (Engine::SceneObject* hint = Hint.Get()) hint->SetActive(false);
}

void LevelPlaceholder::Start() {
  if (Engine::UI::Text* title = Title.Get()) title->SetText(Controllers::BaseGameController::GetMissionName());
  if (Engine::UI::Text* level = Level.Get(); level && Plovex::Common::ToolBox::Has<Controllers::DataHelper>()) {
    const int current = Plovex::Common::ToolBox::Get<Controllers::DataHelper>()->CurrentLevel();
    level->SetText(current == 0 ? "Tutorial" : "Level " + std::to_string(current));
  }
}

void LevelPlaceholder::Update() {
  if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) OnClickMenu();
}

void LevelPlaceholder::OnClickMenu() {
  using Plovex::Common::ToolBox;
  int menu = 1;
  if (ToolBox::Has<Configs::GameSettings>()) menu = ToolBox::Get<Configs::GameSettings>()->IndexMenuScene;
  // Leaving the scene saves the game (the scene end lets the game state's owner write it).
  Engine::SceneManager::LoadScene(menu);
}

void MenuPlaceholder::OnClickSound() {
  const bool on = Data::DataUserSettings::GetBool(Data::DataUserSettings::SOUND, true);
  Data::DataUserSettings::SetBool(Data::DataUserSettings::SOUND, !on);
  Plovex::Common::ToolBox::Signals().Send(Data::SignalUserSettingsChanged{});
  ShowSoundSwitch(SoundLabel.Get());
  // After the change: switching on is heard, switching off is not.
  if (Plovex::Common::ToolBox::Has<Controllers::SoundController>())
    Plovex::Common::ToolBox::Get<Controllers::SoundController>()->PlayUi();
}

}  // namespace Corvans::App
