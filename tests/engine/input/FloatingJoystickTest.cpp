/*
 * Drives a floating joystick with injected pointers, keys and axes and checks what it reports,
 * frame by frame. A test builds its own InputWorld, loads a small scene, which already runs one
 * frame, then injects input and calls Frame so the joystick takes it in before the checks read it.
 * Injections made before the same Frame are handled together. AxesReader copies the direction in
 * Update, which shows whether other components get the same frame's values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Instantiate.h"
#include "tests/engine/input/InputWorld.h"

using namespace InputTests;
using Engine::Input;
using Engine::KeyCode;
using Engine::Vector2;

namespace {
// With a radius of 100, a drag of 50 pixels is an axis of 0.5. Both component types are registered
// by InputWorld's constructor, so the world has to exist before this is loaded.
const char* kJoystickScene = R"({"objects": [
  {"name": "Stick", "components": [{"type": "InputTests.CountingJoystick", "Radius": 100}]},
  {"name": "Mover", "components": [{"type": "InputTests.AxesReader", "Joystick": "Stick"}]}
]})";

// A failure is reported at these lines and not at the caller's, so the text in what must be enough
// to tell which check failed.
void ExpectVec(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}
}  // namespace

TEST(FloatingJoystick, AppearsWherePressedFollowsTheDragInsideTheUnitCircleAndRestsOnRelease) {
  InputWorld w;
  w.Load(kJoystickScene);
  auto* stick = w.Get<CountingJoystick>("Stick");
  auto* reader = w.Get<AxesReader>("Mover");
  EXPECT_FALSE(stick->Visible());

  Input::InjectPointerDown(0, {400, 300});
  w.Frame();
  EXPECT_TRUE(stick->Visible());
  ExpectVec(stick->Centre(), {400, 300}, "centre at the press");
  ExpectVec(stick->Direction(), {0, 0}, "no offset yet");

  Input::InjectPointerMove(0, {450, 300});
  w.Frame();
  ExpectVec(stick->Direction(), {0.5f, 0}, "half the radius");
  ExpectVec(reader->last, {0.5f, 0}, "Update reads the axes of this frame");

  // The offset (300, 400) is 500 long, five times the radius, so it is cut to (60, 80) for the
  // knob and (0.6, 0.8) for the axes, keeping its direction.
  Input::InjectPointerMove(0, {400 + 300, 300 + 400});
  w.Frame();
  ExpectVec(stick->Direction(), {0.6f, 0.8f}, "beyond the radius: clamped to the unit circle");
  ExpectVec(stick->KnobOffset(), {60, 80}, "the knob stops at the radius");
  ExpectVec(stick->Centre(), {400, 300}, "the joystick stays where it appeared");

  Input::InjectPointerUp(0, {700, 700});
  w.Frame();
  EXPECT_FALSE(stick->Visible());
  ExpectVec(stick->Direction(), {0, 0}, "released");
  ExpectVec(stick->KnobOffset(), {0, 0}, "knob back");
  ExpectVec(reader->last, {0, 0}, "the walker stops");

  // Press and move arrive in one frame under a new pointer id: the centre must come from the press
  // at y = 100, not from the last position, and the 50 pixels down give -0.5.
  Input::InjectPointerDown(3, {900, 100});
  Input::InjectPointerMove(3, {900, 50});
  w.Frame();
  ExpectVec(stick->Centre(), {900, 100}, "the next press places it anew");
  ExpectVec(stick->Direction(), {0, -0.5f}, "moves in the press frame count");
}

TEST(FloatingJoystick, DeadZoneZeroesSmallInputAndHandleRangeScalesOnlyTheKnob) {
  InputWorld w;
  w.Load(R"({"objects": [{"name": "Stick", "components": [
      {"type": "Engine.FloatingJoystick", "Radius": 100, "DeadZone": 0.2, "HandleRange": 0.5}]}]})");
  auto* stick = w.Get<Engine::FloatingJoystick>("Stick");
  Input::InjectPointerDown(0, {640, 360});
  w.Frame();
  struct Case {
    float dx;
    float axis;
    float knob;
  };
  // The pointer stays down throughout, so offsets count from the press at x = 640, not from the
  // previous case. An offset of 30 gives 0.3: input past the dead zone of 0.2 is not stretched. At
  // 10 the axis is zero but the knob still moves 10 * 0.5 = 5, and 400 is cut to the radius of 100
  // before the halving, giving 50.
  for (const Case& c :
       std::vector<Case>{{10, 0, 5}, {-19, 0, -9.5f}, {30, 0.3f, 15}, {-100, -1, -50}, {400, 1, 50}}) {
    Input::InjectPointerMove(0, {640 + c.dx, 360});
    w.Frame();
    EXPECT_NEAR(stick->Horizontal(), c.axis, 1e-4f) << "offset " << c.dx;
    EXPECT_NEAR(stick->KnobOffset().x, c.knob, 1e-4f) << "offset " << c.dx;
    EXPECT_EQ(stick->Vertical(), 0.0f);
  }
}

TEST(FloatingJoystick, IgnoresPressesOutsideItsAreaOverTheInterfaceAndFurtherFingers) {
  InputWorld w;
  w.Load(R"({"objects": [{"name": "Stick", "components": [
      {"type": "Engine.FloatingJoystick", "AreaMax": [0.5, 1]}]}]})");
  auto* stick = w.Get<Engine::FloatingJoystick>("Stick");
  Input::SetPointerOverUiQuery([](int, Vector2 p) { return p.y > 600; });  // a top bar

  Input::InjectPointerDown(0, {1000, 300});  // right half: outside the area
  Input::InjectPointerDown(1, {300, 650});   // over the bar
  w.Frame();
  EXPECT_FALSE(stick->Visible());
  EXPECT_TRUE(Input::IsPointerOverUi(1));
  Input::InjectPointerMove(1, {300, 300});  // dragging off the bar does not make it the joystick's
  w.Frame();
  EXPECT_FALSE(stick->Visible());

  Input::InjectPointerDown(2, {200, 200});
  w.Frame();
  ASSERT_TRUE(stick->Visible());
  // Finger 4 stays down to the end of the test, so the release of finger 2 below can show that the
  // joystick does not pass to it.
  Input::InjectPointerDown(4, {100, 100});
  Input::InjectPointerMove(4, {0, 100});
  w.Frame();
  ExpectVec(stick->Centre(), {200, 200}, "a second finger does not move it");
  ExpectVec(stick->Direction(), {0, 0}, "nor drive it");

  Input::InjectPointerUp(2, {200, 200});
  w.Frame();
  Input::InjectPointerMove(4, {50, 50});
  w.Frame();
  EXPECT_FALSE(stick->Visible()) << "a finger that was already down is not a new press";
}

TEST(FloatingJoystick, KeysAndInjectedAxesDriveItWhenNoPointerHoldsIt) {
  InputWorld w;
  w.Load(kJoystickScene);
  auto* stick = w.Get<CountingJoystick>("Stick");
  const float d = 0.70710678f;
  struct Case {
    std::vector<KeyCode> keys;
    Vector2 axes;
  };
  // A diagonal has length 1, so W and D give d = 1 / sqrt(2) on both axes rather than 1. Opposite
  // keys cancel, and two keys for one direction count no more than one.
  std::vector<Case> cases{{{KeyCode::W}, {0, 1}},
                          {{KeyCode::S}, {0, -1}},
                          {{KeyCode::A}, {-1, 0}},
                          {{KeyCode::D}, {1, 0}},
                          {{KeyCode::UpArrow}, {0, 1}},
                          {{KeyCode::LeftArrow, KeyCode::DownArrow}, {-d, -d}},
                          {{KeyCode::W, KeyCode::D}, {d, d}},
                          {{KeyCode::A, KeyCode::D}, {0, 0}},
                          {{KeyCode::W, KeyCode::UpArrow}, {0, 1}}};
  for (const Case& c : cases) {
    for (KeyCode k : c.keys)
      Input::InjectKeyDown(k);
    w.Frame();
    ExpectVec(stick->Direction(), c.axes, "keys held");
    EXPECT_FALSE(stick->Visible()) << "keys do not show the on-screen joystick";
    for (KeyCode k : c.keys)
      Input::InjectKeyUp(k);
    w.Frame();
    ExpectVec(stick->Direction(), {0, 0}, "keys released");
  }

  // D stays down through the pointer's press and release; without a new key event it must drive
  // the joystick again once the pointer is gone.
  Input::InjectKeyDown(KeyCode::D);
  Input::InjectPointerDown(0, {500, 500});
  Input::InjectPointerMove(0, {500, 550});
  w.Frame();
  ExpectVec(stick->Direction(), {0, 0.5f}, "a held pointer wins over keys");
  Input::InjectPointerUp(0, {500, 550});
  w.Frame(2);
  ExpectVec(stick->Direction(), {1, 0}, "keys again after release");
  Input::InjectKeyUp(KeyCode::D);

  // One injection lasts over all three frames, which is why (0, 0) has to be injected to let go.
  // (3, 4) is 5 long and becomes (0.6, 0.8).
  Input::InjectAxes({3, 4});
  w.Frame(3);
  ExpectVec(stick->Direction(), {0.6f, 0.8f}, "injected axes held and clamped to the unit circle");
  Input::InjectAxes({0, 0});
  w.Frame();
  ExpectVec(stick->Direction(), {0, 0}, "injected axes let go");

  stick->KeyboardEnabled = false;
  Input::InjectKeyDown(KeyCode::W);
  w.Frame();
  ExpectVec(stick->Direction(), {0, 0}, "keyboard switched off");
}

TEST(FloatingJoystick, FirstPressHookFiresOncePerSceneBeforeThatFramesUpdates) {
  InputWorld w;
  w.Load(kJoystickScene);
  auto* stick = w.Get<CountingJoystick>("Stick");
  auto* reader = w.Get<AxesReader>("Mover");
  w.Frame(5);
  EXPECT_EQ(stick->firstPresses, 0);
  EXPECT_FALSE(reader->sawStarted);

  Input::InjectPointerDown(0, {100, 100});
  w.Frame();
  EXPECT_EQ(stick->firstPresses, 1);
  EXPECT_TRUE(reader->sawStarted) << "the hook ran in the input phase";
  Input::InjectPointerUp(0, {100, 100});
  Input::InjectKeyDown(KeyCode::W);
  w.Frame();
  Input::InjectKeyUp(KeyCode::W);
  Input::InjectAxes({1, 0});
  Input::InjectPointerDown(1, {300, 300});
  w.Frame(2);
  EXPECT_EQ(stick->firstPresses, 1) << "later presses, keys and axes do not fire it again";
  // Everything is let go before the next load, because Load runs a frame of its own and held input
  // could fire the hook there, ahead of the checks.
  Input::InjectPointerUp(1, {300, 300});
  Input::InjectAxes({0, 0});
  w.Frame();

  // A joystick that survives scene loads fires again in the next scene; the new scene's own
  // joystick fires once too.
  Engine::DontDestroyOnLoad(&stick->Owner());
  w.Load(R"({"objects": [{"name": "Other", "components": [{"type": "InputTests.CountingJoystick"}]}]})");
  auto* other = w.Get<CountingJoystick>("Other");
  EXPECT_FALSE(stick->StartedMoving());
  // A key counts as a first press just as a pointer does. Both joysticks read it, so the old one
  // goes from 1 to 2 and the new one from 0 to 1.
  Input::InjectKeyDown(KeyCode::S);
  w.Frame();
  EXPECT_EQ(stick->firstPresses, 2);
  EXPECT_EQ(other->firstPresses, 1);
  EXPECT_TRUE(other->StartedMoving());
}

TEST(FloatingJoystick, HidingLetsGoAndZeroesTheAxesUntilTheNextPress) {
  InputWorld w;
  w.Load(kJoystickScene);
  auto* stick = w.Get<CountingJoystick>("Stick");
  auto* reader = w.Get<AxesReader>("Mover");
  Input::InjectPointerDown(0, {400, 300});
  Input::InjectPointerMove(0, {500, 300});
  Input::InjectKeyDown(KeyCode::W);
  w.Frame();
  ASSERT_EQ(stick->Horizontal(), 1.0f);

  stick->Owner().SetActive(false);
  ExpectVec(stick->Direction(), {0, 0}, "zero at once");
  EXPECT_FALSE(stick->Visible());
  // This is left of the press point: a joystick still following the finger would read -1 here.
  Input::InjectPointerMove(0, {300, 300});
  w.Frame();
  ExpectVec(reader->last, {0, 0}, "a hidden joystick reads zero, keys and drag alike");

  stick->Owner().SetActive(true);
  w.Frame(2);
  ExpectVec(stick->Direction(), {0, 1}, "shown again: the held key drives it, the old finger does not");
  EXPECT_FALSE(stick->Visible());
  Input::InjectKeyUp(KeyCode::W);
  Input::InjectPointerUp(0, {300, 300});
  Input::InjectPointerDown(0, {600, 300});
  w.Frame();
  EXPECT_FALSE(stick->Visible()) << "pressed again in the release frame: the press waits a frame";
  w.Frame();
  EXPECT_TRUE(stick->Visible());
  ExpectVec(stick->Centre(), {600, 300}, "a new press takes it");
}

TEST(FloatingJoystick, TapInsideOneFrameCountsAsAPressAndLeavesNoInput) {
  InputWorld w;
  w.Load(kJoystickScene);
  auto* stick = w.Get<CountingJoystick>("Stick");
  Input::InjectPointerDown(0, {400, 300});
  Input::InjectPointerMove(0, {410, 300});
  Input::InjectPointerUp(0, {410, 300});
  w.Frame();
  EXPECT_EQ(stick->firstPresses, 1);
  EXPECT_FALSE(stick->Visible());
  ExpectVec(stick->Direction(), {0, 0}, "nothing held");
  // The pointer's record outlasts its release until the next frame, so code running in this frame
  // can still see the tap.
  const Engine::Pointer* p = Input::FindPointer(0);
  ASSERT_NE(p, nullptr) << "the pointer shows for the frame it was released in";
  EXPECT_TRUE(p->pressed && p->released && p->tap);
  EXPECT_EQ(Input::FrameEvents().size(), 3u);
  w.Frame();
  EXPECT_EQ(Input::FindPointer(0), nullptr);
}

TEST(FloatingJoystick, DraggingAllocatesNothingPerFrame) {
  InputWorld w;
  w.Load(R"({"objects": [{"name": "Stick", "components": [{"type": "Engine.FloatingJoystick"}]}]})");
  auto* stick = w.Get<Engine::FloatingJoystick>("Stick");
  Input::InjectPointerDown(0, {640, 360});
  // Ten frames run first so that allocations made by the press and the first frames are not
  // counted.
  w.Frame(10);
  float sum = 0;
  TestSupport::AllocationCounter count;
  for (int i = 0; i < 200; ++i) {
    Input::InjectPointerMove(0, {640.0f + static_cast<float>(i % 50) * 4, 360});
    Input::InjectKeyDown(i % 2 ? KeyCode::W : KeyCode::A);
    Input::InjectKeyUp(i % 2 ? KeyCode::A : KeyCode::W);
    w.Frame();
    // The pointer wins over the keys, so no term is negative even while A is held. A positive sum
    // proves that the drag was handled and that the zero count is not that of an idle joystick.
    sum += stick->Horizontal();
  }
  EXPECT_EQ(count.Count(), 0u);
  EXPECT_GT(sum, 0.0f);
}
