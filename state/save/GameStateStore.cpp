#include "state/save/GameStateStore.h"

#include <filesystem>

#include "core/persistence/ToolSaver.h"
#include "core/tools/PlovexLogger.h"
#include "engine/data/TypeOf.h"
#include "platform/storage/KeepAside.h"
#include "state/save/SaveMigration.h"

namespace Corvans::Data {

namespace {
using Plovex::Common::ToolSaver;

Plovex::Common::PlovexLogger& logger() {
  static Plovex::Common::PlovexLogger l("DataHelper", true);
  return l;
}

bool Exists(const std::string& file) {
  std::error_code ec;
  return std::filesystem::exists(file, ec);
}
}  // namespace

GameStateStore::Result GameStateStore::Read(const Configs::ConfigCommonLevels& levels) const {
  ToolSaver& saver = ToolSaver::Instance();
  Result r;
  if (std::shared_ptr<DataGameState> oldest = saver.Load<DataGameState>(pathSaves_)) {
    r.state = std::make_unique<DataGameState3>(ConvertToVersion3(ConvertToVersion2(*oldest), levels));
    r.converted = true;
    r.source = Engine::TypeOf<DataGameState>().shortName;
    r.converted_files.push_back(ToolSaver::PathFor<DataGameState>(pathSaves_));
  } else if (Exists(ToolSaver::PathFor<DataGameState>(pathSaves_))) {
    r.unreadable.push_back(ToolSaver::PathFor<DataGameState>(pathSaves_));
  }
  if (std::shared_ptr<DataGameState2> middle = saver.Load<DataGameState2>(pathSaves_)) {
    r.state = std::make_unique<DataGameState3>(ConvertToVersion3(*middle, levels));
    r.converted = true;
    r.source = Engine::TypeOf<DataGameState2>().shortName;
    r.converted_files.push_back(ToolSaver::PathFor<DataGameState2>(pathSaves_));
  } else if (Exists(ToolSaver::PathFor<DataGameState2>(pathSaves_))) {
    r.unreadable.push_back(ToolSaver::PathFor<DataGameState2>(pathSaves_));
  }
  if (r.state) return r;
  if (std::shared_ptr<DataGameState3> current = saver.LoadJson<DataGameState3>(pathSaves_)) {
    r.state = std::make_unique<DataGameState3>(std::move(*current));
    r.source = Engine::TypeOf<DataGameState3>().shortName;
  } else if (Exists(ToolSaver::JsonPathFor<DataGameState3>(pathSaves_))) {
    r.unreadable.push_back(ToolSaver::JsonPathFor<DataGameState3>(pathSaves_));
  }
  return r;
}

GameStateStore::Result GameStateStore::Load(const Configs::ConfigCommonLevels& levels) const {
  Result r = Read(levels);
  for (const std::string& file : r.unreadable) {
    std::filesystem::path aside = Platform::KeepAside(file);
    logger().LogError("the save " + file + " could not be read; kept as " + aside.string());
  }
  if (r.converted) {
    std::string json = ToolSaver::JsonPathFor<DataGameState3>(pathSaves_);
    if (Exists(json)) {
      std::filesystem::path aside = Platform::KeepAside(json, "replaced");
      logger().LogError("an older save was converted over " + json + "; the old file is kept as " + aside.string());
    }
    for (const std::string& file : r.converted_files) {
      std::error_code ec;
      std::filesystem::remove(file, ec);
      std::filesystem::remove(file + ".json", ec);
      // An old file left in place would be converted again over newer progress next time.
      if (ec && Exists(file)) Platform::KeepAside(file, "converted");
    }
  }
  return r;
}

}  // namespace Corvans::Data
