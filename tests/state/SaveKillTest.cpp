// Saves against kills: a copy of the test process is stopped right after each file step of a
// conversion or a save (as a kill at that exact point would), or killed with SIGKILL at
// random moments while it saves; what it leaves on disk is then loaded as the game loads it.
// The parent never saves itself, so the disk worker runs in the copies only.
#include <algorithm>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "core/persistence/ToolSaver.h"
#include "engine/scene/AssetDatabase.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DiskWriter.h"
#include "platform/storage/FileOps.h"
#include "platform/storage/Preferences.h"
#include "state/configs/ConfigLevel.h"
#include "state/data/DataUserSettings.h"
#include "state/save/GameStateStore.h"
#include "tests/state/StateWorld.h"

using namespace Corvans::Data;
using Plovex::Common::ToolSaver;
using StateTests::StateWorld;

namespace {

constexpr int kStopped = 42;

// Runs `body` in a copy of this process that ends right after its `stop`-th finished file
// step. Returns true when the copy was stopped, false when `body` finished first.
bool StopAfterStep(int stop, const std::function<void()>& body) {
  int code = TestSupport::RunInChild([&] {
    static std::atomic<int> steps;
    steps = 0;
    Platform::FileOps::SetHookForTests([stop](const Platform::FileEvent& e) {
      if (e.done && ++steps == stop) _exit(kStopped);
    });
    body();
    Platform::DiskWriter::Flush();
  });
  EXPECT_TRUE(code == 0 || code == kStopped) << "the copy ended with " << code;
  return code == kStopped;
}

void Empty(const std::filesystem::path& folder) {
  for (const auto& e : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(e.path());
}

std::string LevelsJson(int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += i ? ",{\"Completed\":true}" : "{\"Completed\":true}";
  return s + "]";
}

size_t Temporaries(const std::filesystem::path& folder) {
  size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    n += Platform::AtomicFile::IsTemporaryName(e.path().filename().string());
  return n;
}

}  // namespace

// The converted record reaches the disk before the files it came from are set aside: after a
// stop at any step one complete save holds the old progress, and the finished conversion
// leaves no old file to convert again.
TEST(SaveKill, AStopAfterAnyStepOfAConversionKeepsTheProgress) {
  StateWorld w;
  auto levels = w.engine.Rt().Assets().Load<Corvans::Configs::ConfigCommonLevels>("configs/Levels.json");
  struct Case {
    const char* what;
    std::vector<const char*> oldFiles;  // fixtures copied under their own names
    std::string json;                   // a JSON save beside them, replaced by the conversion
  } cases[] = {
      {"the middle version alone", {"gs2"}, ""},
      {"both old versions over a JSON save", {"gs1", "gs2"}, R"({"Money": 1, "Levels": [{"Completed": false}]})"},
  };
  for (const Case& c : cases) {
    int stop = 1;
    for (;; ++stop) {
      ASSERT_LT(stop, 200) << c.what << ": the conversion never finished";
      Empty(w.data.Path());
      for (const char* f : c.oldFiles)
        w.CopyFixture(std::string(f) + "_basic.bin", std::string("save_DataGameState") + (f[2] == '2' ? "2" : ""));
      if (!c.json.empty()) w.data.Write("save_DataGameState3.json", c.json);
      bool stopped = StopAfterStep(stop, [&] { w.StartScene(); });
      GameStateStore::Result r = GameStateStore("/save").Read(*levels);
      ASSERT_TRUE(r.state) << c.what << ", stopped after step " << stop << ": no save";
      EXPECT_EQ(r.state->Money, 12345) << c.what << ", stopped after step " << stop;
      if (!stopped) break;
    }
    EXPECT_GT(stop, 4) << c.what << ": the conversion has several steps";
    EXPECT_FALSE(std::filesystem::exists(w.data.Path() / "save_DataGameState2")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(w.data.Path() / "save_DataGameState")) << c.what;
    EXPECT_EQ(!c.json.empty(), !w.FilesStartingWith("save_DataGameState3.json.replaced-").empty()) << c.what;
  }
}

// A save and a preferences flush at a scene's end: after a stop at any step each file holds
// the previous or the new contents, whole; the temporaries the stops left go when the data
// folder is next opened.
TEST(SaveKill, AStopAfterAnyStepOfASaveLeavesThePreviousOrTheNewOne) {
  StateWorld w;
  const std::string previous = R"({"Money": 100, "Levels": )" + LevelsJson(10000) + "}";  // several write chunks
  int stop = 1;
  bool sawNew = false;
  for (;; ++stop) {
    ASSERT_LT(stop, 200) << "the save never finished";
    w.data.Write("save_DataGameState3.json", previous);
    w.data.Write("prefs.json", R"({"user_settings_sound": 1})");
    bool stopped = StopAfterStep(stop, [&] {
      w.StartScene();
      w.Helper().AddMoney(50, "level_reward");
      DataUserSettings::SetBool(DataUserSettings::SOUND, false);
      w.EndScene();
    });
    auto loaded = ToolSaver::Instance().LoadJson<DataGameState3>("/save");
    ASSERT_TRUE(loaded) << "stopped after step " << stop;
    EXPECT_TRUE(loaded->Money == 100 || loaded->Money == 150) << loaded->Money << " after step " << stop;
    EXPECT_EQ(loaded->Levels.size(), 10000u);
    sawNew = sawNew || loaded->Money == 150;
    Platform::Preferences::Reload();
    TestSupport::LogCapture logs;
    int sound = Platform::Preferences::GetInt(DataUserSettings::SOUND, -1);
    EXPECT_TRUE(sound == 0 || sound == 1) << "preferences after step " << stop;
    EXPECT_FALSE(logs.Contains("could not be read"));
    if (!stopped) break;
  }
  EXPECT_TRUE(sawNew);
  EXPECT_GT(Temporaries(w.data.Path()), 0u) << "some stops came mid-write";
  Platform::DataFolder::SetPath(w.data.Path());
  Platform::DataFolder::Open();
  EXPECT_EQ(Temporaries(w.data.Path()), 0u);
}

// Real kills at random moments of a copy that saves as fast as it can: the save and the
// preferences on disk are always whole, at least as new as the last save the copy saw flushed
// (and as what the previous copy left), and no newer than the last one it handed over.
TEST(SaveKill, SigkillWhileSavingLeavesWholeFilesNoOlderThanTheLastFlushed) {
  StateWorld w;
  std::mt19937 rng(20261225);
  int64_t save = 0, counter = 0;  // what the previous copy left
  for (int round = 0; round < 20; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      DataGameState3 s;
      s.Levels.resize(5000);  // about 100 KB: two write chunks
      // Both files only ever grow: the save and the preference may land in either order, so
      // a copy goes on from the larger of the two.
      if (auto current = ToolSaver::Instance().LoadJson<DataGameState3>("/save")) s.Money = current->Money;
      s.Money = std::max<int64_t>(s.Money, Platform::Preferences::GetInt("counter", 0));
      for (;;) {
        int64_t handed[2] = {0, ++s.Money};
        ssize_t ignored = write(fds[1], handed, sizeof handed);
        ToolSaver::Instance().SaveToJson("/save", s);
        Platform::Preferences::SetInt("counter", static_cast<int32_t>(s.Money));
        Platform::Preferences::Save();
        if (s.Money % 4 == 0) {
          Platform::DiskWriter::Flush();
          int64_t flushed[2] = {1, s.Money};
          ignored = write(fds[1], flushed, sizeof flushed);
        }
        (void)ignored;
      }
    }
    ASSERT_GT(pid, 0);
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(2, 40)(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    int64_t lastHanded = std::max(save, counter), lastFlushed = 0, record[2];
    while (read(fds[0], record, sizeof record) == static_cast<ssize_t>(sizeof record))
      (record[0] ? lastFlushed : lastHanded) = record[1];
    close(fds[0]);
    auto loaded = ToolSaver::Instance().LoadJson<DataGameState3>("/save");
    if (save == 0 && lastFlushed == 0 && !loaded) continue;  // killed before the first save landed
    ASSERT_TRUE(loaded) << "round " << round;
    EXPECT_EQ(loaded->Levels.size(), 5000u);
    EXPECT_GE(loaded->Money, std::max(lastFlushed, save)) << "round " << round;
    EXPECT_LE(loaded->Money, lastHanded) << "round " << round;
    Platform::Preferences::Reload();
    int64_t now = Platform::Preferences::GetInt("counter", 0);
    EXPECT_GE(now, std::max(lastFlushed, counter)) << "round " << round;
    EXPECT_LE(now, lastHanded) << "round " << round;
    save = loaded->Money;
    counter = now;
  }
  EXPECT_GT(save, 0);
}
