/*
 * Lays out children under horizontal, vertical and grid groups and compares their screen
 * rectangles with positions worked out by hand. Most tests use IconRow, which loads a container
 * with the given group, adds copies of an icon at run time and brings the layout up to date before
 * it reads a child's rectangle. The vertical test loads its own canvas, because there the text's
 * wrapping sets the heights and a fitter sizes the list from them. Screen y runs up, so a lower
 * row has a smaller y.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace Engine;
using namespace Engine::UI;
using UITests::ExpectRect;
using UITests::Node;
using UITests::UIFixture;

namespace {

// A 400x100 container at the canvas centre (x 440..840, y 310..410) and an icon template.
struct IconRow {
  UIFixture f;
  std::shared_ptr<Template> icon;
  // The argument is the JSON of the container's layout component. The icon file has to be written
  // before the template is loaded from it.
  IconRow(const std::string& group) {
    f.engine.Assets().Write(
        "templates/Icon.json",
        R"({"object": )" + Node("Icon", R"("SizeDelta": [60, 40])", R"({"type": "Image"})") + "}");
    f.LoadCanvas(Node("Abilities", R"("SizeDelta": [400, 100])", group));
    icon = f.engine.Rt().Assets().LoadTemplate("templates/Icon.json");
  }
  // Each call adds another 60x40 icon under the container; where it ends up is left to the group.
  SceneObject* Add() { return Instantiate(*icon, &f.Get("Canvas/Abilities")); }
  // Updates the layout first, so the result reflects the latest change. The index counts inactive
  // children too: hiding child 0 does not renumber the others.
  Rect At(size_t i) {
    f.ui->UpdateLayout();
    return f.Get("Canvas/Abilities").Child(i)->GetComponent<RectTransform>()->ScreenRect();
  }
};
}  // namespace

TEST(LayoutGroups, HorizontalGroupLinesUpChildrenInstantiatedAtRunTime) {
  IconRow row(R"({"type": "HorizontalLayoutGroup", "Spacing": 10, "Padding": {"Left": 5, "Top": 8}})");
  for (int i = 0; i < 3; ++i)
    row.Add();
  row.f.engine.Frames(1);
  // Left padding puts the first at 440 + 5 = 445 and each next one 60 + 10 = 70 further right. Top
  // padding and the icon's height give y = 410 - 8 - 40 = 362.
  for (size_t i = 0; i < 3; ++i)
    ExpectRect(row.At(i), 445 + 70.0f * i, 410 - 8 - 40, 60, 40);
  // Removing one closes the gap on the next layout; inactive children are skipped.
  row.f.Get("Canvas/Abilities").Child(0)->SetActive(false);
  row.f.engine.Frames(1);
  ExpectRect(row.At(1), 445, 362, 60, 40);
  // The former third icon now has the second place, 445 + 70 = 515.
  ExpectRect(row.At(2), 515, 362, 60, 40);
}

TEST(LayoutGroups, AlignmentReverseOrderAndControlledSizes) {
  {
    IconRow row(
        R"({"type": "HorizontalLayoutGroup", "Spacing": 10, "ChildAlignment": "MiddleRight", "ReverseArrangement": true})");
    row.Add();
    row.Add();
    row.f.engine.Frames(1);
    // Two 60-wide icons and a gap take 130 of 400: pushed right, centred vertically, last first.
    ExpectRect(row.At(1), 710, 340, 60, 40);
    // The row starts at 840 - 130 = 710 with the later child, and the earlier one follows at 710 +
    // 70 = 780.
    ExpectRect(row.At(0), 780, 340, 60, 40);
  }
  {
    IconRow row(R"({"type": "HorizontalLayoutGroup", "ChildControlWidth": true, "ChildControlHeight": true,
                    "ChildForceExpandWidth": true, "ChildForceExpandHeight": true, "Padding": {"Left": 10, "Right": 10}})");
    row.Add();
    row.Add();
    row.f.engine.Frames(1);
    // Controlled and expanded: the two share the inner 380 and take the full height.
    ExpectRect(row.At(0), 450, 310, 190, 100);
    // The padding leaves 400 - 20 = 380, so each gets 190: the first from 450, the second from 450
    // + 190 = 640.
    ExpectRect(row.At(1), 640, 310, 190, 100);
  }
}

TEST(LayoutGroups, VerticalGroupAndFitterSizeAListOfWrappedTexts) {
  UIFixture f;
  std::string line = R"({"type": "Text", "FontSize": 20, "Text": "+ Progress kept after the revive"})";
  f.LoadCanvas(Node(
      "SaveList", R"("SizeDelta": [150, 10], "Pivot": [0.5, 1])",
      R"({"type": "VerticalLayoutGroup", "Spacing": 4, "ChildControlWidth": true, "ChildControlHeight": true},
                       {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize"})",
      Node("A", "", line) + "," + Node("B", "", R"({"type": "Text", "FontSize": 20, "Text": "+ Ranks"})")));
  f.engine.Frames(2);
  auto& a = f.Get<Text>("Canvas/SaveList/A");
  // About 23.28 pixels a line at font size 20.
  float lineHeight = 2384.0f / 2048 * 20;
  // The number of lines comes from the layout itself, so the heights below hold however the text
  // wraps, as long as it does wrap.
  int linesA = static_cast<int>(a.Layout().Lines().size());
  EXPECT_GE(linesA, 2) << "wrapped at the list's width";
  Rect ra = f.ScreenRect("Canvas/SaveList/A"), rb = f.ScreenRect("Canvas/SaveList/B");
  EXPECT_NEAR(ra.width, 150, 1e-3f);
  EXPECT_NEAR(ra.height, linesA * lineHeight, 1e-2f);
  EXPECT_NEAR(rb.height, lineHeight, 1e-2f);
  // A is above B, so the gap runs from A's bottom edge down to B's top edge and equals the
  // spacing.
  EXPECT_NEAR(ra.y - rb.YMax(), 4, 1e-3f);
  // The list grew to hold both, hanging from its top edge.
  Rect list = f.ScreenRect("Canvas/SaveList");
  // With two lines in A this is 3 * 23.28 + 4, about 73.8, in place of the authored height of 10.
  EXPECT_NEAR(list.height, (linesA + 1) * lineHeight + 4, 1e-2f);
  // The pivot at y 1 holds the top edge at the canvas centre; a centred pivot would have let the
  // list grow both ways.
  EXPECT_NEAR(list.YMax(), 360, 1e-2f);
}

TEST(LayoutGroups, GridFillsRowsOfCellsFromItsCorner) {
  // Four columns would fit, 4 * 90 + 3 * 10 = 390 of 400, so it is the column constraint that
  // breaks the row after three.
  IconRow row(R"({"type": "GridLayoutGroup", "CellSize": [90, 45], "Spacing": [10, 10],
                  "Constraint": "FixedColumnCount", "ConstraintCount": 3, "StartCorner": "UpperLeft"})");
  for (int i = 0; i < 5; ++i)
    row.Add();
  row.f.engine.Frames(1);
  ExpectRect(row.At(0), 440, 365, 90, 45);
  ExpectRect(row.At(2), 640, 365, 90, 45);
  // The fourth icon opens the second row at the left edge, one cell and one gap lower: 365 - 10 -
  // 45 = 310. The two rows fill the height of 100 exactly.
  ExpectRect(row.At(3), 440, 310, 90, 45);
  ExpectRect(row.At(4), 540, 310, 90, 45);
}
