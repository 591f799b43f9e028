#pragma once
// Children in a grid of CellSize cells, Spacing apart, filled from StartCorner along
// StartAxis. Constraint fixes the number of columns or rows (ConstraintCount); Flexible fits
// as many columns as the width allows. The filled block is placed by ChildAlignment.
#include <cstdint>
#include <span>

#include "engine/data/EnumEntry.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
std::span<const EnumEntry<GridCorner>> EnumEntries(GridCorner*);
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
std::span<const EnumEntry<GridConstraint>> EnumEntries(GridConstraint*);

class GridLayoutGroup final : public LayoutGroup {
 public:
  Vector2 CellSize{100, 100};
  Vector2 Spacing;
  GridCorner StartCorner = GridCorner::UpperLeft;
  Axis StartAxis = Axis::Horizontal;
  GridConstraint Constraint = GridConstraint::Flexible;
  int32_t ConstraintCount = 2;

  static void Describe(TypeBuilder<GridLayoutGroup>& t);

  void Arrange(RectTransform& self) override;
  float Minimum(Axis axis, RectTransform& self) override;
  float Preferred(Axis axis, RectTransform& self) override;

 private:
  // Columns and rows for `count` children in a rectangle `width` wide.
  void Shape(size_t count, float width, float height, int& columns, int& rows) const;
};

}  // namespace Engine::UI
