// The game's saves as the main thread sees them: what one DataHelper-sized save costs the
// frame that makes it, how long a save of 10^5 and 10^6 array elements takes to load, and how
// long preference files of 10^5 and 10^6 keys take to load and to flush.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/persistence/ToolSaver.h"
#include "engine/core/Log.h"
#include "engine/data/TypeOf.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "state/StateTypes.h"
#include "state/data/DataGameState3.h"
#if __has_include("platform/storage/DiskWriter.h")
#include "platform/storage/DiskWriter.h"
#define CORVANS_BENCH_FLUSH() Platform::DiskWriter::Flush()
#else
#define CORVANS_BENCH_FLUSH() (void)0
#endif

using Corvans::Data::DataGameState3;
using Plovex::Common::ToolSaver;

namespace {

struct Folder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("corvans-bench-saves-" + std::to_string(::getpid()));
  Folder() {
    Corvans::RegisterStateTypes();
    std::filesystem::create_directories(path);
    Platform::DataFolder::SetPath(path);
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Error);
  }
  ~Folder() {
    CORVANS_BENCH_FLUSH();
    std::filesystem::remove_all(path);
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
  }
};

// A save as a player has it after some weeks: a few dozen levels, a level in progress.
DataGameState3 PlayerState(size_t levels) {
  DataGameState3 s;
  s.Money = 1'234'567;
  s.HardCurrency = 40;
  s.CurrentLevel = static_cast<int>(levels) - 1;
  s.Levels.resize(levels, Corvans::Data::DataLevelPointState{true});
  s.BaseImprovementsIndexes = {0, 1, 2, 3, 4};
  s.LevelState.LevelNumber = 5;
  for (int i = 0; i < 6; ++i) s.LevelState.CorvanStates.push_back(Corvans::Data::DataCorvanState(i));
  return s;
}

// What a save costs the frame that makes it.
void BM_SaveMainThread(benchmark::State& state) {
  Folder folder;
  ToolSaver saver;
  DataGameState3 s = PlayerState(40);
  for (auto _ : state) {
    ++s.Money;
    saver.SaveToJson("/save", s);
  }
  CORVANS_BENCH_FLUSH();  // after the timed loop
}
BENCHMARK(BM_SaveMainThread)->Unit(benchmark::kMicrosecond);

// Loading a save whose level list holds N entries, from a file on disk.
void BM_LoadSaveElements(benchmark::State& state) {
  Folder folder;
  DataGameState3 s = PlayerState(static_cast<size_t>(state.range(0)));
  folder.Write("save_DataGameState3.json", ToolSaver::EncodeJson(Engine::TypeOf<DataGameState3>(), &s));
  ToolSaver saver;
  for (auto _ : state) {
    auto loaded = saver.LoadJson<DataGameState3>("/save");
    if (!loaded || loaded->Levels.size() != s.Levels.size()) state.SkipWithError("the save did not load");
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_LoadSaveElements)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

std::string PreferencesText(int64_t keys) {
  std::string text = "{";
  for (int64_t i = 0; i < keys; ++i) text += (i ? ",\"key_" : "\"key_") + std::to_string(i) + "\":1";
  return text + "}";
}

// Reading a preferences file of N keys (the first lookup reads the file).
void BM_LoadPreferences(benchmark::State& state) {
  Folder folder;
  folder.Write("prefs.json", PreferencesText(state.range(0)));
  for (auto _ : state) {
    Platform::Preferences::Reload();
    benchmark::DoNotOptimize(Platform::Preferences::GetInt("key_7", -1));
  }
}
BENCHMARK(BM_LoadPreferences)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One changed key of N flushed, as the settings dialog does.
void BM_FlushPreferences(benchmark::State& state) {
  Folder folder;
  folder.Write("prefs.json", PreferencesText(state.range(0)));
  Platform::Preferences::Reload();
  int value = 0;
  for (auto _ : state) {
    Platform::Preferences::SetInt("user_settings_sound", ++value & 1);
    Platform::Preferences::Save();
  }
  CORVANS_BENCH_FLUSH();  // after the timed loop
}
BENCHMARK(BM_FlushPreferences)->Arg(10'000)->Arg(100'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
