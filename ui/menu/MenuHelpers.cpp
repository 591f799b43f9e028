#include "ui/menu/MenuHelpers.h"

#include <memory>

#include "core/registry/ToolBox.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/localization/Localization.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"
#include "state/data/RemoteConfigs.h"

namespace Corvans::UI {

using Plovex::Common::ToolBox;

void SetVisible(const Engine::Ref<Engine::SceneObject>& object, bool visible) {
  if (Engine::SceneObject* o = object.Get()) o->SetActive(visible);
}

void SetText(const Engine::Ref<Engine::UI::Text>& text, std::string_view value) {
  if (Engine::UI::Text* t = text.Get()) t->SetText(value);
}

std::string Localized(std::string_view key) { return std::string(Platform::Localization::Localize(key)); }

void PlayUiSound() {
  if (ToolBox::Has<Controllers::SoundController>()) ToolBox::Get<Controllers::SoundController>()->PlayUi();
}

void RegisterRemoteConfigs(const Configs::GameSettings* settings) {
  Data::RemoteConfigs configs = settings != nullptr ? settings->LoadRemoteConfig() : Data::RemoteConfigs::LoadConfig(Data::RemoteConfigs{});
  ToolBox::Add(std::make_shared<Data::RemoteConfigs>(std::move(configs)));
}

bool NeedsRestartOffer(Controllers::DataHelper& data, const Configs::ConfigLevel& config, int level) {
  const int newest = static_cast<int>(data.Levels().size()) - 1;
  return config.IsNormal() && level != newest && !LevelInProgress(data, level);
}

bool LevelInProgress(Controllers::DataHelper& data, int level) {
  // A level state that was only reset (or never played) is not progress: it names level 0
  // and holds no enemy bases.
  const Data::DataLevelState& state = data.LevelState();
  return state.LevelIndex == level && !state.EnemyBases.empty();
}

}  // namespace Corvans::UI
