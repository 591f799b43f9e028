#pragma once
// The start-up component every scene holds. When the scene starts (before any other
// component wakes) it registers private copies of the scene's configuration assets; when the
// scene ends (after every other component is gone) it lets the registry entries that need it
// finish, then empties the registry.
#include <vector>

#include "core/registry/ConfigBundle.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/Asset.h"
#include "engine/scene/Component.h"

namespace Plovex::Common {

class SceneStarter : public Engine::Component {
 public:
  static constexpr int kExecutionOrder = -10000;

  Engine::AssetRef<ConfigBundle> CommonTools;
  std::vector<Engine::AssetRef<Engine::Asset>> Tools;

  static void Describe(Engine::TypeBuilder<SceneStarter>& t);
  void Awake() override;
  void OnDestroy() override;

 private:
  void RegisterAsset(const Engine::Asset& asset);
  PlovexLogger logger{"SceneStarter", true};
};

}  // namespace Plovex::Common
