#include "core/registry/SceneStarter.h"

#include <exception>
#include <stdexcept>

#include "core/registry/INeedInitialization.h"
#include "core/registry/ToolBox.h"
#include "engine/data/TypeBuilder.h"
#include "engine/time/Application.h"
#include "platform/storage/DiskWriter.h"

namespace Plovex::Common {

void SceneStarter::Describe(Engine::TypeBuilder<SceneStarter>& t) {
  t.Field("CommonTools", &SceneStarter::CommonTools).Field("Tools", &SceneStarter::Tools).ExecutionOrder(kExecutionOrder);
}

void SceneStarter::Awake() {
  Engine::Application::SetTargetFrameRate(60);
  std::vector<Engine::AssetRef<Engine::Asset>> all;
  if (CommonTools) all = CommonTools->Tools;
  all.insert(all.end(), Tools.begin(), Tools.end());
  for (const auto& asset : all) {
    try {
      if (!asset) throw std::runtime_error("an entry of the asset list is empty");
      RegisterAsset(*asset);
    } catch (const std::exception& e) {
      logger.LogException(e);
    }
  }
}

void SceneStarter::RegisterAsset(const Engine::Asset& asset) {
  // The registry never holds the authored asset, so nothing a scene changes outlives it.
  std::shared_ptr<Engine::Asset> copy = asset.Clone();
  if (auto* init = dynamic_cast<INeedInitialization*>(copy.get())) init->Initialize();
  ToolBox::Add(copy);
}

void SceneStarter::OnDestroy() {
  // Every entry gets its call even when one fails, and the registry is cleared regardless:
  // a failing save must not leave the next scene a stale registry.
  std::vector<std::pair<INeedDestroy*, std::shared_ptr<void>>> finishing;
  for (const ToolBox::Entry& e : ToolBox::Instance().Box())
    if (e.needDestroy) finishing.emplace_back(e.needDestroy, e.owner);
  for (auto& [entry, keepAlive] : finishing) {
    try {
      entry->OnDestroy();
    } catch (const std::exception& e) {
      logger.LogException(e);
    } catch (...) {
      logger.LogException(std::runtime_error("an error that is not a std::exception"));
    }
  }
  ToolBox::Clear();
  // The scene's saves are on disk before the next scene reads them; a failure was logged by
  // the disk worker when it happened.
  Platform::DiskWriter::Flush();
}

}  // namespace Plovex::Common
