/*
 * Sets up a bonus level's configuration and layout, and leaves the level again. A controller
 * registers the configuration first, collects the layouts, and then switches off those it does not
 * play. Leaving updates and saves progress before it asks for the menu scene.
 */
#include "modes/BonusLevel.h"

#include <memory>

#include "core/registry/ToolBox.h"
#include "core/tools/PlovexLogger.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "services/sound/SoundController.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/controllers/DataHelper.h"

namespace Corvans::Controllers::BonusLevel {

using Plovex::Common::ToolBox;

const Configs::ConfigLevel* RegisterLevelConfig(const Configs::ConfigMain& main, const DataHelper& data,
                                                Plovex::Common::PlovexLogger& logger) {
  const Configs::ConfigLevel* config = main.Levels().At(data.CurrentLevel());
  if (config == nullptr) {
    logger.LogError("level " + std::to_string(data.CurrentLevel()) + " is not in the level order");
    return nullptr;
  }
  // This shared pointer ends with the function, so the returned raw pointer relies on the registry
  // keeping its share of the clone.
  std::shared_ptr<Engine::Asset> registered = config->Clone();
  ToolBox::Add(registered);
  return static_cast<const Configs::ConfigLevel*>(registered.get());
}

void CollectLayouts(Engine::SceneObject& scene, std::vector<Engine::Ref<Engine::SceneObject>>& levels) {
  // rfind from position 0 matches only at the start: "Level2" is taken, "OldLevel" is not.
  for (size_t i = 0; i < scene.ChildCount(); ++i)
    if (Engine::SceneObject* child = scene.Child(i); child->Name().rfind("Level", 0) == 0) levels.emplace_back(child);
}

// Only switches off: `keep` is not activated here, and a null `keep` turns every live layout off.
void KeepOnlyLayout(const std::vector<Engine::Ref<Engine::SceneObject>>& levels, const Engine::SceneObject* keep) {
  for (const auto& ref : levels)
    if (Engine::SceneObject* layout = ref.Get(); layout && layout != keep) layout->SetActive(false);
}

void GoToMapScene(DataHelper& data, bool completed) {
  Engine::Time::SetTimeScale(1);
  if (ToolBox::Has<SoundController>()) ToolBox::Get<SoundController>()->PlayUi();
  data.TryIncrementLevel(completed);
  data.Save();
  Engine::SceneManager::LoadScene(ToolBox::Get<Configs::GameSettings>()->IndexMenuScene);
}

}  // namespace Corvans::Controllers::BonusLevel
