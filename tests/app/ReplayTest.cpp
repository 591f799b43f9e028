#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/CommandLine.h"
#include "app/FrameLoop.h"
#include "app/GameRunner.h"
#include "app/autopilot/ButtonChoice.h"
#include "app/autopilot/Eyes.h"
#include "app/autopilot/Hand.h"
#include "app/autopilot/Screen.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/support/TestSupport.h"

using TestSupport::RunCommand;
using Engine::Vector2;

namespace {
// Plays as a player would, through the pointer and the keys only: on the level map it drags
// the map, turns the wheel and taps the card's Play button; in the mission it answers the
// level's opening dialogs as the autopilot would, walks with a key and with two joystick drags,
// then pauses and taps the pause dialog's Menu button back to the map.
class ScriptedPlayer final : public Corvans::App::FrameHost {
 public:
  bool walked = false;
  int menuVisits = 0, missionVisits = 0;

  void BeforeFrame() override {
    Engine::Runtime& rt = *Engine::Runtime::Current();
    const std::string& scene = rt.ActiveScene().Name();
    if (scene != scene_) {
      scene_ = scene;
      t_ = 0;
      ready_ = false;
      quiet_ = 0;
      menuVisits += scene == "Menu";
      missionVisits += scene == "Campaign_01";
    }
    ++t_;
    if (scene == "Menu" && menuVisits == 1) OnMap();
    if (scene == "Campaign_01") InMission();
  }

 private:
  void OnMap() {
    if (t_ == 40) Engine::Input::InjectPointerDown(-1, {640, 300});
    if (t_ > 40 && t_ <= 60) Engine::Input::InjectPointerMove(-1, {640.0f - 9.5f * static_cast<float>(t_ - 40), 300});
    if (t_ == 61) Engine::Input::InjectPointerUp(-1, {450, 300});
    if (t_ == 70) Engine::Input::InjectScroll({640, 360}, {0, 1});
    Tap("Canvas/LevelCard/Play", 90);
  }

  void InMission() {
    hand_.BeforeFrame();
    if (!ready_) {
      AnswerDialogs();
      return;
    }
    const int t = t_ - readyAt_;
    if (t == 30) Engine::Input::InjectKeyDown(Engine::KeyCode::W);
    if (t == 60) Engine::Input::InjectKeyUp(Engine::KeyCode::W);
    const Vector2 centre{400, 200};
    if (t == 80) {
      start_ = Commander();
      Engine::Input::InjectPointerDown(0, centre);
    }
    if (t > 80 && t <= 200) {
      const float a = static_cast<float>(t - 80) * 0.05f;
      Engine::Input::InjectPointerMove(0, centre + Vector2{80 * std::sin(a), 80 * std::cos(a)});
    }
    if (t == 140) walked = Engine::Vector3::Distance(start_, Commander()) > 1;  // half way round
    if (t == 201) Engine::Input::InjectPointerUp(0, centre);
    if (t == 230) Engine::Input::InjectPointerDown(0, {700, 250});
    if (t > 230 && t <= 260) Engine::Input::InjectPointerMove(0, {700.0f + 3.0f * static_cast<float>(t - 230), 250});
    if (t == 261) Engine::Input::InjectPointerUp(0, {790, 250});
    Tap("PauseButton", t, 300);
    Tap("ButtonMenu", t, 330);  // the pause dialog's
  }

  // The level opens with its intro and the upgrades (with their tutorial): the autopilot's own
  // eyes and choices answer them through the same input; the script starts once the joystick
  // shows and nothing has been left to tap for a second.
  void AnswerDialogs() {
    if (t_ % 6 != 0 || hand_.Tapping()) return;
    eyes_.Look(screen_);
    Corvans::App::Autopilot::ButtonChoiceContext context;
    context.frame = t_;
    context.wantToPlay = false;
    Corvans::App::Autopilot::ButtonRole role{};
    if (const Corvans::App::Autopilot::SeenButton* b = choice_.Choose(screen_, context, role)) {
      hand_.Tap(b->centre);
      choice_.Tapped(*b, screen_, t_);
      quiet_ = 0;
      return;
    }
    const Engine::SceneObject* stick = Engine::FindObject("Floating Joystick");
    if (stick == nullptr || !stick->ActiveInHierarchy()) return;
    quiet_ += 6;
    if (quiet_ < 60) return;
    ready_ = true;
    readyAt_ = t_;
  }

  // A press and a release two frames later at the centre of the widget, as a finger taps it.
  void Tap(const char* path, int at) { Tap(path, t_, at); }
  void Tap(const char* path, int now, int at) {
    if (now != at && now != at + 2) return;
    Engine::SceneObject* button = Engine::FindObject(path);
    ASSERT_NE(button, nullptr) << path;
    const Vector2 centre = button->GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center();
    if (now == at)
      Engine::Input::InjectPointerDown(1, centre);
    else
      Engine::Input::InjectPointerUp(1, centre);
  }

  static Engine::Vector3 Commander() {
    Engine::SceneObject* group = Engine::FindObject("[SCENE]/ControlGroup");
    return group ? group->GetTransform().Position() : Engine::Vector3{};
  }

  std::string scene_;
  int t_ = 0;
  bool ready_ = false;
  int readyAt_ = 0, quiet_ = 0;
  Engine::Vector3 start_;
  Corvans::App::Autopilot::Eyes eyes_;
  Corvans::App::Autopilot::Screen screen_;
  Corvans::App::Autopilot::ButtonChoice choice_{1};
  Corvans::App::Autopilot::Hand hand_;
};

std::string EndLine(const std::string& recording) {
  const size_t at = recording.rfind("\nend ");
  return at == std::string::npos ? "" : recording.substr(at + 1, recording.size() - at - 2);
}

// "replay matched its recording: N frames, state hash H" with the recording's own N and H.
std::string MatchLine(const std::string& recording) {
  const std::string end = EndLine(recording);  // "end N H"
  const size_t space = end.rfind(' ');
  return "replay matched its recording: " + end.substr(4, space - 4) + " frames, state hash " + end.substr(space + 1);
}

const char* kMenuSave = R"({"Money": 900, "CurrentLevel": 1, "Levels": [{"Completed": true}, {"Completed": false}]})";
}  // namespace

// A run of the menu and a mission, played through the pointer and keys — the map dragged and
// scrolled, a real button tapped, the commander walked with a key and joystick drags, the
// title bar's Menu button tapped — is recorded with the data folder it started from, and
// replayed headless in a folder of its own it ends in the recorded state; so it does in the
// window.
TEST(Replay, ARecordedRunOfTheMenuAndAMissionReplaysToTheSameStateHash) {
  TestSupport::TempDir data, out;
  data.Write("save_DataGameState3.json", kMenuSave);
  const std::string recording = (out.Path() / "menu.replay").string();
  Corvans::App::Options o;
  o.headless = true;
  o.frames = 1600;
  o.seed = 7;
  o.scene = "Menu";
  o.dataDir = data.Path().string();
  o.record = recording;
  o.logLevel = Engine::LogLevel::Warning;
  ScriptedPlayer player;
  ASSERT_EQ(Corvans::App::RunGame(o, &player), 0);
  EXPECT_EQ(player.missionVisits, 1) << "the card's Play opened the mission";
  EXPECT_EQ(player.menuVisits, 2) << "its Menu button led back";
  EXPECT_TRUE(player.walked) << "the joystick moved the commander";

  const std::string text = out.Read("menu.replay");
  for (const char* line : {"\nscene Menu\n", "\nfile save_DataGameState3.json ", " down -1 640 300\n", " move 0 ",
                           " up 1 ", " wheel -1 640 360 0 1\n", " key-down W\n", " key-up W\n", "\n600 check "})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  ASSERT_EQ(EndLine(text).rfind("end 1600 ", 0), 0u) << EndLine(text);

  // The player's folder is left alone: the replay plays in a temporary one.
  const std::string saved = data.Read("save_DataGameState3.json");
  auto replay = RunCommand({CORVANS_EXECUTABLE, "--headless", "--replay", recording});
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_NE(replay.err.find(MatchLine(text)), std::string::npos) << replay.err;
  EXPECT_EQ(data.Read("save_DataGameState3.json"), saved);

  // Stopped early, it says so; a folder asked for must be new, and keeps the end state.
  auto early = RunCommand({CORVANS_EXECUTABLE, "--headless", "--replay", recording, "--frames", "100",
                           "--data-dir", (out.Path() / "early").string()});
  EXPECT_EQ(early.exitCode, 0) << early.err;
  EXPECT_NE(early.err.find("replay stopped after 100 of its 1600 frames"), std::string::npos) << early.err;
  EXPECT_TRUE(std::filesystem::exists(out.Path() / "early" / "save_DataGameState3.json"));
  auto used = RunCommand({CORVANS_EXECUTABLE, "--headless", "--replay", recording, "--data-dir", data.Path().string()});
  EXPECT_EQ(used.exitCode, 2);
  EXPECT_NE(used.err.find("a replay plays in a new or empty data folder"), std::string::npos) << used.err;

  AppTests::XvfbDisplay display;
  if (!display.Problem().empty()) GTEST_SKIP() << "no window replay: " << display.Problem();
  display.Use();
  auto windowed = RunCommand({CORVANS_EXECUTABLE, "--replay", recording});
  EXPECT_EQ(windowed.exitCode, 0) << windowed.err;
  EXPECT_NE(windowed.err.find("[Runtime] : window "), std::string::npos) << windowed.err;
  EXPECT_NE(windowed.err.find(MatchLine(text)), std::string::npos) << windowed.err;
}

// The seed decides a fight: two recorded runs with the same seed end in the same state, one
// with another seed does not, and a recording whose seed is changed no longer replays.
TEST(Replay, TheSameSeedGivesTheSameRunAndAnotherSeedAnother) {
  TestSupport::TempDir out;
  auto record = [&](const char* seed, const char* name) {
    const std::string path = (out.Path() / name).string();
    TestSupport::TempDir data;
    auto r = RunCommand({CORVANS_EXECUTABLE, "--headless", "--scene", "BenchFight", "--frames", "240", "--seed", seed,
                         "--data-dir", data.Path().string(), "--record", path});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return EndLine(out.Read(name));
  };
  const std::string a = record("3", "a.replay"), b = record("3", "b.replay"), c = record("4", "c.replay");
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);

  std::string text = out.Read("a.replay");
  text.replace(text.find("\nseed 3\n"), 8, "\nseed 4\n");
  out.Write("edited.replay", text);
  auto parted = RunCommand({CORVANS_EXECUTABLE, "--headless", "--replay", (out.Path() / "edited.replay").string()});
  EXPECT_EQ(parted.exitCode, 1);
  EXPECT_NE(parted.err.find("ended in another state than its recording"), std::string::npos) << parted.err;
}

// A recording of another version says so in one line and is not played; a malformed one is
// refused with its line; both exit 2 before anything is played.
TEST(Replay, AnotherVersionOrAMalformedRecordingIsRefusedInOneLine) {
  TestSupport::TempDir out;
  out.Write("old.replay", "corvans-replay 1\nversion 1.2.0\nseed 1\n");
  out.Write("bad.replay", "corvans-replay 1\nversion " CORVANS_VERSION "\nseed 1\nscreen 1280 720\nclock fixed 60\n"
                          "wall 0 0\nstart\n3 down -1 10\n");
  struct Case {
    const char* file;
    std::string line;
  } cases[] = {
      {"old.replay", "old.replay: recorded by Corvans 1.2.0; this is Corvans " CORVANS_VERSION ", which cannot replay it\n"},
      {"bad.replay", "bad.replay: line 8: expected 'FRAME down|move|up ID X Y'\n"},
      {"none.replay", "none.replay: cannot open"},
  };
  for (const Case& c : cases) {
    auto r = RunCommand({CORVANS_EXECUTABLE, "--headless", "--replay", (out.Path() / c.file).string()});
    EXPECT_EQ(r.exitCode, 2) << c.file;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
  }
  auto both = RunCommand({CORVANS_EXECUTABLE, "--replay", "a", "--record", "b"});
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_EQ(both.err, "corvans: --record and --replay cannot be used together\n");
  auto unwritable = RunCommand({CORVANS_EXECUTABLE, "--headless", "--frames", "1", "--record", "/nonexistent/r",
                                "--data-dir", out.Path().string()});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.err.find("corvans: no recording: cannot write '/nonexistent/r'"), std::string::npos)
      << unwritable.err;
}

// A run in the window, played by a real pointer and keyboard (xdotool on the virtual display)
// and stopped as a player's Ctrl-C stops it, records its real clock frame by frame; replayed
// headless, on that clock, it ends in the same state.
TEST(Replay, ARunRecordedInTheWindowReplaysHeadlessToTheSameStateHash) {
  AppTests::XvfbDisplay display;
  if (!display.Problem().empty()) GTEST_SKIP() << display.Problem();
  if (RunCommand({"/bin/sh", "-c", "command -v xdotool"}).exitCode != 0) GTEST_SKIP() << "no xdotool";
  display.Use();
  TestSupport::TempDir data, out;
  const std::string recording = (out.Path() / "window.replay").string();
  // The drag lands on the joystick's area; W walks. Every wait is bounded.
  const char* script = R"(
"$1" --scene Campaign_01 --window 640x360 --record "$2" --data-dir "$3" &
game=$!
w=$(timeout 60 xdotool search --sync --name '^Corvans$' | head -n 1)
timeout 60 xdotool sleep 1 mousemove --window "$w" 200 250 mousedown 1 sleep 0.1 \
  mousemove --window "$w" 240 270 sleep 0.1 mousemove --window "$w" 300 300 sleep 0.3 mouseup 1 \
  windowfocus "$w" keydown w sleep 0.3 keyup w sleep 0.2
kill -TERM $game
wait $game
)";
  auto run = RunCommand({"/bin/sh", "-c", script, "sh", CORVANS_EXECUTABLE, recording, data.Path().string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string text = out.Read("window.replay");
  for (const char* line : {"\nclock recorded\n", "\nscreen 640 360\n", "\n1 time ", " down -1 200.5 ", " up -1 300.5 ",
                           " key-down W\n", " key-up W\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text.substr(0, 2000);
  auto replay = RunCommand({CORVANS_EXECUTABLE, "--headless", "--replay", recording});
  EXPECT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_NE(replay.err.find(MatchLine(text)), std::string::npos) << replay.err;
}
