#include <gtest/gtest.h>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include <string>
#include <vector>

#include "engine/EngineSystems.h"
#include "engine/EngineTypes.h"
#include "engine/input/Input.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Application.h"
#include "engine/time/Screen.h"
#include "engine/window/SdlKeys.h"
#include "engine/window/WindowEvents.h"
#include "tests/support/TestSupport.h"

using namespace Engine;

namespace {
class AppCalls : public Component {
 public:
  std::vector<std::string> calls;
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
};

SDL_Event Mouse(uint32_t type, int x, int y, uint8_t button = SDL_BUTTON_LEFT, uint32_t which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
  }
  return e;
}

SDL_Event Finger(uint32_t type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

SDL_Event Key(uint32_t type, SDL_Scancode code, uint8_t repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat;
  return e;
}

SDL_Event WindowEvent(uint8_t kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  return e;
}

struct WindowFixture {
  WindowFixture() {
    RegisterEngineTypes();
    engine.LoadScene(R"({"objects": [{"name": "Game"}]})");
    app = FindObject("Game")->AddComponent<AppCalls>();
    // A window of 640x360 units on a screen of twice the density.
    events.SetSize(640, 360, 1280, 720);
    Application::ClearQuitRequest();
  }
  // The input events the next frame applies, as "down -1 (201, 619)".
  std::vector<std::string> Frame() {
    engine.Frames(1);
    std::vector<std::string> out;
    for (const InputEvent& e : Input::FrameEvents()) {
      const char* kind[] = {"down", "move", "up", "key down", "key up", "axes"};
      std::string s = kind[static_cast<int>(e.type)];
      if (e.type <= InputEventType::PointerUp)
        s += " " + std::to_string(e.pointerId) + " (" + std::to_string(static_cast<int>(e.value.x)) + ", " +
             std::to_string(static_cast<int>(e.value.y)) + ")";
      else
        s += " " + std::to_string(static_cast<int>(e.key));
      out.push_back(s);
    }
    return out;
  }
  TestSupport::HeadlessEngine engine;
  EngineSystems systems{engine.Rt()};
  WindowEvents events{engine.Rt()};
  AppCalls* app = nullptr;
};

using Lines = std::vector<std::string>;
}  // namespace

// The mouse and fingers become pointers in screen pixels from the bottom left; only the left
// button presses, and mouse events SDL makes up from touches are not a second pointer.
TEST(WindowEvents, MouseAndFingersBecomePointersInPixelsFromTheBottomLeft) {
  WindowFixture f;
  EXPECT_EQ(Screen::Width(), 1280);
  EXPECT_EQ(Screen::Height(), 720);
  for (const SDL_Event& e : {Mouse(SDL_MOUSEMOTION, 10, 20), Mouse(SDL_MOUSEBUTTONDOWN, 100, 50),
                             Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT),
                             Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                             Mouse(SDL_MOUSEBUTTONUP, 639, 359)})
    f.events.Handle(e);
  // Pixel centres: window unit x 100 covers pixels 200..202 of the doubled screen.
  EXPECT_EQ(f.Frame(), (Lines{"move -1 (21, 679)", "down -1 (201, 619)", "up -1 (1279, 1)"}));

  for (const SDL_Event& e : {Finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), Finger(SDL_FINGERDOWN, 88, 0.5f, 0.0f),
                             Finger(SDL_FINGERMOTION, 77, 0.5f, 0.75f), Finger(SDL_FINGERUP, 77, 0.5f, 0.75f),
                             Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f)})  // a finger never seen going down
    f.events.Handle(e);
  EXPECT_EQ(f.Frame(),
            (Lines{"down 0 (320, 360)", "down 1 (640, 720)", "move 0 (640, 180)", "up 0 (640, 180)"}));
  f.events.Handle(Finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f));
  EXPECT_EQ(f.Frame(), (Lines{"down 0 (128, 648)"})) << "a lifted finger's id is free again";

  // A window made smaller: positions follow its new size.
  f.events.SetSize(320, 180, 320, 180);
  f.events.Handle(Mouse(SDL_MOUSEMOTION, 0, 0));
  EXPECT_EQ(f.Frame(), (Lines{"move -1 (0, 179)"}));
  EXPECT_EQ(Screen::Width(), 320);
}

// Keys by their place on the keyboard; held keys do not repeat; the back button is Escape.
TEST(WindowEvents, KeysArriveOnceAndEscapeIsTheBackButton) {
  WindowFixture f;
  f.events.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
  f.events.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  f.events.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1));
  f.events.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK));  // not a key the engine knows
  f.engine.Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_EQ(Input::FrameEvents().size(), 2u);
  f.events.Handle(Key(SDL_KEYUP, SDL_SCANCODE_W));
  f.engine.Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape)) << "held until its key up";
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "pressed only in its first frame";

  struct {
    int scancode;
    KeyCode key;
  } keys[] = {{SDL_SCANCODE_A, KeyCode::A},
              {SDL_SCANCODE_Z, KeyCode::Z},
              {SDL_SCANCODE_1, KeyCode::Alpha1},
              {SDL_SCANCODE_0, KeyCode::Alpha0},
              {SDL_SCANCODE_F12, KeyCode::F12},
              {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
              {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
              {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
              {SDL_SCANCODE_RALT, KeyCode::RightAlt},
              {SDL_SCANCODE_F13, KeyCode::None}};
  for (const auto& k : keys)
    EXPECT_EQ(KeyFromScancode(k.scancode), k.key) << k.scancode;
}

// Closing the window quits; losing focus blurs the game and lets go of what the player held;
// minimising pauses it once, until the window comes back.
TEST(WindowEvents, TheWindowsLifeIsTheApplications) {
  WindowFixture f;
  f.events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  f.events.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  f.Frame();
  for (uint8_t kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                       SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MAXIMIZED,
                       SDL_WINDOWEVENT_FOCUS_GAINED})
    f.events.Handle(WindowEvent(kind));
  EXPECT_EQ(f.app->calls, (Lines{"blur", "pause", "resume", "focus"}));
  EXPECT_EQ(f.Frame(), (Lines{"up -1 (201, 619)", "up 0 (640, 360)"}));
  f.events.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 50));  // the release that follows in the other window
  EXPECT_EQ(f.Frame(), Lines{});

  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  f.events.Handle(background);
  f.events.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
  background.type = SDL_APP_DIDENTERFOREGROUND;
  f.events.Handle(background);
  EXPECT_EQ(f.app->calls.back(), "pause") << "still minimised";
  f.events.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED));
  EXPECT_EQ(f.app->calls.back(), "resume");

  EXPECT_FALSE(Application::QuitRequested());
  f.events.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(Application::QuitRequested());
  Application::ClearQuitRequest();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  f.events.Handle(quit);
  EXPECT_TRUE(Application::QuitRequested());
  Application::ClearQuitRequest();
}

// While a replay speaks for the device, what happens to the window stays out of the game —
// pointers, keys, sizes, focus, minimising — but closing it still quits.
TEST(WindowEvents, IgnoredWhileAReplaySpeaksForTheDeviceButClosingStillQuits) {
  WindowFixture f;
  f.events.SetDeviceIgnored(true);
  f.events.SetSize(100, 100, 200, 200);
  f.events.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50));
  f.events.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  for (uint8_t kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED})
    f.events.Handle(WindowEvent(kind));
  EXPECT_EQ(f.Frame(), Lines{});
  EXPECT_TRUE(f.app->calls.empty());
  EXPECT_EQ(Screen::Width(), 1280) << "the recorded screen stays";
  EXPECT_TRUE(f.events.Minimized()) << "the window itself still knows";
  f.events.Handle(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(Application::QuitRequested());
  Application::ClearQuitRequest();
}
