/*
 * Prepares a simulated game's starting data and reads back its result. DescribeLevel checks that
 * the level exists and finds its scene; WritePreparedSave fills the folder before the game runs,
 * and ReadOutcome looks at the same folder afterwards. Each opens its own asset database and turns
 * a std::exception into false with its message. The two save functions point DataFolder at the
 * given folder and do not put the former path back.
 */
#include "app/simulate/PreparedSave.h"

#include <exception>

#include "core/persistence/ToolSaver.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/BuildList.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DiskWriter.h"
#include "state/configs/ConfigLevel.h"
#include "state/configs/ConfigMain.h"
#include "state/configs/GameSettings.h"
#include "state/data/DataGameState3.h"
#include "state/data/RemoteConfigs.h"
#include "state/save/GameStateStore.h"

namespace Corvans::App::Simulate {

namespace {
// Any name other than "variant_b" selects the default order. Null when the chosen reference is not
// set.
const Configs::ConfigCommonLevels* OrderOf(const Configs::ConfigMain& main, const std::string& order) {
  const auto& ref = order == "variant_b" ? main.LevelsVariantB : main.LevelsDefault;
  return ref ? ref.Get() : nullptr;
}
}  // namespace

bool DescribeLevel(const std::string& assets, const SaveSpec& spec, LevelInfo& out, std::string& error) {
  try {
    Engine::AssetDatabase db(assets);
    auto main = db.Load<Configs::ConfigMain>("configs/ConfigMain.json");
    const Configs::ConfigCommonLevels* levels = OrderOf(*main, spec.order);
    if (levels == nullptr) {
      error = "the configuration has no level order '" + spec.order + "'";
      return false;
    }
    // Filled before the level is looked up, because the message below needs it: 12 levels read as
    // "0 to 11".
    out.count = levels->Count();
    const Configs::ConfigLevel* level = levels->At(spec.level);
    if (level == nullptr) {
      error = "level " + std::to_string(spec.level) + " is outside the order (0 to " + std::to_string(out.count - 1) + ")";
      return false;
    }
    out.scene = level->SceneName;
    if (Engine::BuildList::Load(db, "build.json").ByName(out.scene) == nullptr) {
      error = "its scene " + out.scene + " is not in this build";
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

bool WritePreparedSave(const std::string& assets, const std::string& folder, const SaveSpec& spec, std::string& error) {
  try {
    Engine::AssetDatabase db(assets);
    auto settings = db.Load<Configs::GameSettings>("configs/GameSettings.json");
    auto main = db.Load<Configs::ConfigMain>("configs/ConfigMain.json");
    // Must come before the saves below, which are not given the folder themselves.
    Platform::DataFolder::SetPath(folder);
    // A new player's record, moved on to the level: what the game holds after the levels
    // before it were won, the level in progress not yet begun.
    Data::DataGameState3 state = main->InitState(false);
    state.CurrentLevel = spec.level;
    // One entry per level up to and including this one: level 3 gives four entries, 0 to 2
    // completed and 3 reset on the next line.
    state.Levels.assign(static_cast<size_t>(spec.level) + 1, Data::DataLevelPointState{true});
    state.Levels.back().Completed = false;
    state.LevelState.LevelIndex = -1;
    // 0 is a real purse; only a negative amount keeps what InitState gave.
    if (spec.money >= 0) state.Money = spec.money;
    if (spec.hardCurrency >= 0) state.HardCurrency = spec.hardCurrency;
    Plovex::Common::ToolSaver::Instance().SaveToJson(settings->PathSaves, state);
    Data::RemoteConfigs remote = settings->defaultRemoteConfig;
    remote.BalanceVariant = spec.variant;
    remote.LevelsVariant = spec.order;
    remote.Save();
    // Failed writes are learned of here, and only the first is passed on.
    const std::vector<std::string> failures = Platform::DiskWriter::Flush();
    if (!failures.empty()) {
      error = failures.front();
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// False means that nothing could be read; a save that was read but shows the level not won gives
// true with `completed` false.
bool ReadOutcome(const std::string& assets, const std::string& folder, const SaveSpec& spec, bool& completed,
                 long long& money, std::string& error) {
  try {
    Engine::AssetDatabase db(assets);
    auto settings = db.Load<Configs::GameSettings>("configs/GameSettings.json");
    auto main = db.Load<Configs::ConfigMain>("configs/ConfigMain.json");
    const Configs::ConfigCommonLevels* levels = OrderOf(*main, spec.order);
    Platform::DataFolder::SetPath(folder);
    Data::GameStateStore::Result r = Data::GameStateStore(settings->PathSaves).Read(*levels);
    if (!r.state) {
      error = "no save could be read after the run";
      return false;
    }
    const auto& points = r.state->Levels;
    // A save too short to hold the level counts as not completed; level 3 needs at least four
    // entries.
    completed = spec.level < static_cast<int>(points.size()) && points[static_cast<size_t>(spec.level)].Completed;
    money = r.state->Money;
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace Corvans::App::Simulate
