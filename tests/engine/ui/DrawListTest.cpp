/*
 * Loads canvases from JSON, runs frames and inspects the resulting draw commands, together with
 * the raycast that has to agree with them on order and clipping. A change to a component reaches
 * the list only when a frame has run, so each change is followed by Frames before the next check.
 * The list is fetched once and the same reference then shows the later frames. The last two tests
 * let the buffers grow first and then count allocations, which must stay at zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace Engine;
using namespace Engine::UI;
using UITests::Node;
using UITests::UIFixture;

namespace {
// The colour is pasted in as it stands, so it has to be a JSON array such as [1, 0, 0, 1].
std::string Img(const std::string& color) {
  return R"({"type": "Image", "Color": )" + color + "}";
}
}  // namespace

TEST(DrawList, CommandsFollowTreeOrderWithMasksAndGroupAlphaApplied) {
  UIFixture f;
  f.LoadCanvas(
      Node("Background", R"("AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0])",
           Img("[0, 0, 0, 1]")) +
      "," +
      Node("Panel", R"("SizeDelta": [200, 200])",
           Img("[1, 1, 1, 1]") + R"(, {"type": "CanvasGroup", "Alpha": 0.5}, {"type": "RectMask2D"})",
           Node("Half", R"("SizeDelta": [100, 100], "AnchoredPosition": [100, 0])", Img("[1, 0, 0, 1]")) +
               "," +
               Node("Gone", R"("SizeDelta": [50, 50], "AnchoredPosition": [300, 0])", Img("[0, 1, 0, 1]")) +
               "," + Node("Label", R"("SizeDelta": [200, 40])", R"({"type": "Text", "Text": "Paused"})")) +
      "," + Node("Top", R"("SizeDelta": [20, 20])", Img("[0, 0, 1, 1]")));
  f.engine.Frames(1);
  const DrawList& list = f.ui->GetDrawList();
  std::vector<const Object*> order;
  // A command holds a handle to its source, not a pointer, so it is resolved before it is compared
  // with the components.
  for (const DrawCommand& c : list.Commands())
    order.push_back(ObjectTable::Resolve(c.source));
  std::vector<const Object*> expected = {&f.Get<Image>("Canvas/Background"), &f.Get<Image>("Canvas/Panel"),
                                         &f.Get<Image>("Canvas/Panel/Half"),
                                         &f.Get<Text>("Canvas/Panel/Label"), &f.Get<Image>("Canvas/Top")};
  EXPECT_EQ(order, expected) << "tree order; the image entirely outside the mask is culled";

  // The panel is 200 wide and centred on 1280x720, so it spans x 540 to 740. Half is centred on
  // its right edge and spans 690 to 790: it keeps its full rectangle, and the clip does the
  // cutting. Gone starts at x 915, wholly outside, and gets no command.
  const DrawCommand& half = *list.FirstFor(f.Get<Image>("Canvas/Panel/Half"));
  EXPECT_TRUE(half.clipped);
  EXPECT_EQ(half.clip, Rect(540, 260, 200, 200)) << "the panel's rectangle clips what is below it";
  EXPECT_EQ(half.rect, Rect(690, 310, 100, 100));
  EXPECT_NEAR(half.color.a, 0.5f, 1e-6f);
  EXPECT_FALSE(list.FirstFor(f.Get<Image>("Canvas/Top"))->clipped);
  EXPECT_EQ(list.FirstFor(f.Get<Image>("Canvas/Top"))->clip, Rect(0, 0, 1280, 720));

  // The pointer is clipped alike: the part of Half outside the panel hits the background.
  EXPECT_EQ(f.ui->Raycast({700, 320}), &f.Get<Image>("Canvas/Panel/Half"));
  // x 770 is inside Half's own rectangle but to the right of the panel's edge at 740.
  EXPECT_EQ(f.ui->Raycast({770, 320}), &f.Get<Image>("Canvas/Background"));

  // A fade (the group's alpha is a plain field) reaches every graphic below; at 0 nothing is drawn.
  f.Get<CanvasGroup>("Canvas/Panel").Alpha = 0.2f;
  f.engine.Frames(1);
  EXPECT_NEAR(list.FirstFor(f.Get<Text>("Canvas/Panel/Label"))->color.a, 0.2f, 1e-6f);
  f.Get<CanvasGroup>("Canvas/Panel").Alpha = 0;
  f.engine.Frames(1);
  // Background and Top remain, the two images outside the faded group.
  EXPECT_EQ(list.Commands().size(), 2u);
}

TEST(DrawList, CanvasesDrawAndHitInSortingOrder) {
  UIFixture f;
  // Dialogs comes first in the scene but has the higher sorting order, so it must be drawn last.
  // Both children are centred on the screen, so the point (640, 360) lies in both and the order
  // alone decides the hit.
  f.engine.LoadScene(
      R"({"objects": [
    {"name": "Dialogs", "components": [{"type": "RectTransform"}, {"type": "Canvas", "SortingOrder": 10}],
     "children": [)" +
      Node("Ok", R"("SizeDelta": [100, 100])", R"({"type": "Image"}, {"type": "Button"})") + R"(]},
    {"name": "Hud", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
     "children": [)" +
      Node("Map", R"("SizeDelta": [600, 600])", R"({"type": "Image"}, {"type": "Button"})") + R"(]}]})");
  f.engine.Frames(1);
  const DrawList& list = f.ui->GetDrawList();
  ASSERT_EQ(list.Commands().size(), 2u);
  // The last command is drawn on top, and the raycast must return the same object.
  EXPECT_EQ(ObjectTable::Resolve(list.Commands()[1].source), &f.Get<Image>("Dialogs/Ok"));
  EXPECT_EQ(f.ui->Raycast({640, 360}), &f.Get<Image>("Dialogs/Ok"));
  f.Get<Canvas>("Dialogs").SortingOrder = -1;
  f.engine.Frames(1);
  EXPECT_EQ(f.ui->Raycast({640, 360}), &f.Get<Image>("Hud/Map"));
  EXPECT_EQ(ObjectTable::Resolve(list.Commands()[1].source), &f.Get<Image>("Hud/Map"));
}

TEST(DrawList, SteadyFramesOfAScreenAllocateNothing) {
  UIFixture f;
  std::string rows;
  for (int i = 0; i < 20; ++i) {
    if (i) rows += ",";
    rows += Node(
        "Row" + std::to_string(i), R"("SizeDelta": [300, 30])", R"({"type": "Image"}, {"type": "Button"})",
        Node("Label", R"("AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0])",
             R"({"type": "Text", "FontSize": 18, "Text": "Upgrade <color=#38A113>+)" + std::to_string(i) +
                 R"(</color>", "Alignment": "MiddleCenter"})") +
            "," +
            Node("Timer", R"("SizeDelta": [24, 24])",
                 R"({"type": "Image", "Mode": "Filled", "FillMethod": "Radial360", "FillAmount": 0.6})"));
  }
  f.LoadCanvas(Node("List", R"("AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0])",
                    R"({"type": "VerticalLayoutGroup", "Spacing": 2}, {"type": "RectMask2D"})", rows));
  // The first frames may allocate while layouts, glyphs and lists are built; counting starts only
  // after them.
  f.engine.Frames(5);
  size_t commands = f.ui->GetDrawList().Commands().size();
  // Twenty rows with an image, a label and a timer each make at least 60 commands. All rows fit:
  // 20 x 30 plus 19 gaps of 2 is 638 of the 720 pixels. Without this check an empty screen would
  // pass too.
  ASSERT_GE(commands, 60u);
  TestSupport::AllocationCounter counter;
  for (int i = 0; i < 30; ++i) {
    f.engine.Frames(1);
    // The pointer goes from y 700 down to 410 in steps of 10, crossing several rows, so changes of
    // the hovered button are counted as well.
    f.Events().PointerMove(EventSystem::kMousePointer, {640.0f, 700.0f - i * 10.0f});
    (void)f.Events().IsPointerOverUI(Vector2{640, 360});
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_EQ(f.ui->GetDrawList().Commands().size(), commands);
}

// A counter that gains a digit (9 to 10, 99999 to 100000) lays out longer than ever before;
// once it has changed, its layout and quads have room, so the frame allocates nothing.
TEST(DrawList, ACounterGainingDigitsAllocatesNothingOnceItChanged) {
  UIFixture f;
  // Every digit drawn once beside it, so the atlas holds their glyphs and the draw list has
  // room for the frame's quads before the count.
  f.LoadCanvas(Node("Kills", R"("SizeDelta": [300, 40])", R"({"type": "Text", "FontSize": 24, "Text": "0"})") +
               "," +
               Node("Digits", R"("SizeDelta": [300, 40])",
                    R"({"type": "Text", "FontSize": 24, "Text": "1234567890 1234567890"})"));
  Text& kills = f.Get<Text>("Canvas/Kills");
  f.engine.Frames(1);
  // Shortening this text leaves the room its quads took in the draw list free for the growing
  // counter.
  f.Get<Text>("Canvas/Digits").SetText("-");
  // The one change made before counting starts; the step from 9 to 10 is already counted.
  kills.SetText("9");
  f.engine.Frames(1);
  TestSupport::AllocationCounter counter;
  for (const char* count : {"10", "99", "100", "1000", "10000", "99999", "100000", "1234567"}) {
    kills.SetText(count);
    f.engine.Frames(1);
  }
  EXPECT_EQ(counter.Count(), 0u);
  // The counter must still be drawn as text at the end; if it were not, zero allocations would
  // prove nothing.
  EXPECT_EQ(f.ui->GetDrawList().FirstFor(kills)->kind, DrawKind::Text);
}
