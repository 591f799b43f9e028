/*
 * Handles `corvans save`: `show` prints the saved state as JSON, and `prepare` is handed on to its
 * own command. For `show`, the path runs from the data folder to the level order the game would
 * use, then to GameStateStore, which needs that order to read the save, and last to the JSON
 * encoder. The state goes to stdout while remarks about unreadable or converted files go to
 * stderr, so the JSON can be piped on.
 */
#include "app/tools/SaveCommand.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "core/persistence/ToolSaver.h"
#include "engine/core/Log.h"
#include "engine/data/TypeOf.h"
#include "engine/scene/AssetDatabase.h"
#include "platform/storage/DataFolder.h"
#include "app/AppTypes.h"
#include "app/tools/SavePrepareCommand.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/data/RemoteConfigs.h"
#include "state/save/GameStateStore.h"

namespace Corvans::App {

namespace {
const char* kSaveUsage =
    "usage: corvans save show [options]\n"
    "       corvans save prepare [options]  (a new data folder standing at a level; see its --help)\n"
    "\n"
    "Prints the saved game state exactly as the game would load it: older binary saves are\n"
    "converted in memory, otherwise the JSON save is read. Nothing is written or deleted.\n"
    "Prints \"no save\" and exits with 1 when there is none.\n"
    "\n"
    "options:\n"
    "  --data-dir DIR   the game's data folder (default $XDG_DATA_HOME/corvans, else ~/.local/share/corvans)\n"
    "  --assets DIR     the authored assets folder\n"
    "  --pretty         indented JSON instead of the compact form the game writes\n"
    "  --help           show this text\n";
}  // namespace

int RunSaveCommand(const std::vector<std::string>& args) {
  // Without arguments the usage is an error message, on stderr with code 2; when asked for, it is
  // the answer, on stdout with code 0. The empty test comes first because args[0] does not exist
  // then.
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::fputs(kSaveUsage, args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  if (args[0] == "prepare") return RunSavePrepareCommand({args.begin() + 1, args.end()});
  if (args[0] != "show") {
    std::fprintf(stderr, "corvans save: unknown command '%s' (see corvans save --help)\n", args[0].c_str());
    return 2;
  }
  std::string dataDir, assets;
  bool pretty = false;
  // Starts at 1 because args[0] is the word "show".
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw std::invalid_argument(a + " needs a value");
      return args[++i];
    };
    try {
      if (a == "--help" || a == "-h") {
        std::fputs(kSaveUsage, stdout);
        return 0;
      } else if (a == "--data-dir") dataDir = DataDirValue(a, value());
      else if (a == "--assets") assets = value();
      else if (a == "--pretty") pretty = true;
      else throw std::invalid_argument("unknown option '" + a + "' (see corvans save --help)");
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "corvans save show: %s\n", e.what());
      return 2;
    }
  }
  Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
  // The authored configuration names templates of every part of the game.
  RegisterAppTypes();
  try {
    // Looking must not create the data folder either.
    std::filesystem::path folder = dataDir.empty() ? Platform::DataFolder::DefaultPath() : std::filesystem::path(dataDir);
    if (!std::filesystem::is_directory(folder)) {
      std::printf("no save\n");
      return 1;
    }
    // Has to come before the remote configuration and the store are read: neither is passed the
    // folder.
    Platform::DataFolder::SetPath(folder);
    Engine::AssetDatabase db(FindAssetsFolder(assets));
    auto settings = db.Load<Configs::GameSettings>("configs/GameSettings.json");
    auto main = db.Load<Configs::ConfigMain>("configs/ConfigMain.json");
    // The level order the game would use: the variant of the cached remote configuration.
    std::shared_ptr<Data::RemoteConfigs> remote = Data::RemoteConfigs::LoadConfig();
    // variant_b is used only if a remote configuration is cached, names it, and the main
    // configuration has that order; otherwise the default order is taken. The test of remote comes
    // first because it may be null.
    const Engine::AssetRef<Configs::ConfigCommonLevels>& levels =
        remote && remote->LevelsVariant == "variant_b" && main->LevelsVariantB ? main->LevelsVariantB : main->LevelsDefault;
    if (!levels) throw std::runtime_error("configs/ConfigMain.json has no level order");
    Data::GameStateStore store(settings->PathSaves);
    Data::GameStateStore::Result r = store.Read(*levels);
    // Unreadable files are named whether or not a state was found, so "no save" can be told apart
    // from a save that is there but cannot be read.
    for (const std::string& file : r.unreadable) std::fprintf(stderr, "corvans save show: cannot read %s\n", file.c_str());
    if (!r.state) {
      std::printf("no save\n");
      return 1;
    }
    if (r.converted) std::fprintf(stderr, "corvans save show: converted in memory from %s\n", r.source.c_str());
    // The encoder gets a plain pointer; r still owns the state and has to live until this call is
    // done.
    std::string json = Plovex::Common::ToolSaver::EncodeJson(Engine::TypeOf<Data::DataGameState3>(), r.state.get());
    // ordered_json keeps the keys in the order they were written; the plain json type would sort
    // them by name.
    if (pretty) json = nlohmann::ordered_json::parse(json).dump(2);
    std::printf("%s\n", json.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "corvans save show: %s\n", e.what());
    return 2;
  }
  return 0;
}

}  // namespace Corvans::App
