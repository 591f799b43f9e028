/*
 * Feeds presses, moves and releases at screen positions into the event system and checks which
 * component reacts. A test loads a canvas, runs a frame so that the layout is in place, attaches
 * ClickCounter or a listener, then sends pointer input and reads the counts. MenuController and
 * DragRecorder are components named in scene text, so their types are touched with TypeOf before
 * the load. Most layouts sit at the centre of a 1280x720 canvas, so (640, 360) is the usual point
 * to hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UIFixture.h"

using namespace Engine;
using namespace Engine::UI;
using UITests::Node;
using UITests::UIFixture;

namespace UITests {

// A scene controller whose operations authored buttons call by name.
class MenuController : public Component {
 public:
  int backClicks = 0;
  void OnClickBackButton() { ++backClicks; }
  // Authored bindings find an operation by the name given here; a name that is not listed makes
  // the load fail.
  static void Describe(TypeBuilder<MenuController>& t) {
    t.Method("OnClickBackButton", &MenuController::OnClickBackButton);
  }
};

// Records drag events and their deltas.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  std::vector<std::string> events;
  // Sum of the deltas from OnDrag alone, so a test can tell whether drag events by themselves
  // account for the whole movement.
  Vector2 total;
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    events.push_back("drag");
    total += e.delta;
  }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

}  // namespace UITests

using UITests::DragRecorder;
using UITests::MenuController;

namespace {
// Two components without enclosing brackets, ready to be passed to Node. The image gives the
// pointer something to hit.
const char* kButton = R"({"type": "Image"}, {"type": "Button"})";

struct ClickCounter {
  int count = 0;
  void Attach(Button& b) {
    // The listener keeps a pointer to this counter, so the counter must stay where it is for as
    // long as the button can still click.
    b.onClick.AddListener([this] { ++count; });
  }
};
}  // namespace

TEST(PointerEvents, ButtonFoundByPathClicksOnlyOnAPressAndReleaseOverIt) {
  struct Case {
    const char* name;
    // The button covers x 540..740 and y 320..400. (100, 100) is outside the dialog as well, so
    // those cases press or release over neither.
    Vector2 down, up;
    bool interactable, groupInteractable;
    int clicks;
  } cases[] = {
      {"down and up inside", {640, 360}, {650, 365}, true, true, 1},
      {"down inside, up outside", {640, 360}, {100, 100}, true, true, 0},
      {"down outside, up inside", {100, 100}, {640, 360}, true, true, 0},
      {"not interactable", {640, 360}, {640, 360}, false, true, 0},
      {"group not interactable", {640, 360}, {640, 360}, true, false, 0},
  };
  for (const Case& c : cases) {
    UIFixture f;
    // The label is stretched over the whole button, so a pointer inside the button is over its
    // child as well, and the click still has to reach the button.
    f.LoadCanvas(Node("Dialog", R"("SizeDelta": [600, 400])", R"({"type": "CanvasGroup"})",
                      Node("ButtonOk", R"("SizeDelta": [200, 80])", kButton,
                           Node("Label", R"("AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0])",
                                R"({"type": "Text", "Text": "OK"})"))));
    f.engine.Frames(1);
    auto& button = f.Get<Button>("Canvas/Dialog/ButtonOk");
    button.Interactable = c.interactable;
    // Set on the parent dialog while the button's own flag stays true, so the last case shows that
    // the group alone can block the click.
    f.Get<CanvasGroup>("Canvas/Dialog").Interactable = c.groupInteractable;
    ClickCounter counter;
    counter.Attach(button);
    f.Events().PointerDown(0, c.down);
    // A frame between press and release shows that the press is remembered across frames.
    f.engine.Frames(1);
    f.Events().PointerUp(0, c.up);
    EXPECT_EQ(counter.count, c.clicks) << c.name;
  }
}

TEST(PointerEvents, PressedLookTintsTheGraphicWhileHeldAndDisabledLookWhenNotInteractable) {
  UIFixture f;
  f.LoadCanvas(Node("B", R"("SizeDelta": [200, 80])", kButton));
  f.engine.Frames(1);
  auto& button = f.Get<Button>("Canvas/B");
  auto& image = f.Get<Image>("Canvas/B");
  f.Events().PointerDown(0, {640, 360});
  // Read without running a frame: the tint follows the press at once. It is kept apart from Color,
  // so a colour animation and the pressed look do not overwrite each other.
  EXPECT_EQ(image.StateTint(), button.PressedColor);
  EXPECT_EQ(image.Color, Color::White()) << "the colour field tweens drive is untouched";
  f.Events().PointerUp(0, {640, 360});
  EXPECT_EQ(image.StateTint(), button.NormalColor);
  button.Interactable = false;
  // Interactable is a plain field, so a frame is run for the button to take up the change before
  // the tint is read.
  f.engine.Frames(1);
  EXPECT_EQ(image.StateTint(), button.DisabledColor);
  const DrawCommand* cmd = f.ui->GetDrawList().FirstFor(image);
  ASSERT_NE(cmd, nullptr);
  // The image's own colour is opaque white, so the alpha drawn is the disabled tint's alpha
  // unchanged.
  EXPECT_NEAR(cmd->color.a, button.DisabledColor.a, 1e-6f);
}

TEST(PointerEvents, AuthoredHandlersCallTheNamedOperationAndCodeCanReplaceThem) {
  TypeOf<MenuController>();
  UIFixture f;
  // Written out in full because the controller sits outside the canvas, under [SCENE]. The binding
  // reaches it by path and names the component without its namespace.
  f.engine.LoadScene(R"({"objects": [
    {"name": "[SCENE]", "children": [{"name": "Controller", "components": [{"type": "UITests.MenuController"}]}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
      {"name": "Back", "components": [{"type": "RectTransform", "SizeDelta": [100, 100]}, {"type": "Image"},
        {"type": "Button", "OnClick": [{"target": "[SCENE]/Controller", "component": "MenuController",
                                        "method": "OnClickBackButton"}]}]}]}]})");
  f.engine.Frames(1);
  auto& controller = f.Get<MenuController>("[SCENE]/Controller");
  auto& back = f.Get<Button>("Canvas/Back");
  f.Events().Tap(f.Center("Canvas/Back"));
  EXPECT_EQ(controller.backClicks, 1);

  // A handler that rebinds its own button mid-click (as screens refreshing themselves do).
  std::vector<std::string> calls;
  back.onClick.RemoveAllListeners();
  // The listener removes itself while the click is still being delivered, so the delivery has to
  // cope with a list that changes under it.
  back.onClick.AddListener([&] {
    calls.push_back("first");
    back.onClick.RemoveAllListeners();
    back.onClick.AddListener([&] { calls.push_back("second"); });
  });
  f.Events().Tap(f.Center("Canvas/Back"));
  f.Events().Tap(f.Center("Canvas/Back"));
  // The first tap runs just the old listener. If one added during a click also ran in that click,
  // there would be three entries: first, second, second.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(controller.backClicks, 1) << "removing all listeners removes the authored one too";
}

TEST(PointerEvents, BrokenHandlerBindingsFailTheLoadPrecisely) {
  TypeOf<MenuController>();
  // Each case has one broken part: the operation, the path, the component on an existing object,
  // the type name, or a missing component key.
  struct Case {
    const char* binding;
    const char* message;
  } cases[] = {
      {R"({"target": "[SCENE]/Controller", "component": "MenuController", "method": "OnClickNothing"})",
       "has no operation 'OnClickNothing'"},
      {R"({"target": "[SCENE]/Missing", "component": "MenuController", "method": "OnClickBackButton"})",
       "no object at path '[SCENE]/Missing'"},
      {R"({"target": "[SCENE]", "component": "MenuController", "method": "OnClickBackButton"})",
       "object '[SCENE]' has no UITests.MenuController"},
      {R"({"target": "[SCENE]/Controller", "component": "NoSuchType", "method": "X"})",
       "unknown component type"},
      {R"({"target": "[SCENE]/Controller", "method": "X"})", "needs \"component\""},
  };
  for (const Case& c : cases) {
    UIFixture f;
    std::string scene = R"({"objects": [
      {"name": "[SCENE]", "children": [{"name": "Controller", "components": [{"type": "UITests.MenuController"}]}]},
      {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Button", "OnClick": [)" +
                        std::string(c.binding) + "]}]}]}";
    try {
      f.engine.LoadScene(scene);
      // Reached when the load accepts a broken binding. ADD_FAILURE does not leave the test, so
      // the remaining cases still run.
      ADD_FAILURE() << "loaded: " << c.binding;
    } catch (const DataError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
      // The reason alone would not tell an author where to look, so the message has to name the
      // field as well.
      EXPECT_NE(what.find("OnClick"), std::string::npos) << "names the field: " << what;
    }
  }
}

TEST(PointerEvents, TopmostRaycastTargetWinsAndSiblingOrderDecides) {
  UIFixture f;
  // A covers x 540..740, B 590..790 and the glass 440..840. So x 660 is over all three, and 560 is
  // over A and the glass but not B.
  f.LoadCanvas(Node("A", R"("SizeDelta": [200, 200])", kButton) + "," +
               Node("B", R"("SizeDelta": [200, 200], "AnchoredPosition": [50, 0])", kButton) + "," +
               Node("Glass", R"("SizeDelta": [400, 400])", R"({"type": "Image", "RaycastTarget": false})"));
  f.engine.Frames(1);
  ClickCounter a, b;
  a.Attach(f.Get<Button>("Canvas/A"));
  b.Attach(f.Get<Button>("Canvas/B"));
  Vector2 overlap{660, 360};
  f.Events().Tap(overlap);
  EXPECT_EQ(b.count, 1) << "B is drawn after A; the glass on top catches nothing";
  // As the first sibling B is drawn before A, which puts A on top at the same point. The next tap
  // already follows the new order, with no frame run in between.
  f.Get("Canvas/B").SetAsFirstSibling();
  f.Events().Tap(overlap);
  EXPECT_EQ(a.count, 1);
  f.Events().Tap({560, 360});  // only A is there
  EXPECT_EQ(a.count, 2);
  EXPECT_EQ(b.count, 1);

  // A dialog backdrop on top blocks both, unless its group lets the pointer through.
  auto& glass = f.Get<Image>("Canvas/Glass");
  glass.RaycastTarget = true;
  f.Events().Tap(overlap);
  // The sum is still A's 2 and B's 1: the glass takes the hit, has no click handler, and does not
  // pass the tap on to what lies under it.
  EXPECT_EQ(a.count + b.count, 3);
  EXPECT_FALSE(f.Events().TapObject(f.Get("Canvas/A"))) << "covered";
  // The image stays a raycast target; the group on the same object overrides it and lets the
  // pointer through.
  f.Get("Canvas/Glass").AddComponent<CanvasGroup>()->BlocksRaycasts = false;
  EXPECT_TRUE(f.Events().TapObject(f.Get("Canvas/A")));
  EXPECT_EQ(a.count, 3);
}

TEST(PointerEvents, ToggleFlipsOnTapAndReportsTheNewValue) {
  UIFixture f;
  f.LoadCanvas(
      Node("Switch", R"("SizeDelta": [120, 60])",
           R"({"type": "Image"}, {"type": "Toggle", "IsOn": true, "Checkmark": "Canvas/Switch/Knob"})",
           Node("Knob", R"("SizeDelta": [50, 50])", R"({"type": "Image", "RaycastTarget": false})")));
  f.engine.Frames(1);
  auto& toggle = f.Get<Toggle>("Canvas/Switch");
  auto& knob = f.Get<Image>("Canvas/Switch/Knob");
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(knob.Enabled());
  std::vector<bool> changes;
  // Added after the load, so the authored starting value is not among the recorded changes.
  toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  f.Events().Tap(f.Center("Canvas/Switch"));
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_FALSE(knob.Enabled());
  f.Events().Tap(f.Center("Canvas/Switch"));
  // Turns the toggle off without a report, so no third entry appears below. The next tap is then
  // ignored because the toggle is not interactable, and the value stays false.
  toggle.SetIsOnWithoutNotify(false);
  toggle.Interactable = false;
  f.Events().Tap(f.Center("Canvas/Switch"));
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_FALSE(toggle.IsOn());
}

TEST(PointerEvents, DragsDeliverDeltasThatAddUpToTheMovementAndCancelClicksBelow) {
  TypeOf<DragRecorder>();
  UIFixture f;
  f.LoadCanvas(
      Node("Map", R"("AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0])",
           R"({"type": "Image"}, {"type": "UITests.DragRecorder"})",
           Node("Point", R"("SizeDelta": [100, 100])", kButton)) +
      "," +
      Node("Free", R"("AnchorMin": [0, 0], "AnchorMax": [0, 0], "AnchoredPosition": [100, 100])", kButton));
  f.engine.Frames(1);
  // The recorder sits on the parent of Point, so a drag begun on that button can be handed up to
  // it. Free is a sibling of the map and has no such parent.
  auto& map = f.Get<DragRecorder>("Canvas/Map");
  ClickCounter point, free;
  point.Attach(f.Get<Button>("Canvas/Map/Point"));
  free.Attach(f.Get<Button>("Canvas/Free"));

  // Under the threshold nothing drags and the tap still counts.
  f.Events().PointerDown(1, {640, 360});
  f.Events().PointerMove(1, {644, 360});
  f.Events().PointerUp(1, {644, 360});
  EXPECT_TRUE(map.events.empty());
  EXPECT_EQ(point.count, 1);

  // A drag that starts on the button goes to the map and the button's click is off.
  f.Events().PointerDown(1, {640, 360});
  f.Events().PointerMove(1, {640, 366});
  f.Events().PointerMove(1, {640, 390});
  EXPECT_NE(f.Get<Image>("Canvas/Map/Point").StateTint(), f.Get<Button>("Canvas/Map/Point").PressedColor)
      << "pressed look released when the drag took over";
  f.Events().PointerMove(1, {645, 330});
  f.Events().PointerUp(1, {640, 360});
  // Three moves give two drag events, yet the total below is the full way from (640, 360) to (645,
  // 330). The part moved before dragging set in is carried into a later delta, not lost.
  EXPECT_EQ(map.events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
  EXPECT_NEAR(map.total.x, 5, 1e-4f);
  EXPECT_NEAR(map.total.y, -30, 1e-4f) << "deltas add up to the way from the press to the last move";
  // The release was back over the button at (640, 360), so without the drag this would have
  // counted as a click.
  EXPECT_EQ(point.count, 1);

  // Nothing around the free button handles drags: sliding over it still taps it.
  f.Events().PointerDown(2, {95, 95});
  // Moves 35 across and 15 up, far more than the drag above needed. The map lies behind this
  // button on screen but is not its parent, so it gets no drag.
  f.Events().PointerMove(2, {130, 110});
  f.Events().PointerUp(2, {120, 105});
  EXPECT_EQ(free.count, 1);
}

TEST(PointerEvents, PointerOverInterfaceQueryMatchesRaycastTargets) {
  UIFixture f;
  f.LoadCanvas(Node("Panel", R"("SizeDelta": [200, 200])", R"({"type": "Image"})") + "," +
               Node("Label", R"("AnchorMin": [0, 0], "AnchorMax": [0, 0], "AnchoredPosition": [100, 100])",
                    R"({"type": "Text", "Text": "x", "RaycastTarget": false})"));
  f.engine.Frames(1);
  // The three points are on the panel, on a label that is no raycast target, and on empty canvas.
  EXPECT_TRUE(f.Events().IsPointerOverUI(Vector2{640, 360}));
  EXPECT_FALSE(f.Events().IsPointerOverUI(Vector2{100, 100}));
  EXPECT_FALSE(f.Events().IsPointerOverUI(Vector2{1000, 600}));
  f.Events().PointerDown(3, {640, 360});
  // Asked by pointer id, the answer comes from where that pointer was pressed, so 3 and 4 differ
  // while both are down.
  EXPECT_TRUE(f.Events().IsPointerOverUI(3));
  f.Events().PointerDown(4, {1000, 600});
  EXPECT_FALSE(f.Events().IsPointerOverUI(4));
  f.Events().PointerUp(3, {640, 360});
  // Once released, the pointer no longer counts as over the interface, although its last position
  // is still on the panel.
  EXPECT_FALSE(f.Events().IsPointerOverUI(3));
  // The point query is repeated without a frame in between, so hiding the panel has to take effect
  // at once.
  f.Get("Canvas/Panel").SetActive(false);
  EXPECT_FALSE(f.Events().IsPointerOverUI(Vector2{640, 360})) << "hidden screens are not in the way";
}
