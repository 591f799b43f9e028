/*
 * Gives state tests a complete world: the constructor writes the configuration as JSON assets and
 * points the storage layer at an empty folder, `StartScene` loads a scene that brings up the
 * tools, and `EndScene` unloads it. `Helper` works only after `StartScene`, as the scene registers
 * the tool it returns. The file helpers flush the disk writer before they look, so a test sees
 * finished saves and not queued ones.
 */
#pragma once
// A headless engine over a small authored configuration (a ten-level order mixing normal,
// night and helicopter levels) and a temporary data folder: scenes whose start-up registers
// GameSettings, ConfigMain and DataHelper, as the game's scenes do.
#include <filesystem>
#include <fstream>
#include <string>

#include "core/registry/ToolBox.h"
#include "engine/scene/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DiskWriter.h"
#include "platform/storage/Preferences.h"
#include "state/StateTypes.h"
#include "state/controllers/DataHelper.h"
#include "tests/support/TestSupport.h"

namespace StateTests {

struct StateWorld {
  // Declared before `engine`, so it is destroyed after it: the folder is still there for saves
  // made while the engine shuts down, and its destructor flushes them.
  TestSupport::TempDir data;
  TestSupport::HeadlessEngine engine;

  // `settingsExtra` is spliced in after the last property of the settings object, so it must be
  // empty or start with a comma, such as `, "Key": 1`.
  explicit StateWorld(const std::string& settingsExtra = "") {
    Corvans::RegisterStateTypes();
    Platform::DataFolder::SetPath(data.Path());
    // Must follow `SetPath`; preferences kept from an earlier test's folder would otherwise show
    // up in this one.
    Platform::Preferences::Reload();
    auto& a = engine.Assets();
    a.Write("configs/GameSettings.json",
            R"({"type": "Corvans.Configs.GameSettings", "PathSaves": "/save", "defaultRemoteConfig": {"BalanceVariant": "main"})" +
                settingsExtra + "}");
    a.Write("configs/Balance.json", R"({"type": "ConfigBalance", "UpgradeToNewBalanceMaxMoney": 5000,
      "BasePriceNumber": 100, "BasePriceAttack": 150, "BasePriceHealth": 200, "LevelPricesScale": 1})");
    // The position is the level's index: index 2 is the night level and index 5 the helicopter
    // one.
    const char* kinds[] = {"LEVEL", "LEVEL", "NIGHT", "LEVEL", "LEVEL", "HELICOPTER", "LEVEL", "LEVEL", "LEVEL", "LEVEL"};
    std::string order;
    for (int i = 0; i < 10; ++i) {
      std::string file = "configs/l" + std::to_string(i) + ".json";
      a.Write(file, std::string(R"({"type": "ConfigLevel", "LevelType": ")") + kinds[i] + R"(", "EnemyRewards": [10, 20, 30]})");
      // Builds the inside of a JSON array: i = 0 adds `"configs/l0.json"`, i = 1 adds `,
      // "configs/l1.json"`.
      order += (i ? ", \"" : "\"") + file + "\"";
    }
    a.Write("configs/Levels.json", R"({"type": "ConfigCommonLevels", "LevelsOrder": [)" + order + "]}");
    a.Write("configs/ConfigMain.json", R"({"type": "ConfigMain", "BalanceMain": "configs/Balance.json",
      "LevelsDefault": "configs/Levels.json",
      "InitGameState": {"Money": 200, "HardCurrency": 5, "Levels": [{"Completed": false}]},
      "DebugGameState": {"Money": 9999, "Levels": [{"Completed": true}, {"Completed": false}], "CurrentLevel": 1}})");
    a.Write("configs/DataHelper.json", R"({"type": "Corvans.Controllers.DataHelper"})");
  }

  void StartScene() {
    engine.LoadScene(R"({"objects": [{"name": "[SETUP]", "components": [{"type": "SceneStarter",
      "Tools": ["configs/GameSettings.json", "configs/ConfigMain.json", "configs/DataHelper.json"]}]}]})");
  }
  void EndScene() {
    Engine::SceneManager::UnloadActiveScene();
    engine.Frames(1);
  }
  Corvans::Controllers::DataHelper& Helper() { return *Plovex::Common::ToolBox::Get<Corvans::Controllers::DataHelper>(); }

  // The data folder's files once every queued save is made.
  std::filesystem::path File(const std::string& name) const {
    Platform::DiskWriter::Flush();
    return data.Path() / name;
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
  void CopyFixture(const std::string& fixture, const std::string& as) const {
    // `File` flushes first, so a save queued earlier cannot land on top of the fixture.
    std::filesystem::copy_file(std::string(CORVANS_TEST_FIXTURES) + "/nrbf/" + fixture, File(as),
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    Platform::DiskWriter::Flush();
    std::vector<std::string> out;
    // `rfind` with position 0 tests the start of the name only. The directory is walked in no
    // particular order, so callers must not rely on the order of the result.
    for (const auto& e : std::filesystem::directory_iterator(data.Path()))
      if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
    return out;
  }
};

}  // namespace StateTests
