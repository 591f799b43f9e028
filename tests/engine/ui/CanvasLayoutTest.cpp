#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UIFixture.h"

using namespace Engine;
using namespace Engine::UI;
using UITests::ExpectRect;
using UITests::Node;
using UITests::UIFixture;

TEST(CanvasLayout, ReferenceResolutionScalesWithTheWindowByTheMatchSetting) {
  struct Case {
    int w, h;
    float match;
    float scale;
  } cases[] = {
      {1600, 1200, 0, 2.0f},    // twice the reference width
      {1600, 600, 1, 1.0f},     // height decides
      {1600, 300, 0.5f, 1.0f},  // x2 and x0.5 blend to x1 in log space
      {400, 300, 0.3f, 0.5f},
  };
  for (const Case& c : cases) {
    UIFixture f(c.w, c.h);
    f.LoadCanvas(
        Node("Box", R"("AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0], "SizeDelta": [100, 50])"),
        R"({"type": "CanvasScaler", "ReferenceResolution": [800, 600], "MatchWidthOrHeight": )" +
            std::to_string(c.match) + "}");
    f.engine.Frames(1);
    auto& canvas = f.Get<Canvas>("Canvas");
    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
    EXPECT_NEAR(canvas.Size().x, c.w / c.scale, 1e-2f);
    // 100x50 canvas units at the bottom-left corner become scale x that many pixels.
    ExpectRect(f.ScreenRect("Canvas/Box"), 0, 0, 100 * c.scale, 50 * c.scale);
  }
}

TEST(CanvasLayout, ResizingTheWindowRelaysTheCanvasOnTheNextFrame) {
  UIFixture f(800, 600);
  f.LoadCanvas(
      Node("Right",
           R"("AnchorMin": [1, 0.5], "AnchorMax": [1, 0.5], "Pivot": [1, 0.5], "SizeDelta": [100, 100])"),
      R"({"type": "CanvasScaler", "ReferenceResolution": [800, 600]})");
  f.engine.Frames(1);
  ExpectRect(f.Get<RectTransform>("Canvas/Right").ScreenRect(), 700, 250, 100, 100);
  Screen::SetSize(1600, 1200);
  f.engine.Frames(1);
  ExpectRect(f.Get<RectTransform>("Canvas/Right").ScreenRect(), 1400, 500, 200, 200);
}

TEST(CanvasLayout, AnchorsPivotSizeAndOffsetsPlaceRectanglesInTheParent) {
  // Parent: 400x200 centred on a 1280x720 canvas, pivot in the middle: it spans x 440..840,
  // y 260..460.
  struct Case {
    const char* rect;
    Rect expected;
  } cases[] = {
      {R"("SizeDelta": [100, 50])", {590, 335, 100, 50}},  // centred
      {R"("AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0], "AnchoredPosition": [10, 20], "SizeDelta": [100, 50])",
       {450, 280, 100, 50}},
      {R"("AnchorMin": [1, 1], "AnchorMax": [1, 1], "Pivot": [1, 1], "AnchoredPosition": [-10, -5], "SizeDelta": [100, 50])",
       {730, 405, 100, 50}},
      // Stretched: the parent's rect inset by 20 on each side (size delta -40).
      {R"("AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [-40, -40])", {460, 280, 360, 160}},
      // Stretched horizontally across the top half.
      {R"("AnchorMin": [0, 0.5], "AnchorMax": [1, 1], "SizeDelta": [0, 0])", {440, 360, 400, 100}},
      // The pivot decides which point the anchored position places.
      {R"("Pivot": [0, 1], "SizeDelta": [100, 50])", {640, 310, 100, 50}},
  };
  for (const Case& c : cases) {
    UIFixture f;
    f.LoadCanvas(Node("Parent", R"("SizeDelta": [400, 200])", "", Node("Child", c.rect)));
    f.engine.Frames(1);
    Rect r = f.ScreenRect("Canvas/Parent/Child");
    SCOPED_TRACE(c.rect);
    ExpectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    // GetRect is relative to the pivot, in canvas units (here equal to pixels).
    Rect local = f.Get<RectTransform>("Canvas/Parent/Child").GetRect();
    EXPECT_NEAR(local.width, c.expected.width, 1e-3f);
  }
}

TEST(CanvasLayout, TransformCarriesThePivotInPixelsAndForeignMovesAreKept) {
  UIFixture f(1600, 1200);
  f.LoadCanvas(
      Node(
          "Panel",
          R"("AnchorMin": [0, 0], "AnchorMax": [0, 0], "AnchoredPosition": [100, 100], "SizeDelta": [100, 100])"),
      R"({"type": "CanvasScaler", "ReferenceResolution": [800, 600]})");
  f.engine.Frames(1);
  SceneObject& panel = f.Get("Canvas/Panel");
  // World position = the pivot in screen pixels (canvas scale 2).
  EXPECT_NEAR(panel.GetTransform().Position().x, 200, 1e-3f);
  EXPECT_NEAR(panel.GetTransform().Position().y, 200, 1e-3f);

  // A move tween writes the local position: the layout keeps it and updates the field.
  Vector3 local = panel.GetTransform().LocalPosition();
  panel.GetTransform().SetLocalPosition(local + Vector3{30, -10, 0});
  f.engine.Frames(1);
  auto& rt = f.Get<RectTransform>("Canvas/Panel");
  EXPECT_NEAR(rt.AnchoredPosition.x, 130, 1e-3f);
  EXPECT_NEAR(rt.AnchoredPosition.y, 90, 1e-3f);
  EXPECT_NEAR(rt.ScreenRect().Center().x, 260, 1e-3f);

  // Writing the field moves it too; a scale punch scales the drawn rectangle about the pivot.
  rt.AnchoredPosition = {50, 50};
  panel.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
  f.engine.Frames(1);
  ExpectRect(rt.ScreenRect(), 100 - 150, 100 - 150, 300, 300);
}

TEST(CanvasLayout, SizeDeltaFollowsTheRuntimeWidthOfAFillBar) {
  // A progress bar: the fill's width (its size delta x) set to a fraction of the body's.
  UIFixture f;
  f.LoadCanvas(Node(
      "Body", R"("SizeDelta": [300, 20])", "",
      Node("Fill", R"("AnchorMin": [0, 0], "AnchorMax": [0, 1], "Pivot": [0, 0.5], "SizeDelta": [0, 0])")));
  f.engine.Frames(1);
  auto& body = f.Get<RectTransform>("Canvas/Body");
  auto& fill = f.Get<RectTransform>("Canvas/Body/Fill");
  fill.SizeDelta.x = 0.25f * body.GetRect().width;
  f.engine.Frames(1);
  ExpectRect(fill.ScreenRect(), 490, 350, 75, 20);
  fill.SetSizeWithCurrentAnchors(Axis::Horizontal, 150);
  EXPECT_NEAR(fill.Size().x, 150, 1e-3f);
}
