#include "app/placeholders/Placeholders.h"

#include <algorithm>

#include "core/registry/ToolBox.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"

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

void MenuPlaceholder::Describe(Engine::TypeBuilder<MenuPlaceholder>& t) { t.Field("Summary", &MenuPlaceholder::Summary); }

void MenuPlaceholder::Awake() {
  if (auto* settings = Plovex::Common::ToolBox::Get<Configs::GameSettings>())
    Plovex::Common::ToolBox::Add(std::make_shared<Data::RemoteConfigs>(settings->LoadRemoteConfig()));
}

void MenuPlaceholder::Start() {
  static Plovex::Common::PlovexLogger logger("MenuPlaceholder", true);
  auto* data = Plovex::Common::ToolBox::Get<Controllers::DataHelper>();
  if (data == nullptr) return;
  std::string line = "Level " + std::to_string(data->MainLevelIndex()) + "    Money " +
                     std::to_string(data->GameState().Money) + "    Gems " + std::to_string(data->GameState().HardCurrency);
  logger.LogDebug("menu placeholder: " + line);
  if (Engine::UI::Text* summary = Summary.Get()) summary->SetText(line);
}

}  // namespace Corvans::App
