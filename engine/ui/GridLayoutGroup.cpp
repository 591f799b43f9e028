/*
 * Lays children out in equal cells and reports the size such a grid wants. Shape turns a child
 * count and a rectangle into columns and rows; Arrange and Preferred both go through it, so
 * measuring and placing follow the same rules. Arrange then works out the block the children
 * really occupy, aligns it inside the padding and places child after child. A flexible grid wraps,
 * so its preferred height follows from the width the rectangle has at that moment.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeBuilder.h"

namespace Engine::UI {

namespace {
constexpr EnumEntry<GridCorner> kCorners[] = {{"UpperLeft", GridCorner::UpperLeft},
                                              {"UpperRight", GridCorner::UpperRight},
                                              {"LowerLeft", GridCorner::LowerLeft},
                                              {"LowerRight", GridCorner::LowerRight}};
constexpr EnumEntry<GridConstraint> kConstraints[] = {{"Flexible", GridConstraint::Flexible},
                                                      {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                      {"FixedRowCount", GridConstraint::FixedRowCount}};

// Rounds up, so a partly filled line counts as a whole one: 7 children in lines of 3 give (7 + 2)
// / 3 = 3. `b` must be at least 1, which Shape ensures for its callers.
int CeilDiv(size_t a, int b) {
  return static_cast<int>((a + static_cast<size_t>(b) - 1) / static_cast<size_t>(b));
}
}  // namespace

// The pointer selects the overload by its type; its value is not read.
std::span<const EnumEntry<GridCorner>> EnumEntries(GridCorner*) {
  return kCorners;
}
std::span<const EnumEntry<GridConstraint>> EnumEntries(GridConstraint*) {
  return kConstraints;
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
  t.Base<LayoutGroup>()
      .Field("CellSize", &GridLayoutGroup::CellSize)
      .Field("Spacing", &GridLayoutGroup::Spacing)
      .Field("StartCorner", &GridLayoutGroup::StartCorner)
      .Field("StartAxis", &GridLayoutGroup::StartAxis)
      .Field("Constraint", &GridLayoutGroup::Constraint)
      .Field("ConstraintCount", &GridLayoutGroup::ConstraintCount);
}

void GridLayoutGroup::Shape(size_t count, float width, float height, int& columns, int& rows) const {
  // A count of zero or less acts as 1, which keeps the divisions below valid.
  int fixed = std::max(1, static_cast<int>(ConstraintCount));
  // An empty group is shaped like one child, so neither dimension comes out as 0.
  size_t n = std::max<size_t>(count, 1);
  if (Constraint == GridConstraint::FixedColumnCount) {
    columns = fixed;
    rows = CeilDiv(n, columns);
  } else if (Constraint == GridConstraint::FixedRowCount) {
    rows = fixed;
    columns = CeilDiv(n, rows);
  } else if (StartAxis == Axis::Horizontal) {
    // k cells have k - 1 gaps, so one extra Spacing makes the division exact: width 320, cells of
    // 100 and gaps of 10 give 330 / 110 = 3. The small addition keeps rounding from losing a
    // column that just fits.
    float inner = width - Padding.Horizontal() + Spacing.x + 1e-3f;
    columns = std::max(1, static_cast<int>(std::floor(inner / std::max(CellSize.x + Spacing.x, 1e-3f))));
    rows = CeilDiv(n, columns);
  } else {
    float inner = height - Padding.Vertical() + Spacing.y + 1e-3f;
    rows = std::max(1, static_cast<int>(std::floor(inner / std::max(CellSize.y + Spacing.y, 1e-3f))));
    columns = CeilDiv(n, rows);
  }
}

void GridLayoutGroup::Arrange(RectTransform& self) {
  const Rect& r = self.LayoutRect();
  std::vector<RectTransform*>& children = Children(self, r.Size());
  if (children.empty()) return;
  int columns = 1, rows = 1;
  Shape(children.size(), r.width, r.height, columns, rows);
  const int n = static_cast<int>(children.size());
  // The block actually used, for alignment.
  int usedColumns = StartAxis == Axis::Horizontal ? std::min(columns, n) : CeilDiv(children.size(), rows);
  // Can be less than `rows`: 4 children with 3 fixed rows get 2 columns, and filling along the
  // rows then takes up 2 rows. Aligning by 3 would leave the block off its place.
  int usedRows = StartAxis == Axis::Horizontal ? CeilDiv(children.size(), columns) : std::min(rows, n);
  usedColumns = std::min(usedColumns, columns);
  usedRows = std::min(usedRows, rows);
  float blockW = usedColumns * CellSize.x + (usedColumns - 1) * Spacing.x;
  float blockH = usedRows * CellSize.y + (usedRows - 1) * Spacing.y;
  // The fraction shares out the room left beside the block: 320 wide with a block of 210 and a
  // fraction of 0.5 starts 55 after the left padding.
  float startX =
      Padding.Left + (r.width - Padding.Horizontal() - blockW) * AlignmentFraction(Axis::Horizontal);
  float startY = Padding.Top + (r.height - Padding.Vertical() - blockH) * AlignmentFraction(Axis::Vertical);
  bool fromRight = StartCorner == GridCorner::UpperRight || StartCorner == GridCorner::LowerRight;
  bool fromBottom = StartCorner == GridCorner::LowerLeft || StartCorner == GridCorner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int x = StartAxis == Axis::Horizontal ? i % columns : i / rows;
    int y = StartAxis == Axis::Horizontal ? i / columns : i % rows;
    // Mirrors within the used block, so a short last line begins at the start corner's side. With
    // 3 columns from the right, the fourth child goes from x = 0 to x = 2, under the first.
    if (fromRight) x = usedColumns - 1 - x;
    if (fromBottom) y = usedRows - 1 - y;
    Place(*children[static_cast<size_t>(i)], Axis::Horizontal, startX + x * (CellSize.x + Spacing.x),
          CellSize.x);
    Place(*children[static_cast<size_t>(i)], Axis::Vertical, startY + y * (CellSize.y + Spacing.y),
          CellSize.y);
  }
}

// A flexible grid can wrap down to a single cell per line, whereas a fixed count needs its full
// preferred size.
float GridLayoutGroup::Minimum(Axis axis, RectTransform& self) {
  if (Constraint == GridConstraint::Flexible) {
    return axis == Axis::Horizontal ? Padding.Horizontal() + CellSize.x : Padding.Vertical() + CellSize.y;
  }
  return Preferred(axis, self);
}

float GridLayoutGroup::Preferred(Axis axis, RectTransform& self) {
  Rect r = self.GetRect();
  size_t count = Children(self, r.Size()).size();
  int columns = 1, rows = 1;
  if (Constraint == GridConstraint::Flexible && axis == Axis::Horizontal && StartAxis == Axis::Horizontal) {
    // The width is what is being asked for, so it can't decide the columns; a nearly square grid
    // is assumed instead. 10 children give 4 columns, and none give 1.
    columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
  } else {
    Shape(count, r.width, r.height, columns, rows);
  }
  if (axis == Axis::Horizontal)
    return Padding.Horizontal() + columns * CellSize.x + (columns - 1) * Spacing.x;
  // Undoes the one child Shape assumes for an empty group, leaving the padding as the height.
  rows = count == 0 ? 0 : rows;
  return Padding.Vertical() + rows * CellSize.y + std::max(0, rows - 1) * Spacing.y;
}

}  // namespace Engine::UI
