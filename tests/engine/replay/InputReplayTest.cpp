#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/EngineSystems.h"
#include "engine/EngineTypes.h"
#include "engine/input/Input.h"
#include "engine/replay/InputPlayer.h"
#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Screen.h"
#include "engine/time/Time.h"
#include "tests/support/TestSupport.h"

using namespace Engine;

namespace {
// Game code that feeds the input itself (in frame 3): part of the simulation, so a replay
// runs it again rather than replaying what it fed.
class Feeder : public Component {
 public:
  std::vector<std::string>* seen = nullptr;
  void Update() override {
    if (Time::FrameCount() == 3) Input::InjectKeyDown(KeyCode::Space);
  }
  void OnApplicationFocus(bool focused) override { seen->push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { seen->push_back(paused ? "pause" : "resume"); }
};

// What each frame's input showed, and the application calls between frames.
std::vector<std::string> RunFrames(const std::function<void(long long frame)>& beforeFrame, DeviceListener* listener) {
  TestSupport::HeadlessEngine engine;
  EngineSystems systems(engine.Rt());
  systems.Input().SetListener(listener);
  engine.LoadScene(R"({"objects": [{"name": "Game"}]})");
  std::vector<std::string> seen;
  FindObject("Game")->AddComponent<Feeder>()->seen = &seen;
  for (long long frame = 1; frame <= 6; ++frame) {
    beforeFrame(frame);
    engine.Frames(1);
    std::string line = "frame " + std::to_string(frame) + ":";
    for (const InputEvent& e : Input::FrameEvents())
      line += " " + std::to_string(static_cast<int>(e.type)) + "/" + std::to_string(e.pointerId) + "@" +
              std::to_string(e.value.x);
    line += " screen " + std::to_string(Screen::Width());
    seen.push_back(line);
  }
  systems.Input().SetListener(nullptr);
  return seen;
}
}  // namespace

// A run fed from outside — pointers (one pressed again in the frame it went up, so it waits a
// frame), a key, the screen's size, focus and pause — is recorded with the frames its input
// phases saw, and played back into a fresh engine it gives the same frames; game code that
// feeds input itself is not recorded, and runs again in the replay.
TEST(InputReplay, APlayedBackRecordingFeedsEachFrameWhatItsRecordingSaw) {
  RegisterEngineTypes();
  Screen::SetSize(1280, 720);
  TestSupport::TempDir dir;
  const std::string path = (dir.Path() / "run.replay").string();
  auto feed = [](long long frame) {
    if (frame == 1) Input::InjectPointerDown(-1, {10, 10});
    if (frame == 2) {
      Input::InjectPointerMove(-1, {20, 10});
      Input::InjectPointerUp(-1, {20, 10});
      Input::InjectPointerDown(-1, {30, 10});  // pressed again: applied in frame 3
    }
    if (frame == 4) {
      Input::Deliver(DeviceEvent::Focus(false));
      Input::Deliver(DeviceEvent::Pause(true));
      Input::Deliver(DeviceEvent::ScreenSize(800, 600));
    }
    if (frame == 5) {
      Input::InjectKeyUp(KeyCode::Space);
      Input::Deliver(DeviceEvent::Pause(false));
      Input::Deliver(DeviceEvent::Focus(true));
    }
  };
  std::vector<std::string> recorded;
  {
    ReplayWriter writer(path);
    ReplayHeader h;
    h.version = "test";
    writer.Begin(h);
    recorded = RunFrames(feed, &writer);
    writer.End(6, 0);
    ASSERT_TRUE(writer.Flush()) << writer.Error();
  }
  const std::string text = dir.Read("run.replay");
  EXPECT_NE(text.find("2 down -1 30 10\n"), std::string::npos) << "recorded as pushed; the input defers it again:\n" << text;
  EXPECT_EQ(text.find("key-down"), std::string::npos) << "the game's own input is not recorded:\n" << text;
  EXPECT_NE(text.find("5 key-up Space\n"), std::string::npos) << text;
  EXPECT_NE(text.find("4 screen 800 600\n"), std::string::npos) << text;

  Replay replay;
  ReplayReadResult read = ReadReplayFile(path, "test", replay);
  ASSERT_TRUE(read.Ok()) << read.error;
  Screen::SetSize(1280, 720);
  InputPlayer player(replay);
  std::vector<std::string> replayed = RunFrames([&](long long frame) { player.BeforeFrame(frame); }, nullptr);
  EXPECT_EQ(replayed, recorded);
  EXPECT_NE(std::find(recorded.begin(), recorded.end(), "blur"), recorded.end());

  // The player compares the checkpoints it is given and keeps the first that differs.
  replay.checks = {{2, 0xaa}, {4, 0xbb}, {6, 0xcc}};
  InputPlayer checker(replay);
  EXPECT_TRUE(checker.CheckDue(2));
  EXPECT_FALSE(checker.CheckDue(3));
  checker.Check(2, 0xaa);
  EXPECT_EQ(checker.PartedAt(), -1);
  checker.Check(4, 0xb0);
  checker.Check(6, 0xc0);
  EXPECT_EQ(checker.PartedAt(), 4);
  EXPECT_EQ(checker.PartedHash(), 0xb0u);
  EXPECT_EQ(checker.RecordedHash(), 0xbbu);
}
